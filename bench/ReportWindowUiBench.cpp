// Opening the reports window on the large routine (LargeRoutine.h) at 1x,
// 4x and 10x, headless, to its first drawn screen: the window made, loaded
// with a report (1, the objective report a new routine opens with; 2 the
// objective support report; 6 the insufficient support report), shown and
// painted. Should stay under 100 ms at 1x for the objective report.
#include "WindowBench.h"

#include "reports/frmReport.h"
#include "reports/ui/ReportView.h"
#include "routine/RoutineLock.h"
#include "routine/cRoutine.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"

#include <QApplication>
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
    cWindow::instance().reset();
    cRoutine::instance().FileName.clear();
    RoutineLock::Release();
}
BENCHMARK(BM_ReportWindowOpen)
    ->ArgNames({"report", "scale"})
    ->ArgsProduct({{1, 2, 6}, {1, 4, 10}})
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWindowBenchmarks(argc, argv);
}
