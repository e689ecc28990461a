// The preferences dialog, headless, on the large routine (LargeRoutine.h)
// at 1x, 4x and 10x: its load, and its load with OK after every objective's
// report tick was turned. Both must grow in proportion to the routine.
#include "LargeRoutine.h"

#include "options/frmOptions.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/StandInPorts.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

void useBuiltStrings(const QTemporaryDir& dir)
{
    const auto buildDir = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    ProgramState::current().StringsDBPath = QString::fromStdString((buildDir / "Vantrel2008.vtt").string());
    cTranslator::SetUserCopyPath(dir.filePath(QStringLiteral("no-user-copy.vtt")));
}

// The large routine, open with every term worded.
struct OpenLargeRoutine {
    explicit OpenLargeRoutine(int scale)
    {
        useBuiltStrings(dir);
        const QString path = benchsupport::MakeLargeRoutine(dir.filePath(QStringLiteral("Large.vtr")), scale);
        cRoutine& routine = cRoutine::instance();
        routine.FileName = path;
        routine.Load();
        for (QString* term : {&routine.ObjectiveTerm, &routine.GoalTerm, &routine.TaskTerm, &routine.AppointmentTerm,
                              &routine.CreedTerm, &routine.QuestionTerm, &routine.StimulantTerm})
            if (term->isEmpty())
                *term = QStringLiteral("Item");
    }
    ~OpenLargeRoutine() { cRoutine::instance().FileName.clear(); }
    QTemporaryDir dir;
};

void BM_OptionsDialogLoad(benchmark::State& state)
{
    StandInPorts ports;
    OpenLargeRoutine routine(int(state.range(0)));
    int objectives = 0;
    for (auto _ : state) {
        frmOptions dialog(1);
        objectives = dialog.ctObjectives->count();
    }
    state.counters["objectives"] = objectives;
}
BENCHMARK(BM_OptionsDialogLoad)
    ->Arg(1)->Arg(4)->Arg(10)
    ->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_OptionsDialogOkWithEveryTickTurned(benchmark::State& state)
{
    StandInPorts ports;
    OpenLargeRoutine routine(int(state.range(0)));
    for (auto _ : state) {
        frmOptions dialog(1);
        for (int i = 0; i < dialog.ctObjectives->count(); ++i) {
            QListWidgetItem* row = dialog.ctObjectives->item(i);
            row->setCheckState(row->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
        dialog.btnOK->click();
        if (dialog.pubWasCancelled)
            state.SkipWithError("OK did not store");
    }
}
BENCHMARK(BM_OptionsDialogOkWithEveryTickTurned)
    ->Arg(1)->Arg(4)->Arg(10)
    ->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

// The dialog's widgets need an application object.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
