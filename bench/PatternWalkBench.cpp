// The pattern walk over a hundred years: a daily recurrence and a monthly
// recurrence on the n-th weekday.

#include "engine/PatternWalk.h"
#include "items/cRecurrence.h"

#include <benchmark/benchmark.h>

namespace {

cRecurrence neverEnding(short style, short sub)
{
    cRecurrence r;
    r.RecStyle = style;
    r.RecSubStyle = sub;
    r.Every = 1;
    r.ADateStyle = 4;
    r.ADatePreset = 0;
    return r;
}

void walk(benchmark::State& state, const cRecurrence& r)
{
    const DayNumber start = Days::Make(2000, 1, 1);
    const DayNumber horizon = Days::Make(2099, 12, 31);
    for (auto _ : state) {
        int count = 0;
        PatternWalk::Walk(r, start, horizon, QString(), [&](DayNumber) {
            ++count;
            return true;
        });
        benchmark::DoNotOptimize(count);
    }
}

void DailyOver100Years(benchmark::State& state) { walk(state, neverEnding(1, 1)); }

void MonthlyNthWeekdayOver100Years(benchmark::State& state)
{
    cRecurrence r = neverEnding(3, 5);
    r.MonthWOM = 2;
    r.MonthDOW = 8;  // the second weekday of every month
    walk(state, r);
}

} // namespace

BENCHMARK(DailyOver100Years)->Unit(benchmark::kMicrosecond);
BENCHMARK(MonthlyNthWeekdayOver100Years)->Unit(benchmark::kMicrosecond);
