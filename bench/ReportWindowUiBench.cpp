// Opening the reports window on the large routine (LargeRoutine.h) at 1x,
// 4x and 10x, headless, with a report (1, the objective report a new routine
// opens with; 2 the objective support report; 6 the insufficient support
// report): to its first drawn screen as the View menu opens it (the window
// shown and painted, its report built right after), which should stay under
// 100 ms at every scale; and to the report drawn (the window made, loaded
// with its report, shown and painted).
#include "WindowBench.h"

#include "reports/frmReport.h"
#include "ui/ReportView.h"
#include "services/cTranslator.h"

#include <QApplication>
#include <QPointer>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

// Argument 0: the report type; 1: the routine's scale.
void BM_ReportWindowOpen(benchmark::State& state)
{
    benchsupport::WindowBenchSetting::instance().Use(int(state.range(1)));
    for (auto _ : state) {
        std::optional<frmReport> window;
        window.emplace();
        window->pubReportType = qint32(state.range(0));
        window->resize(1000, 700);
        window->show();
        window->Load();
        window->ssReport->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    benchsupport::LeaveWindowBench();
}
BENCHMARK(BM_ReportWindowOpen)
    ->ArgNames({"report", "scale"})
    ->ArgsProduct({{1, 2, 6}, {1, 4, 10}})
    ->Apply(benchsupport::FiveRuns);

// Argument 0: the report type; 1: the routine's scale.
void BM_ReportWindowShown(benchmark::State& state)
{
    benchsupport::WindowBenchSetting::instance().Use(int(state.range(1)));
    int rows = 0;
    for (auto _ : state) {
        const QPointer<frmReport> window = frmReport::Open(qint32(state.range(0)));
        window->repaint();
        state.PauseTiming();
        // The build that follows the drawn window.
        QApplication::processEvents();
        rows = window->Document().RowCount();
        delete window.data();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    benchsupport::LeaveWindowBench();
}
BENCHMARK(BM_ReportWindowShown)
    ->ArgNames({"report", "scale"})
    ->ArgsProduct({{1, 2, 6}, {1, 4, 10}})
    ->Apply(benchsupport::FiveRuns);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWindowBenchmarks(argc, argv);
}
