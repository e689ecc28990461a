// Opening the calendar on the large routine (LargeRoutine.h) at 1x, 4x and
// 10x, headless, as the View menu opens it: from the click to the window
// shown and drawn with its week, task list and busy days, which should stay
// under 100 ms at 1x; and switching the shown calendar between its views
// (day, week, column and back).
#include "WindowBench.h"

#include "calendar/frmCalendar.h"

#include <QApplication>
#include <QPointer>
#include <QTabBar>
#include <benchmark/benchmark.h>

namespace {

// Argument: the routine's scale.
void BM_CalendarWindowOpen(benchmark::State& state)
{
    benchsupport::WindowBenchSetting::instance().Use(int(state.range(0)));
    for (auto _ : state) {
        const QPointer<frmCalendar> window = frmCalendar::Open(std::nullopt);
        window->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        delete window.data();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    benchsupport::LeaveWindowBench();
}
BENCHMARK(BM_CalendarWindowOpen)
    ->Apply(benchsupport::AtLargeRoutineScales);

// Argument: the routine's scale. One iteration switches through the three
// views and back to the first: four switches.
void BM_CalendarViewSwitch(benchmark::State& state)
{
    benchsupport::WindowBenchSetting::instance().Use(int(state.range(0)));
    const QPointer<frmCalendar> window = frmCalendar::Open(std::nullopt);
    QApplication::processEvents();
    for (auto _ : state) {
        for (const int view : {2, 3, 1, 2}) {
            // As a click on the view's tab.
            window->tstrpCalendar->setCurrentIndex(view - 1);
            emit window->tstrpCalendar->tabBarClicked(view - 1);
            window->repaint();
            QApplication::processEvents();
        }
    }
    delete window.data();
    QApplication::processEvents();
    benchsupport::LeaveWindowBench();
}
BENCHMARK(BM_CalendarViewSwitch)
    ->ArgName("scale")
    ->Arg(1)
    ->Apply(benchsupport::FiveRuns);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWindowBenchmarks(argc, argv);
}
