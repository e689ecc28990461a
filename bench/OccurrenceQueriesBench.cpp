// The occurrence questions whose cost grows with the routine: whether a
// pattern date is stored (asked by the predictors for every date they show),
// the recurrence statistics of an event, and a contribution goal. Each runs
// on a routine of 1x, 4x and 10x a year's daily occurrences for 20 events,
// with the indexes on Occurrences: 0 none, 1 EventId alone and ADate alone
// (what routines had before), 2 those of a routine's schema.
#include "engine/ContributionGoal.h"
#include "engine/DueOccurrenceCounts.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "platform/db/Database.h"
#include "schema/RoutineSchema.h"
#include "services/DayNumber.h"
#include "services/ProgramState.h"
#include "testsupport/StandInPorts.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kEvents = 20;
const DayNumber kFirstDay = Days::Make(2000, 1, 1);

// Occurrences of kEvents events, each on `days` consecutive days.
QString makeRoutine(const QTemporaryDir& dir, int days, int indexes)
{
    const QString path = dir.filePath(QStringLiteral("bench.vtr"));
    db::Database d = db::Database::create(path);
    d.appendTable(RoutineSchema::Events().def);
    d.appendTable(RoutineSchema::Recurrences().def);
    d.appendTable(RoutineSchema::Occurrences().def);
    db::Transaction t(d);
    for (int e = 1; e <= kEvents; ++e) {
        d.append(QStringLiteral("Recurrences"),
                 {QStringLiteral("EventId"), QStringLiteral("ContributionGoal"), QStringLiteral("IncreaseFrom"),
                  QStringLiteral("IncreaseStyle"), QStringLiteral("IncreaseRate"), QStringLiteral("MaxContribution")},
                 {e, 5.0, 1, 1, 1.0, 1000.0});
        for (int i = 0; i < days; ++i) {
            d.append(QStringLiteral("Occurrences"),
                     {QStringLiteral("EventId"), QStringLiteral("OrigADate"), QStringLiteral("ADate"),
                      QStringLiteral("Status"), QStringLiteral("ContributionGoal")},
                     {e, kFirstDay + i, kFirstDay + i, 1 + 2 * (i % 2), 5.0 + i});
        }
    }
    t.commit();
    if (indexes == 1) {
        d.createIndex(QStringLiteral("Occurrences"), {QStringLiteral("EventId")});
        d.createIndex(QStringLiteral("Occurrences"), {QStringLiteral("ADate")});
    } else if (indexes == 2) {
        for (const RoutineSchema::RoutineIndex& index : RoutineSchema::IndexesOf(QStringLiteral("Occurrences")))
            d.createIndex(index.table, index.columns);
    }
    return path;
}

struct Routine {
    explicit Routine(const benchmark::State& state)
        : days(365 * int(state.range(0)))
        , path(makeRoutine(dir, days, int(state.range(1))))
    {
        ProgramState::current().TodayDate = kFirstDay + days / 2;
    }
    QTemporaryDir dir;
    StandInPorts ports;
    int days;
    QString path;
};

void BM_OccAlreadyExists(benchmark::State& state)
{
    Routine r(state);
    cOccurrence o;
    o.SetDefaults();
    o.FileName = r.path;
    o.EventId = kEvents / 2;
    int i = 0;
    for (auto _ : state) {
        o.ADate = kFirstDay + (i++ % r.days);
        benchmark::DoNotOptimize(o.OccAlreadyExists(false));
    }
}
BENCHMARK(BM_OccAlreadyExists)->ArgsProduct({{1, 4, 10}, {0, 1, 2}});

void BM_OccurrenceCounts(benchmark::State& state)
{
    Routine r(state);
    cEvent e;
    e.SetDefaults();
    e.FileName = r.path;
    e.Id = kEvents / 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(Occurrences::CountDue(e, Occurrences::DueOutcome::Any)
                                 + Occurrences::CountDue(e, Occurrences::DueOutcome::Completed));
}
BENCHMARK(BM_OccurrenceCounts)->ArgsProduct({{1, 4, 10}, {0, 1, 2}});

void BM_SetContributionGoal(benchmark::State& state)
{
    Routine r(state);
    cOccurrence o;
    o.SetDefaults();
    o.FileName = r.path;
    o.EventId = kEvents / 2;
    o.ADate = kFirstDay + r.days;
    for (auto _ : state) {
        Occurrences::SetContributionGoal(o);
        benchmark::DoNotOptimize(o.ContributionGoal);
    }
}
BENCHMARK(BM_SetContributionGoal)->ArgsProduct({{1, 4, 10}, {0, 1, 2}});

} // namespace
