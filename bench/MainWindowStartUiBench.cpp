// The main window's start-up, from its construction to the shown window
// with a routine open and its coach drawn, the interface translation
// included, and to the shown routine manager when no routine opens, beside
// a bare Qt main window shown in the same run; the translation alone (one
// strings lookup a text, with the texts held and read key by key); and the day's first
// opening of the large routine (LargeRoutine.h) at 1x, 4x and 10x in the shown
// main window, beside the same opening with no main window (the routine's
// own work, as the start-up's routine manager has it done); then the success
// tree built when its pane is first shown after such an opening.
#include "LargeRoutine.h"

#include "mainwindow/mdiMain.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "services/Goal.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/IsolatedProfile.h"
#include "testsupport/StandInPorts.h"
#include "ui/ModalDialogPort.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QDialog>
#include <QMainWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <optional>

namespace {

class RejectingModal : public ModalDialogPort {
public:
    int Run(QDialog&) override { return QDialog::Rejected; }
};

struct Setting {
    QTemporaryDir dir;
    QString plan;
    // A settled strings file was last changed an hour ago, as a user's
    // usually was: its texts are held in memory. One just changed is read
    // key by key.
    explicit Setting(bool settledStrings = true)
    {
        const QString strings = dir.filePath(QStringLiteral("strings.vtt"));
        CopyBuiltStrings(strings);
        if (settledStrings) {
            QFile file(strings);
            if (!file.open(QIODevice::ReadWrite)
                || !file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime))
                std::abort();
        }
        cTranslator::SetUserCopyPath(strings);
        ProgramState::current().StringsDBPath = strings;
        // The user's settings first, so the routine takes the default terms.
        cGlobalSettings::instance().LoadData();
        plan = dir.filePath(QStringLiteral("Plan.vtr"));
        cRoutine::instance().CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), plan, QString());
        cRoutine::instance().CloseRoutine();
        cGlobalSettings::instance().LoadOnStartUp.clear();
    }
};

void BM_StartUpToTheShownMainWindow(benchmark::State& state)
{
    Setting setting;
    for (auto _ : state) {
        {
            mdiMain window;
            window.Load(setting.plan);
            QApplication::processEvents();
            benchmark::DoNotOptimize(window.isVisible());
            state.PauseTiming();
            cRoutine::instance().CloseRoutine();
            cWindow::instance().reset();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToTheShownMainWindow)->Unit(benchmark::kMillisecond)->Repetitions(7)->Iterations(5);

// The start-up with no routine to open: the main window shown with the
// routine manager in it.
void BM_StartUpToTheRoutineManager(benchmark::State& state)
{
    Setting setting;
    for (auto _ : state) {
        {
            mdiMain window;
            window.Load(QString());
            QApplication::processEvents();
            benchmark::DoNotOptimize(window.isVisible());
            state.PauseTiming();
            cWindow::instance().reset();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToTheRoutineManager)->Unit(benchmark::kMillisecond)->Repetitions(7)->Iterations(5);

// The floor of any start-up: a bare Qt main window, shown.
void BM_BareQtMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QMainWindow window;
        window.resize(800, 600);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(BM_BareQtMainWindow)->Unit(benchmark::kMillisecond)->Repetitions(7)->Iterations(5);

// Argument 0: the large routine's scale; 1: opened in the shown main window
// (1) or with none (0).
void BM_OpenLargeRoutine(benchmark::State& state)
{
    Setting setting;
    const QString path =
        benchsupport::MakeLargeRoutine(setting.dir.filePath(QStringLiteral("Large.vtr")), int(state.range(0)));
    cRoutine& routine = cRoutine::instance();
    std::optional<mdiMain> window;
    if (state.range(1) != 0) {
        window.emplace();
        window->Load(QString());
        QApplication::processEvents();
    }
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::DropTodaysLogin(path);
        state.ResumeTiming();
        routine.OpenThisRoutine(path);
        QApplication::processEvents();
        state.PauseTiming();
        if (routine.FileName != path)
            state.SkipWithError("opening failed");
        routine.CloseRoutine();
        state.ResumeTiming();
    }
    window.reset();
    cWindow::instance().reset();
}
BENCHMARK(BM_OpenLargeRoutine)
    ->ArgNames({"scale", "inMainWindow"})
    ->ArgsProduct({{1, 4, 10}, {0, 1}})
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The success tree of the large routine built when its pane is first
// shown after the opening showed the coach. Argument: the scale.
void BM_ShowTreePaneOfLargeRoutine(benchmark::State& state)
{
    Setting setting;
    const QString path =
        benchsupport::MakeLargeRoutine(setting.dir.filePath(QStringLiteral("Large.vtr")), int(state.range(0)));
    std::optional<mdiMain> window;
    window.emplace();
    window->Load(QString());
    cRoutine::instance().OpenThisRoutine(path);
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        window->ChoosePane(2);
        window->DrawTrees();
        state.ResumeTiming();
        window->ChoosePane(1);
        QApplication::processEvents();
    }
    cRoutine::instance().CloseRoutine();
    window.reset();
    cWindow::instance().reset();
}
BENCHMARK(BM_ShowTreePaneOfLargeRoutine)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(4)
    ->Arg(10)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Argument: the strings file settled (1: its texts held) or just changed (0:
// each text read by its key).
void BM_TranslateInterface(benchmark::State& state)
{
    Setting setting(state.range(0) != 0);
    mdiMain window;
    window.Load(QString());
    for (auto _ : state)
        window.TranslateInterface();
    cWindow::instance().reset();
}
BENCHMARK(BM_TranslateInterface)->ArgName("settled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(7);

} // namespace

int main(int argc, char** argv)
{
    IsolatedProfile profile;
    QApplication app(argc, argv);
    StandInPorts ports;
    RejectingModal modal;
    ModalDialogPort::Override modalInstalled(modal);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
