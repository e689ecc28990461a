// Calendar predictions on routines of 100, 1,000 and 10,000 recurring tasks
// and appointments of every kind, begun one to five years before today
// (PredictionBenchEvents.h, the events kcalendarcore/ times too): the day,
// week and month windows after today run through the prediction frame, with
// the routine held open as the calendar's refresh holds it, each run reading
// its patterns, and as a later run of one refresh, which walks the patterns
// its first run read; a whole refresh as the calendar runs it (BM_FrameRefresh:
// tasks, appointments and the month's busy days on the window's kept
// patterns, and the same after a write); and, for the same windows in the same run, the
// pattern walks alone, seeking the window against walking from each event's
// start.
//
// Arguments: events, window (0 day, 1 week, 2 month).
//
// With VANTREL_KCAL_DATES naming the folder where KCalendarCoreBench wrote
// its dates (--dates), each frame benchmark first compares the frame's dates
// of the sample with the library's and fails on a difference.
//
// Beside them, the calendar's week predictions as the window runs them, on
// 100, 400 and 1,000 events: the task rows appended to the sort list, and
// the appointment items handed to a view that only counts them.

#include "CalendarRoutine.h"
#include "PredictionBenchEvents.h"

#include "calendar/CalendarPredictions.h"
#include "engine/PatternWalk.h"
#include "engine/PredictionWindows.h"
#include "engine/PredictionFrame.h"
#include "engine/PredictionPatternKeep.h"
#include "engine/PredictionRefresh.h"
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

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <random>
#include <set>

namespace {

const DayNumber kToday =
    Days::Make(predictionbench::kTodayYear, predictionbench::kTodayMonth, predictionbench::kTodayDay);

cRecurrence recurrenceOf(const predictionbench::EventPattern& e)
{
    cRecurrence r;
    r.SetDefaults();
    r.Pattern.SDate = kToday - e.daysBeforeToday;
    r.Pattern.ADateStyle = 4;
    r.Pattern.ADatePreset = 0;
    r.Pattern.Every = short(e.every);
    // The kind's numbers, in the order SetPatternKind draws them.
    const std::vector<int> numbers = e.kind == 4 ? std::vector<int>{e.week, e.dayCode}
                                   : e.kind == 5 ? std::vector<int>{e.month, e.dayOfMonth}
                                   : e.kind == 6 ? std::vector<int>{e.month, e.week, e.dayCode}
                                                 : std::vector<int>{};
    size_t drawn = 0;
    benchsupport::SetPatternKind(r, e.kind, [&](int, int) { return numbers.at(drawn++); });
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
        const std::vector<predictionbench::EventPattern> patterns = predictionbench::Events(events);
        db::Transaction t(d);
        for (int i = 0; i < events; ++i) {
            const short style = i % 2 ? ItemTypeCode::Task : ItemTypeCode::Appointment;
            const int id = int(d.append(QStringLiteral("Events"),
                                        {QStringLiteral("EventStyle"), QStringLiteral("Event"),
                                         QStringLiteral("IsRecurrence"), QStringLiteral("IsArchived"),
                                         QStringLiteral("Status"), QStringLiteral("ParentId"),
                                         QStringLiteral("ParentType")},
                                        {int(style), QStringLiteral("Event %1").arg(i), -1, 0, 1, 0, 0}));
            cRecurrence r = recurrenceOf(patterns[size_t(i)]);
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
    const auto [from, to] = predictionbench::Window(kind);
    return {kToday + from, kToday + to};
}

PredictionRun runOf(int window)
{
    const auto [first, last] = windowOf(window);
    PredictionRun run;
    run.TraceLabel = "PredictionFrameBench";
    run.EventStyles = {ItemTypeCode::Task, ItemTypeCode::Appointment};
    run.First = first;
    run.Last = last;
    return run;
}

// The frame's dates of the sample against those KCalendarCoreBench wrote;
// empty when they agree or no folder is named.
QString differenceFromTheLibrary(int events, int window)
{
    const QByteArray folder = qgetenv("VANTREL_KCAL_DATES");
    if (folder.isEmpty())
        return {};
    QFile file(QStringLiteral("%1/kcal-%2-%3.txt").arg(QString::fromLocal8Bit(folder)).arg(events).arg(window));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("no dates of the library in ") + file.fileName();
    std::set<std::pair<int, QString>> library;
    QTextStream in(&file);
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        const QStringList parts = line.split(QLatin1Char(' '));
        library.emplace(parts.value(0).toInt(), parts.value(1));
    }
    const int sample = std::min(events, 700);
    std::set<std::pair<int, QString>> ours;
    PredictionFrame::Run(runOf(window), [&](const PredictedEvent& e, DayNumber date) {
        if (e.Id <= sample)
            ours.emplace(e.Id, Days::ToDate(date).toString(Qt::ISODate));
    });
    if (ours == library)
        return {};
    return QStringLiteral("dates differ from the library's: %1 of ours, %2 of its").arg(ours.size()).arg(library.size());
}

// The routine held open across the runs, as the calendar's refresh holds it.
void BM_Frame(benchmark::State& state)
{
    const Routine& routine = routineOf(int(state.range(0)));
    db::Database held = db::Database::open(routine.path);
    if (const QString difference = differenceFromTheLibrary(int(state.range(0)), int(state.range(1)));
        !difference.isEmpty()) {
        state.SkipWithError(qPrintable(difference));
        return;
    }
    const PredictionRun run = runOf(int(state.range(1)));
    for (auto _ : state) {
        int count = 0;
        PredictionFrame::Run(run, [&](const PredictedEvent&, DayNumber) { ++count; });
        benchmark::DoNotOptimize(count);
    }
}

// A later run of one refresh: the patterns were read by its first run.
void BM_FrameInRefresh(benchmark::State& state)
{
    const Routine& routine = routineOf(int(state.range(0)));
    db::Database held = db::Database::open(routine.path);
    const PredictionRun run = runOf(int(state.range(1)));
    const PredictionRefresh refresh;
    PredictionFrame::Run(run, [](const PredictedEvent&, DayNumber) {});
    for (auto _ : state) {
        int count = 0;
        PredictionFrame::Run(run, [&](const PredictedEvent&, DayNumber) { ++count; });
        benchmark::DoNotOptimize(count);
    }
}

// A refresh of the calendar as the window runs it on a view switch or a
// date step, its look at the patterns inside the clock: the tasks and the
// appointments of the window and the busy days of the window's month, each
// a run of the frame within one refresh on the window's keep, which reads
// the patterns at its first refresh only. After a write (argument 2: 1) the
// refresh reads again the pattern of the event written: an event's row is
// written before each run, outside the clock.
void BM_FrameRefresh(benchmark::State& state)
{
    const Routine& routine = routineOf(int(state.range(0)));
    db::Database held = db::Database::open(routine.path);
    if (const QString difference = differenceFromTheLibrary(int(state.range(0)), int(state.range(1)));
        !difference.isEmpty()) {
        state.SkipWithError(qPrintable(difference));
        return;
    }
    PredictionRun tasks = runOf(int(state.range(1)));
    tasks.EventStyles = {ItemTypeCode::Task};
    PredictionRun appointments = tasks;
    appointments.EventStyles = {ItemTypeCode::Appointment};
    const PredictionWindow month =
        PredictionWindows::BusyDays(Days::Year(tasks.First), Days::Month(tasks.First), kToday);
    PredictionRun busyDays = runOf(int(state.range(1)));
    busyDays.First = month.First;
    busyDays.Last = month.Last;
    busyDays.WithTexts = false;
    const bool afterWrite = state.range(2) != 0;
    PredictionPatternKeep keep;
    {
        const PredictionRefresh first(keep);
        PredictionFrame::Run(tasks, [](const PredictedEvent&, DayNumber) {});
    }
    for (auto _ : state) {
        if (afterWrite) {
            state.PauseTiming();
            held.execute(QStringLiteral("UPDATE Events SET Status = Status WHERE Id = 1"));
            state.ResumeTiming();
        }
        int count = 0;
        const PredictionRefresh refresh(keep);
        for (const PredictionRun* run : {&appointments, &tasks, &busyDays})
            PredictionFrame::Run(*run, [&](const PredictedEvent&, DayNumber) { ++count; });
        benchmark::DoNotOptimize(count);
    }
}

void refreshSizes(benchmark::internal::Benchmark* b)
{
    for (const int afterWrite : {0, 1}) {
        for (const int events : {100, 1000, 10000}) {
            for (const int window : {0, 1, 2})
                b->Args({events, window, afterWrite});
        }
    }
    b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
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
BENCHMARK(BM_FrameInRefresh)->Apply(sizes);
BENCHMARK(BM_FrameRefresh)->Apply(refreshSizes);
BENCHMARK(BM_WalkSeekingTheWindow)->Apply(sizes);
BENCHMARK(BM_WalkFromTheStart)->Apply(sizes);
