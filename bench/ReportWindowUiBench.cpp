// Opening the reports window on the large routine (LargeRoutine.h) at 1x,
// 4x and 10x with a report (1, the objective report a new routine opens
// with; 2 the objective support report; 3 the routine outline, the longest;
// 6 the insufficient support report), as the user meets it: the routine
// open in the shown main window, the clock started at the click on
// View > Reports (the report is the routine's default one) and stopped
// when the window is drawn with its report's first screen, which should
// stay under 100 ms at 1x. Beside it, counted apart: the time until the
// whole report is written and drawn (whole_ms), the longest time the event
// loop was held meanwhile (held_ms, and in processor time held_cpu_ms, from
// a timer probe that ticks every millisecond), which should stay under
// 100 ms at 10x, and the memory the report takes against the routine's
// file: the heap in use with the window open and its report written
// (heap_mb) and at most while it was written (peak_heap_mb, heap_x: over
// the file's size), and the process's resident memory (rss_mb).
#include "ClickTiming.h"
#include "ShownMainWindow.h"
#include "WindowBench.h"

#include "reports/frmReport.h"
#include "routine/cRoutine.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Argument 0: the report type; 1: the routine's scale.
void BM_ReportWindowFromMainWindow(benchmark::State& state)
{
    benchsupport::ShownMainWindow main(int(state.range(1)));
    cRoutine::instance().DefaultReport = decltype(cRoutine::instance().DefaultReport)(state.range(0));
    benchsupport::LoopHoldProbe probe;
    std::vector<double> whole, held, heldCpu, heaps, peaks;
    double rss = 0;
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const size_t before = benchsupport::LoopHoldProbe::HeapInUse();
        state.ResumeTiming();
        QElapsedTimer clicked;
        clicked.start();
        probe.Start();
        main.Click(QStringLiteral("mnuViewReports"));
        const QPointer<frmReport> window = frmReport::OpenWindow();
        if (!window) {
            state.SkipWithError("no reports window");
            break;
        }
        main.Window().repaint();
        state.PauseTiming();
        // The rest of the report, written between the user's events.
        while (window->Building())
            QApplication::processEvents(QEventLoop::AllEvents);
        main.Window().repaint();
        whole.push_back(double(clicked.nsecsElapsed()) / 1e6);
        probe.Stop();
        held.push_back(probe.LongestMs());
        heldCpu.push_back(probe.LongestCpuMs());
        heaps.push_back(double(benchsupport::LoopHoldProbe::HeapInUse() - before) / 1e6);
        peaks.push_back(double(probe.PeakHeap() - before) / 1e6);
        rows = window->Document().RowCount();
        rss = benchsupport::ResidentBytes();
        main.CloseChildren();
        state.ResumeTiming();
    }
    using benchsupport::Median;
    const double fileMb = main.FileBytes() / 1e6;
    state.counters["whole_ms"] = Median(whole);
    state.counters["held_ms"] = Median(held);
    state.counters["held_cpu_ms"] = Median(heldCpu);
    state.counters["rows"] = rows;
    state.counters["heap_mb"] = Median(heaps);
    state.counters["peak_heap_mb"] = Median(peaks);
    state.counters["file_mb"] = fileMb;
    state.counters["heap_x"] = fileMb > 0 ? Median(peaks) / fileMb : 0;
    state.counters["rss_mb"] = rss / 1e6;
}
BENCHMARK(BM_ReportWindowFromMainWindow)
    ->ArgNames({"report", "scale"})
    ->ArgsProduct({{1, 2, 3, 4, 6}, {1, 4, 10}})
    ->Apply(benchsupport::FiveRuns);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWindowBenchmarks(argc, argv);
}
