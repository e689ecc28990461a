// The list view window on the large routine (LargeRoutine.h) at 1x, 4x and
// 10x: the all-items listing and the past-due listing built in a shown
// window, headless, as a refresh builds them (the sort table emptied, the
// builders run, the rows read back into the list) and drawn. It should grow
// in proportion to the items.
#include "ClickTiming.h"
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
    ->Apply(benchsupport::FiveRuns);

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
    ->Apply(benchsupport::AtLargeRoutineScales);

// The longest hold of the event loop while the list view lists all items
// after the click (hold_ms), and while it sorts them again by a click on
// the Contents header (sort_hold_ms); the time is the listing's, from the
// click to its last row in. The heap the open window holds with its
// listing (heap_mb, peak_heap_mb at most during it) beside the routine's
// file (file_mb, heap_x). Argument: the scale.
void BM_ListViewHolds(benchmark::State& state)
{
    benchsupport::ShownMainWindow main(int(state.range(0)));
    benchsupport::LoopHoldProbe probe;
    std::vector<double> holds, sortHolds, cpuHolds, cpuSortHolds, heaps, peaks;
    for (auto _ : state) {
        state.PauseTiming();
        const size_t before = benchsupport::LoopHoldProbe::HeapInUse();
        probe.Start();
        state.ResumeTiming();
        frmListView* window = ClickListView(main);
        RunUntil([&] { return ListingDone(*window); });
        state.PauseTiming();
        probe.Stop();
        holds.push_back(probe.LongestMs());
        cpuHolds.push_back(probe.LongestCpuMs());
        peaks.push_back(double(probe.PeakHeap() - before) / 1e6);
        heaps.push_back(double(benchsupport::LoopHoldProbe::HeapInUse() - before) / 1e6);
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
    using benchsupport::Median;
    state.counters["hold_ms"] = Median(holds);
    state.counters["sort_hold_ms"] = Median(sortHolds);
    state.counters["hold_cpu_ms"] = Median(cpuHolds);
    state.counters["sort_hold_cpu_ms"] = Median(cpuSortHolds);
    state.counters["heap_mb"] = Median(heaps);
    state.counters["peak_heap_mb"] = Median(peaks);
    state.counters["file_mb"] = main.FileBytes() / 1e6;
    state.counters["heap_x"] = Median(peaks) / (main.FileBytes() / 1e6);
}
BENCHMARK(BM_ListViewHolds)
    ->Apply(benchsupport::AtLargeRoutineScales);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWindowBenchmarks(argc, argv);
}
