// The calendar in a shown main window with the large routine
// (LargeRoutine.h) open, at 1x and 10x: each click posted to the event loop
// as the user's comes, timed to the main window drawn with the calendar's
// answer (its view, task list and busy days):
//
//   BM_CalendarWindowOpen   View > Calendar, the calendar opened
//   BM_CalendarViewSwitch   a click on a view's tab (column, week, day in turn)
//   BM_CalendarDateStep     a click on another day of the month calendar
//   BM_CalendarMonthStep    the month calendar turned to the next month and back
//
// Each reports longest_hold_ms, the longest time the event loop was held
// while the click was answered (LoopHoldProbe), as the median of its runs;
// input the user gives meanwhile waits that long. Under 100 ms is the goal.
#include "ClickTiming.h"
#include "ShownMainWindow.h"
#include "WindowBench.h"

#include "calendar/frmCalendar.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/ChildWindowArea.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "ui/ModalDialogPort.h"
#include "ui/MonthCalendar.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <optional>
#include <vector>

namespace {

using benchsupport::RejectingModal;

frmCalendar* OpenCalendar(const mdiMain& window)
{
    for (QMdiSubWindow* sub : window.Children().mdiArea->subWindowList()) {
        if (auto* calendar = qobject_cast<frmCalendar*>(sub->widget()); calendar && sub->isVisible())
            return calendar;
    }
    return nullptr;
}

// The main window shown on the screen with the routine of the scale open
// and no child window in it.
class ShownMainWindow {
public:
    explicit ShownMainWindow(int scale)
    {
        const QString path = benchsupport::WindowBenchSetting::instance().Path(scale);
        window.Load(QString());
        QElapsedTimer waited;
        waited.start();
        while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        cRoutine::instance().OpenThisRoutine(path);
        benchsupport::RunPostedEvents();
        CloseChildren();
    }

    ~ShownMainWindow()
    {
        CloseChildren();
        cRoutine::instance().CloseRoutine();
        benchsupport::LeaveWindowBench();
    }

    void CloseChildren()
    {
        static_cast<void>(cWindow::instance().CloseAllWindows(cWindow::AllWindows));
        benchsupport::RunPostedEvents();
    }

    // View > Calendar, posted; answers the calendar once it is drawn.
    frmCalendar* ClickViewCalendar()
    {
        QAction* command = window.Shell().Action(QStringLiteral("mnuViewCalendar"));
        benchsupport::PostClick([command] { command->trigger(); });
        benchsupport::RunUntilDrawn(window, [this] { return OpenCalendar(window) != nullptr; });
        return OpenCalendar(window);
    }

    // The click posted, timed to the drawn window; the longest hold of the
    // event loop meanwhile goes to holds.
    void Time(const std::function<void()>& click)
    {
        probe.Start();
        benchsupport::PostClick(click);
        benchsupport::RunUntilDrawn(window);
        holds.push_back(probe.Stop());
    }

    mdiMain window;
    benchsupport::LoopHoldProbe probe;
    std::vector<double> holds;
};

void report(benchmark::State& state, const ShownMainWindow& shown)
{
    state.counters["longest_hold_ms"] = benchsupport::Median(shown.holds);
}

// Argument: the routine's scale. Beside the hold, the heap the open
// calendar holds (heap_mb), the most it held while it opened
// (peak_heap_mb), that over the file's size (heap_x), and the process's
// resident memory with the calendar open (rss_mb).
void BM_CalendarWindowOpen(benchmark::State& state)
{
    ShownMainWindow shown(int(state.range(0)));
    std::vector<double> heaps, peaks, resident;
    for (auto _ : state) {
        const double before = double(benchsupport::LoopHoldProbe::HeapInUse());
        shown.probe.Start();
        frmCalendar* calendar = shown.ClickViewCalendar();
        shown.holds.push_back(shown.probe.Stop());
        state.PauseTiming();
        heaps.push_back((double(benchsupport::LoopHoldProbe::HeapInUse()) - before) / 1e6);
        peaks.push_back((double(shown.probe.PeakHeap()) - before) / 1e6);
        resident.push_back(benchsupport::ResidentBytes() / 1e6);
        if (!calendar)
            state.SkipWithError("no calendar");
        shown.CloseChildren();
        state.ResumeTiming();
    }
    report(state, shown);
    const double fileMb =
        double(QFileInfo(benchsupport::WindowBenchSetting::instance().Path(int(state.range(0)))).size()) / 1e6;
    state.counters["heap_mb"] = benchsupport::Median(heaps);
    state.counters["peak_heap_mb"] = benchsupport::Median(peaks);
    state.counters["heap_x"] = fileMb > 0 ? benchsupport::Median(peaks) / fileMb : 0;
    state.counters["rss_mb"] = benchsupport::Median(resident);
}

// Argument: the routine's scale. One click a run, the views in turn.
void BM_CalendarViewSwitch(benchmark::State& state)
{
    ShownMainWindow shown(int(state.range(0)));
    const QPointer<frmCalendar> calendar = shown.ClickViewCalendar();
    int next = 0;
    for (auto _ : state) {
        // The column view, the week view, the day view (tabs 1, 2, 0).
        const int tab = (1 + next++) % 3;
        shown.Time([calendar, tab] {
            // As a click on the tab: the bar reports it, then selects it.
            emit calendar->tstrpCalendar->tabBarClicked(tab);
            calendar->tstrpCalendar->setCurrentIndex(tab);
        });
    }
    report(state, shown);
}

// Argument: the routine's scale. The 14th and the 15th of next month in
// turn, in the week view: dates with predictions, in one month.
void BM_CalendarDateStep(benchmark::State& state)
{
    ShownMainWindow shown(int(state.range(0)));
    const QPointer<frmCalendar> calendar = shown.ClickViewCalendar();
    const DayNumber today = ProgramState::current().TodayDate;
    const DayNumber next = Days::Make(Days::Year(Days::LastOfMonth(today) + 1),
                                      Days::Month(Days::LastOfMonth(today) + 1), 14);
    shown.Time([calendar] {
        emit calendar->tstrpCalendar->tabBarClicked(2);
        calendar->tstrpCalendar->setCurrentIndex(2);
    });
    shown.holds.clear();
    int step = 0;
    for (auto _ : state) {
        const DayNumber day = next + step++ % 2;
        shown.Time([calendar, day] { calendar->ctCurDate->SetDay(day); });
    }
    report(state, shown);
}

// Argument: the routine's scale. The month calendar's next-month and
// previous-month arrows in turn: the busy days of the month shown.
void BM_CalendarMonthStep(benchmark::State& state)
{
    ShownMainWindow shown(int(state.range(0)));
    const QPointer<frmCalendar> calendar = shown.ClickViewCalendar();
    int step = 0;
    for (auto _ : state) {
        const bool forward = step++ % 2 == 0;
        shown.Time([calendar, forward] {
            if (forward)
                calendar->ctCurDate->showNextMonth();
            else
                calendar->ctCurDate->showPreviousMonth();
        });
    }
    report(state, shown);
}

void scales(benchmark::internal::Benchmark* b)
{
    b->ArgName("scale")->Arg(1)->Arg(10)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(
        benchmark::kMillisecond);
}

BENCHMARK(BM_CalendarWindowOpen)->Apply(scales);
BENCHMARK(BM_CalendarViewSwitch)->Apply(scales);
BENCHMARK(BM_CalendarDateStep)->Apply(scales);
BENCHMARK(BM_CalendarMonthStep)->Apply(scales);

} // namespace

int main(int argc, char** argv)
{
    IsolatedProfile profile;
    QApplication app(argc, argv);
    StandInPorts ports;
    RejectingModal modal;
    ModalDialogPort::Override modalInstalled(modal);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
