// The pattern walk over a hundred years: a daily recurrence and a monthly
// recurrence on the n-th weekday. And the recurrence editor's recompute of
// an end date for "Perform" 99999: a daily pattern that reaches its count,
// one that runs into the last date the program plans for and is reported,
// and a yearly n-th weekday pattern, which runs there too.

#include "engine/PatternWalk.h"
#include "engine/RecurrenceRange.h"
#include "items/cRecurrence.h"
#include "services/ProgramState.h"
#include "testsupport/ScriptedPorts.h"

#include <benchmark/benchmark.h>

namespace {

cRecurrence neverEnding(short style, short sub)
{
    cRecurrence r;
    r.Pattern.RecStyle = style;
    r.Pattern.RecSubStyle = sub;
    r.Pattern.Every = 1;
    r.Pattern.ADateStyle = 4;
    r.Pattern.ADatePreset = 0;
    return r;
}

void walk(benchmark::State& state, const cRecurrence& r)
{
    const DayNumber start = Days::Make(2000, 1, 1);
    const DayNumber horizon = Days::Make(2099, 12, 31);
    for (auto _ : state) {
        int count = 0;
        PatternWalk::Walk(r.Pattern, start, horizon, QString(), [&](DayNumber) {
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
    r.Pattern.MonthWOM = 2;
    r.Pattern.MonthDOW = 8;  // the second weekday of every month
    walk(state, r);
}

// What the recurrence editor asks of the range while the user works.
void recomputeEndDate(benchmark::State& state, cRecurrence r, DayNumber start)
{
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    r.Pattern.ADateStyle = 2;
    r.SDatePreset = 17;
    r.Pattern.SDate = start;
    RecurrenceRange::Rules rules;
    rules.Count = 99999;
    rules.Horizon = ProgramState::MaxDate;
    rules.IntervalBelowOneWalks = true;
    rules.StartAlwaysCounts = true;
    rules.RecountWithoutEnd = false;
    for (auto _ : state) {
        cRecurrence range = r;
        RecurrenceRange::CalcDateRangeInfo(range, rules);
        benchmark::DoNotOptimize(range.Pattern.ADate);
        messages.clear();
        feedback.events.clear();
    }
}

void RecomputePerform99999Daily(benchmark::State& state)
{
    recomputeEndDate(state, neverEnding(1, 1), Days::Make(1900, 1, 1));
}

void RecomputePerform99999DailyPastTheLastDate(benchmark::State& state)
{
    recomputeEndDate(state, neverEnding(1, 1), Days::Make(2008, 1, 1));
}

void RecomputePerform99999YearlyNthWeekday(benchmark::State& state)
{
    cRecurrence r = neverEnding(4, 7);
    r.Pattern.YearWOM = 2;
    r.Pattern.YearDOW = 8;  // the second weekday of May
    r.Pattern.YearMonth = 5;
    recomputeEndDate(state, r, Days::Make(2008, 1, 1));
}

} // namespace

BENCHMARK(RecomputePerform99999Daily)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecomputePerform99999DailyPastTheLastDate)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecomputePerform99999YearlyNthWeekday)->Unit(benchmark::kMicrosecond);
BENCHMARK(DailyOver100Years)->Unit(benchmark::kMicrosecond);
BENCHMARK(MonthlyNthWeekdayOver100Years)->Unit(benchmark::kMicrosecond);
