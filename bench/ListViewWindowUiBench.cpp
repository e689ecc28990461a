// The list view window on the large routine (LargeRoutine.h) at 1x, 4x and
// 10x: the all-items listing and the past-due listing built in a shown
// window, headless, as a refresh builds them (the sort table emptied, the
// builders run, the rows read back into the list) and drawn. It should grow
// in proportion to the items.
#include "ShownMainWindow.h"
#include "WindowBench.h"

#include "listview/frmListView.h"
#include "listview/ui/ListViewList.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "services/cTranslator.h"
#include "ui/ModalDialogPort.h"

#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QTimer>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <malloc.h>
#include <ctime>
#include <optional>
#include <vector>

namespace {

// Argument 0: the routine's scale; 1: the listing (1 all items, 9 past due).
void BM_ListViewWindowBuild(benchmark::State& state)
{
    benchsupport::WindowBenchSetting::instance().Use(int(state.range(0)));
    int entries = 0;
    {
        frmListView window;
        window.pubCurView = int(state.range(1));
        window.resize(1000, 700);
        window.show();
        QApplication::processEvents();
        for (auto _ : state) {
            window.BuildListView(frmListView::EmptyPastDue::Quiet);
            window.ctListView->viewport()->repaint();
            QApplication::processEvents();
        }
        entries = window.ctListView->EntryCount();
    }
    state.counters["entries"] = entries;
    benchsupport::LeaveWindowBench();
}
BENCHMARK(BM_ListViewWindowBuild)
    ->ArgNames({"scale", "listing"})
    ->ArgsProduct({{1, 4, 10}, {1, 9}})
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Opening the window, as the View menu does, to its first drawn screen: the
// window made, shown and painted before its listing is filled. Argument:
// the routine's scale. Should stay under 100 ms at every scale.
void BM_ListViewWindowShown(benchmark::State& state)
{
    benchsupport::WindowBenchSetting::instance().Use(int(state.range(0)));
    for (auto _ : state) {
        std::optional<frmListView> window;
        window.emplace();
        window->pubCurView = frmListView::AllItems;
        window->resize(1000, 700);
        window->show();
        window->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    benchsupport::LeaveWindowBench();
}
BENCHMARK(BM_ListViewWindowShown)
    ->Apply(benchsupport::AtLargeRoutineScales);

// Opening the window to its listing shown: the window made, shown, the
// all-items listing built and the list painted. Argument: the routine's
// scale; it should grow in proportion to the items.
void BM_ListViewWindowOpen(benchmark::State& state)
{
    benchsupport::WindowBenchSetting::instance().Use(int(state.range(0)));
    int entries = 0;
    for (auto _ : state) {
        std::optional<frmListView> window;
        window.emplace();
        window->pubCurView = frmListView::AllItems;
        window->resize(1000, 700);
        window->show();
        window->BuildListView(frmListView::EmptyPastDue::Quiet);
        window->ctListView->viewport()->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        entries = window->ctListView->EntryCount();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["entries"] = entries;
    benchsupport::LeaveWindowBench();
}
BENCHMARK(BM_ListViewWindowOpen)
    ->Apply(benchsupport::AtLargeRoutineScales);

// --- The list view opened as the user opens it: from the View menu of a
// shown main window with the large routine open.

// The View menu's list view: the click, and the window it opened.
frmListView* ClickListView(benchsupport::ShownMainWindow& main)
{
    main.Click(QStringLiteral("mnuViewListView"));
    return dynamic_cast<frmListView*>(cWindow::instance().CurrentWindow());
}

// Whether the window's listing is all read in.
bool ListingDone(const frmListView& window)
{
    return !window.ListingUnderWay() && window.ctListView->EntryCount() > 0;
}

// Runs the event loop until `done`, at most 60 s.
template <class Done>
void RunUntil(Done&& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The longest the event loop went without turning while it ran: a 1 ms
// timer that notes the widest gap between its ticks. What a user's key or
// click would have waited at most.
class HoldProbe {
public:
    HoldProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
    }
    void Start()
    {
        m_longest = 0;
        m_longestCpu = 0;
        m_peakHeap = HeapInUse();
        m_sinceTick.start();
        m_cpuAtTick = ThreadCpu();
        m_timer.start();
    }
    void Stop()
    {
        Tick();
        m_timer.stop();
    }
    // The widest gap in wall time, and in the processor time of this thread
    // (the gauge on a loaded machine, where the wall time counts others').
    double LongestMs() const { return double(m_longest) / 1e6; }
    double LongestCpuMs() const { return double(m_longestCpu) / 1e6; }
    size_t PeakHeap() const { return m_peakHeap; }

    static size_t HeapInUse() { return mallinfo2().uordblks; }

private:
    static qint64 ThreadCpu()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    void Tick()
    {
        m_longest = std::max(m_longest, m_sinceTick.nsecsElapsed());
        m_sinceTick.restart();
        const qint64 cpu = ThreadCpu();
        m_longestCpu = std::max(m_longestCpu, cpu - m_cpuAtTick);
        m_cpuAtTick = cpu;
        m_peakHeap = std::max(m_peakHeap, HeapInUse());
    }

    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
    qint64 m_longestCpu = 0;
    qint64 m_cpuAtTick = 0;
    size_t m_peakHeap = 0;
};

// The click on View > List View in the shown main window to the list's
// first screen drawn. Argument: the scale; it should stay under 100 ms.
void BM_ListViewClickToFirstScreen(benchmark::State& state)
{
    benchsupport::ShownMainWindow main(int(state.range(0)));
    for (auto _ : state) {
        frmListView* window = ClickListView(main);
        RunUntil([&] { return window->ctListView->topLevelItemCount() > 0; });
        window->ctListView->viewport()->repaint();
        state.PauseTiming();
        RunUntil([&] { return ListingDone(*window); });
        main.CloseChildren();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ListViewClickToFirstScreen)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(10)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The longest hold of the event loop while the list view lists all items
// after the click (hold_ms), and while it sorts them again by a click on
// the Contents header (sort_hold_ms); the time is the listing's, from the
// click to its last row in. The heap the open window holds with its
// listing (heap_mb, peak_heap_mb at most during it) beside the routine's
// file (file_mb, heap_x). Argument: the scale.
void BM_ListViewHolds(benchmark::State& state)
{
    benchsupport::ShownMainWindow main(int(state.range(0)));
    HoldProbe probe;
    std::vector<double> holds, sortHolds, cpuHolds, cpuSortHolds, heaps, peaks;
    for (auto _ : state) {
        state.PauseTiming();
        const size_t before = HoldProbe::HeapInUse();
        probe.Start();
        state.ResumeTiming();
        frmListView* window = ClickListView(main);
        RunUntil([&] { return ListingDone(*window); });
        state.PauseTiming();
        probe.Stop();
        holds.push_back(probe.LongestMs());
        cpuHolds.push_back(probe.LongestCpuMs());
        peaks.push_back(double(probe.PeakHeap() - before) / 1e6);
        heaps.push_back(double(HoldProbe::HeapInUse() - before) / 1e6);
        const int entries = window->ctListView->EntryCount();
        probe.Start();
        emit window->ctListView->header()->sectionClicked(ListViewList::ContentsColumn);
        RunUntil([&] { return ListingDone(*window) && window->ctListView->EntryCount() == entries; });
        QApplication::processEvents();
        probe.Stop();
        sortHolds.push_back(probe.LongestMs());
        cpuSortHolds.push_back(probe.LongestCpuMs());
        main.CloseChildren();
        state.ResumeTiming();
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["hold_ms"] = median(holds);
    state.counters["sort_hold_ms"] = median(sortHolds);
    state.counters["hold_cpu_ms"] = median(cpuHolds);
    state.counters["sort_hold_cpu_ms"] = median(cpuSortHolds);
    state.counters["heap_mb"] = median(heaps);
    state.counters["peak_heap_mb"] = median(peaks);
    state.counters["file_mb"] = main.FileBytes() / 1e6;
    state.counters["heap_x"] = median(peaks) / (main.FileBytes() / 1e6);
}
BENCHMARK(BM_ListViewHolds)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(10)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWindowBenchmarks(argc, argv);
}
