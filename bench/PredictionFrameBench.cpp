// Calendar predictions on routines of 100, 1,000 and 10,000 recurring tasks
// and appointments of every kind, begun one to five years before today:
// the day, week and month windows after today run through the prediction
// frame, and, for the same windows in the same run, the pattern walks alone,
// seeking the window against walking from each event's start.
//
// Arguments: events, window (0 day, 1 week, 2 month).
//
// Beside them, the calendar's week predictions as the window runs them, on
// 100, 400 and 1,000 events: the task rows appended to the sort list, and
// the appointment items handed to a view that only counts them.

#include "CalendarRoutine.h"

#include "calendar/CalendarPredictions.h"
#include "engine/PatternWalk.h"
#include "engine/PredictionWindows.h"
#include "engine/PredictionFrame.h"
#include "items/cMonthly.h"
#include "items/cRecurrence.h"
#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "routine/SortDatabase.h"
#include "routine/cRoutine.h"
#include "schema/ItemTypes.h"
#include "schema/RoutineSchema.h"
#include "services/Goal.h"
#include "services/ProgramState.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/StandInPorts.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <random>

namespace {

const DayNumber kToday = Days::Make(2025, 3, 12);  // a Wednesday

cRecurrence randomPattern(std::mt19937& random, int i)
{
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    cRecurrence r;
    r.SetDefaults();
    r.Pattern.SDate = kToday - pick(365, 5 * 365);
    r.Pattern.ADateStyle = 4;
    r.Pattern.ADatePreset = 0;
    r.Pattern.Every = short(pick(1, 3));
    benchsupport::SetPatternKind(r, i, pick);
    return r;
}

// One routine per size, made on first use and kept for the process.
struct Routine {
    explicit Routine(int events)
    {
        path = dir.filePath(QStringLiteral("bench.vtr"));
        db::Database d = db::Database::create(path);
        for (const auto* table : {&RoutineSchema::Events(), &RoutineSchema::Recurrences(),
                                  &RoutineSchema::Occurrences(), &RoutineSchema::Goals()}) {
            d.appendTable(table->def);
            for (const auto& index : RoutineSchema::IndexesOf(table->def.name()))
                d.createIndex(index.table, index.columns);
        }
        std::mt19937 random(events);
        db::Transaction t(d);
        for (int i = 0; i < events; ++i) {
            const short style = i % 2 ? ItemTypeCode::Task : ItemTypeCode::Appointment;
            const int id = int(d.append(QStringLiteral("Events"),
                                        {QStringLiteral("EventStyle"), QStringLiteral("Event"),
                                         QStringLiteral("IsRecurrence"), QStringLiteral("IsArchived"),
                                         QStringLiteral("Status"), QStringLiteral("ParentId"),
                                         QStringLiteral("ParentType")},
                                        {int(style), QStringLiteral("Event %1").arg(i), -1, 0, 1, 0, 0}));
            cRecurrence r = randomPattern(random, i);
            r.EventId = id;
            r.EventStyle = style;
            cRecurrence::Columns().insert(d, r);
            recurrences.push_back(r);
        }
        t.commit();
    }

    QTemporaryDir dir;
    QString path;
    std::vector<cRecurrence> recurrences;
};

struct Process {
    Process()
    {
        ProgramState::current().StringsDBPath = CopyBuiltStrings(strings.filePath(QStringLiteral("strings.vtt")));
        ProgramState::current().TodayDate = kToday;
        ProgramState::current().SortDBPath = strings.filePath(QStringLiteral("Vantrel2008.srt"));
    }
    StandInPorts ports;
    QTemporaryDir strings;
};

Routine& routineOf(int events)
{
    static Process process;
    static std::map<int, std::unique_ptr<Routine>> routines;
    auto& routine = routines[events];
    if (!routine)
        routine = std::make_unique<Routine>(events);
    cRoutine::instance().FileName = routine->path;
    return *routine;
}

// Tomorrow, the week after today's and the month after today's.
std::pair<DayNumber, DayNumber> windowOf(int kind)
{
    if (kind == 0)
        return {kToday + 1, kToday + 1};
    if (kind == 1)
        return {kToday + 4, kToday + 10};
    return {Days::Make(2025, 4, 1), Days::Make(2025, 4, 30)};
}

void BM_Frame(benchmark::State& state)
{
    routineOf(int(state.range(0)));
    const auto [first, last] = windowOf(int(state.range(1)));
    PredictionRun run;
    run.TraceLabel = "PredictionFrameBench";
    run.EventStyles = {ItemTypeCode::Task, ItemTypeCode::Appointment};
    run.First = first;
    run.Last = last;
    for (auto _ : state) {
        int count = 0;
        PredictionFrame::Run(run, [&](const cEvent&, const cRecurrence&, DayNumber) { ++count; });
        benchmark::DoNotOptimize(count);
    }
}

// The walks alone, over recurrences already read.
void walks(benchmark::State& state, bool seek)
{
    const Routine& routine = routineOf(int(state.range(0)));
    const std::pair<DayNumber, DayNumber> window = windowOf(int(state.range(1)));
    const DayNumber first = window.first;
    const DayNumber last = window.second;
    const QString lastDay = cMonthly::LastDayText();
    for (auto _ : state) {
        int count = 0;
        for (const cRecurrence& r : routine.recurrences) {
            const auto tally = [&](DayNumber date) {
                count += date >= first ? 1 : 0;
                return true;
            };
            if (seek)
                PatternWalk::WalkFrom(r.Pattern, r.Pattern.SDate, first, last, lastDay, tally);
            else
                PatternWalk::Walk(r.Pattern, r.Pattern.SDate, last, lastDay, tally);
        }
        benchmark::DoNotOptimize(count);
    }
}

void BM_WalkSeekingTheWindow(benchmark::State& state) { walks(state, true); }
void BM_WalkFromTheStart(benchmark::State& state) { walks(state, false); }

void sizes(benchmark::internal::Benchmark* b)
{
    for (const int events : {100, 1000, 10000}) {
        for (const int window : {0, 1, 2})
            b->Args({events, window});
    }
    b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

// The week after today's, as the calendar shows it.
void showNextWeek()
{
    ProgramState::current().CalendarCurrentDate = kToday + 7;
}

void BM_WeekTaskRows(benchmark::State& state)
{
    routineOf(int(state.range(0)));
    showNextWeek();
    for (auto _ : state) {
        state.PauseTiming();
        SortDatabase::Prepare(false);
        state.ResumeTiming();
        CalendarPredictions::PredictWeekViewTaskRecurrences(false);
    }
}

class CountingView : public CalendarItemTarget {
public:
    int AddItem(int, int, DayNumber, const QString&, const QString&) override { return ++items; }
    void SetItemPicture(int, int, short) override {}
    void SetItemColor(int, qint32) override {}
    void SetItemColumn(int, qint32) override {}
    int items = 0;
};

void BM_WeekAppointmentItems(benchmark::State& state)
{
    routineOf(int(state.range(0)));
    showNextWeek();
    const DayNumber sunday = PredictionWindows::SundayOnOrBefore(kToday + 7);
    for (auto _ : state) {
        CountingView view;
        bool appAdded = false;
        CalendarPredictions::PredictWeekViewAppointmentRecurrences(view, sunday, false, appAdded);
        benchmark::DoNotOptimize(view.items);
    }
}

void weekSizes(benchmark::internal::Benchmark* b)
{
    for (const int events : {100, 400, 1000})
        b->Arg(events);
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_WeekTaskRows)->Apply(weekSizes);
BENCHMARK(BM_WeekAppointmentItems)->Apply(weekSizes);
BENCHMARK(BM_Frame)->Apply(sizes);
BENCHMARK(BM_WalkSeekingTheWindow)->Apply(sizes);
BENCHMARK(BM_WalkFromTheStart)->Apply(sizes);
