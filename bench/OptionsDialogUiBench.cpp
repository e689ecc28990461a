// The preferences dialog on the large routine (LargeRoutine.h): opened as
// the user opens it, from the click on Edit > Preferences in the shown main
// window with the 1x routine open to the dialog shown and drawn (goal: under
// 100 ms); and headless at 1x, 4x and 10x, its load, and its load with OK
// after every objective's report tick was turned, both of which must grow in
// proportion to the routine.
#include "LargeRoutine.h"

#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "options/frmOptions.h"
#include "routine/cGlobalSettings.h"
#include "routine/RoutineLock.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/IsolatedProfile.h"
#include "testsupport/StandInPorts.h"
#include "ui/ModalDialogPort.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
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

// Shows the dialog as the program's modal run does, waits for it to be on
// the screen and drawn, notes the time from the click, and closes it.
class DrawnAndClosed : public ModalDialogPort {
public:
    explicit DrawnAndClosed(const QElapsedTimer& sinceClick)
        : m_sinceClick(sinceClick)
    {
    }
    int Run(QDialog& dialog) override
    {
        dialog.show();
        while (!(dialog.windowHandle() && dialog.windowHandle()->isExposed()))
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        QApplication::processEvents();
        dialog.repaint();
        drawnNs = m_sinceClick.nsecsElapsed();
        dialog.hide();
        return QDialog::Rejected;
    }
    qint64 drawnNs = 0;

private:
    const QElapsedTimer& m_sinceClick;
};

// From the click on Edit > Preferences in the shown main window, the 1x
// large routine open in it with its start-up window, to the dialog drawn on
// its first page. The time is the user's wait alone (manual time): the
// dialog's closing after it is not counted.
void BM_OptionsDialogFromTheMainWindow(benchmark::State& state)
{
    StandInPorts ports;
    QTemporaryDir dir;
    const QString strings = dir.filePath(QStringLiteral("strings.vtt"));
    CopyBuiltStrings(strings);
    cTranslator::SetUserCopyPath(strings);
    ProgramState::current().StringsDBPath = strings;
    ProgramState::current().SortDBPath = dir.filePath(QStringLiteral("Vantrel2008.srt"));
    cGlobalSettings::instance().LoadData();
    cGlobalSettings::instance().LoadOnStartUp.clear();
    const QString path = benchsupport::MakeLargeRoutine(dir.filePath(QStringLiteral("Large.vtr")), int(state.range(0)));
    {
        mdiMain window;
        window.resize(1280, 800);
        window.Load(path);
        QElapsedTimer waited;
        waited.start();
        while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        // The start-up window follows the drawn main window.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        window.repaint();
        QAction* preferences = window.Shell().Action(QStringLiteral("mnuEditPreferences"));
        QElapsedTimer sinceClick;
        DrawnAndClosed modal(sinceClick);
        ModalDialogPort::Override installed(modal);
        for (auto _ : state) {
            modal.drawnNs = 0;
            sinceClick.start();
            preferences->trigger();
            if (modal.drawnNs == 0) {
                state.SkipWithError("the click opened no dialog");
                break;
            }
            state.SetIterationTime(double(modal.drawnNs) / 1e9);
            QApplication::processEvents();
        }
        cRoutine::instance().CloseRoutine();
    }
    cWindow::instance().reset();
    cRoutine::instance().FileName.clear();
    RoutineLock::Release();
}
BENCHMARK(BM_OptionsDialogFromTheMainWindow)
    ->Arg(1)
    ->UseManualTime()
    ->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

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
    IsolatedProfile profile;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
