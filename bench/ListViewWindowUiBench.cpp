// The list view window on the large routine (LargeRoutine.h) at 1x, 4x and
// 10x: the all-items listing and the past-due listing built in a shown
// window, headless, as a refresh builds them (the sort table emptied, the
// builders run, the rows read back into the list) and drawn. It should grow
// in proportion to the items.
#include "WindowBench.h"

#include "listview/frmListView.h"
#include "listview/ui/ListViewList.h"
#include "services/cTranslator.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <optional>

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

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWindowBenchmarks(argc, argv);
}
