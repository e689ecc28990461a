// The graphs whose cost could grow with the routine: the performance
// tracking of one event (all its contributions are shown) and the success
// indicators' history (the last 50 logins of the time frame). Each runs on
// a routine of 1x, 4x and 10x a year of daily contributions for 20 events
// and a year of daily logins, with the routine's indexes.
#include "platform/db/Database.h"
#include "reports/cGraph.h"
#include "routine/cRoutine.h"
#include "schema/RoutineSchema.h"
#include "services/cTranslator.h"
#include "services/Goal.h"
#include "services/ProgramState.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/StandInPorts.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times two cGraph preparations on a generated routine: one event's performance tracking and the
// history of the success indicators. Each benchmark builds a Routine first, which writes the file
// and points the shared cRoutine and ProgramState at it; the graphs are given no file themselves,
// so the Routine must outlive them. Only the preparation lies in the timed loop. Events are
// numbered 1 to 20, and the performance graph picks one of them.
constexpr int kEvents = 20;
const DayNumber kFirstDay = Days::Make(2000, 1, 1);

QString makeRoutine(const QTemporaryDir& dir, int days)
{
    const QString path = dir.filePath(QStringLiteral("bench.vtr"));
    db::Database d = db::Database::create(path);
    d.appendTable(RoutineSchema::Recurrences().def);
    d.appendTable(RoutineSchema::Occurrences().def);
    d.appendTable(RoutineSchema::LogInfo().def);
    db::Transaction t(d);
    for (int e = 1; e <= kEvents; ++e) {
        d.append(QStringLiteral("Recurrences"),
                 {QStringLiteral("EventId"), QStringLiteral("ContributionQuestion"), QStringLiteral("ContributionStyle")},
                 {e, QStringLiteral("How far did you run?"), 2});
        // One row a day for each event, 20 x 365 = 7,300 at 1x. The pattern repeats every three
        // days against a goal of 5.0: day 0 is not made with an actual of 4.0, day 1 is made with
        // 5.0, day 2 is made with 6.0.
        for (int i = 0; i < days; ++i)
            d.append(QStringLiteral("Occurrences"),
                     {QStringLiteral("EventId"), QStringLiteral("ADate"), QStringLiteral("ContributionMade"),
                      QStringLiteral("IsDeleted"), QStringLiteral("ContributionGoal"),
                      QStringLiteral("ActualContribution")},
                     {e, kFirstDay + i, i % 3 ? -1 : 0, 0, 5.0, 4.0 + i % 3});
    }
    for (int i = 0; i < days; ++i)
        d.append(QStringLiteral("LogInfo"),
                 {QStringLiteral("LoginDate"), QStringLiteral("Motivation"), QStringLiteral("Focus"),
                  QStringLiteral("Support"), QStringLiteral("Success"), QStringLiteral("Efficiency")},
                 {kFirstDay + i, 50.0, 60.0, 70.0, 80.0, 90.0});
    t.commit();
    // Indexed after the rows are committed, so each index is built once over the full table
    // instead of being kept up through every append.
    for (const char* table : {"Occurrences", "LogInfo"})
        for (const RoutineSchema::RoutineIndex& index : RoutineSchema::IndexesOf(QString::fromLatin1(table)))
            d.createIndex(index.table, index.columns);
    return path;
}

// Sets up the file and the shared state for one benchmark call. Members are initialised in the
// order they are declared, and path is made from dir and days, so it must stay below both.
struct Routine {
    explicit Routine(const benchmark::State& state)
        : days(365 * int(state.range(0)))
        , path(makeRoutine(dir, days))
    {
        ProgramState::current().StringsDBPath = CopyBuiltStrings(dir.filePath(QStringLiteral("strings.vtt")));
        cTranslator::SetUserCopyPath(dir.filePath(QStringLiteral("none.vtt")));
        cRoutine::instance().FileName = path;
        cRoutine::instance().ReportSDate = kFirstDay;
        // One day past the last row, so the time frame takes in all of them: at 1x the rows end on
        // 30 December 2000, a leap year, and the frame on the 31st.
        cRoutine::instance().ReportEDate = kFirstDay + days;
        ProgramState::current().TodayDate = kFirstDay + days;
    }
    // Runs before dir deletes its folder, so cRoutine is not left naming a file that is gone.
    ~Routine() { cRoutine::instance().FileName.clear(); }
    QTemporaryDir dir;
    StandInPorts ports;
    int days;
    QString path;
};

void BM_PerformanceGraph(benchmark::State& state)
{
    Routine r(state);
    cGraph graph;
    // Event 10, which has as many rows as each of the others.
    graph.EventId = kEvents / 2;
    for (auto _ : state) {
        graph.PrepareForPerformanceTrackingGraph();
        benchmark::DoNotOptimize(graph.Content().Values.size());
    }
    // Read after the loop, so it gives the size of the last preparation.
    state.counters["rows"] = double(graph.Content().Values.size());
}

void BM_HistoryGraph(benchmark::State& state)
{
    Routine r(state);
    cGraph graph;
    for (auto _ : state) {
        graph.PrepareForSuccessIndicatorsHistory();
        benchmark::DoNotOptimize(graph.Content().Values.size());
    }
    state.counters["rows"] = double(graph.Content().Values.size());
}

} // namespace

// The arguments are years of 365 days, so 10 means 3,650 days and 73,000 contributions.
BENCHMARK(BM_PerformanceGraph)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryGraph)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);
