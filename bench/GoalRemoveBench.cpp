// Removing a goal's branch of 1,000 items: 100 child goals, each with three
// tasks, three questions and one resource, challenge and requirement. The
// removal is timed twice over: the work of the removal itself, with an
// outer opening holding the file, and the commit when that opening closes,
// so the share of the time spent committing shows.
#include "items/cGoal.h"
#include "platform/db/Database.h"
#include "schema/RoutineSchema.h"
#include "services/DayNumber.h"
#include "services/ProgramState.h"
#include "testsupport/StandInPorts.h"
#include "routine/GoalBranch.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

// Times GoalBranch::RemoveMe on one large branch, with the closing commit measured apart.
// makeRoutine writes a template file once, and each run removes the branch from a fresh copy of
// it, since a removal leaves nothing to remove a second time. Each child goal brings 1 goal, 3
// tasks, 3 questions and 3 further rows, so 100 of them make the 1,000 items; the top goal comes
// on top of that. The 1,000 in the benchmark is written out by hand and must follow any change
// here.
constexpr int kChildGoals = 100;

QString makeRoutine(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("template.vtr"));
    db::Database d = db::Database::create(path);
    for (const RoutineSchema::RoutineTable* table :
         {&RoutineSchema::Goals(), &RoutineSchema::Events(), &RoutineSchema::Enhancements(),
          &RoutineSchema::Recurrences(), &RoutineSchema::Occurrences(), &RoutineSchema::Resources(),
          &RoutineSchema::Challenges(), &RoutineSchema::Requirements()})
        d.appendTable(table->def);
    for (const auto& index : RoutineSchema::RoutineIndexes())
        if (d.hasTable(index.table))
            d.createIndex(index.table, index.columns);
    db::Transaction t(d);
    const QStringList goalColumns{QStringLiteral("ParentId"), QStringLiteral("Status")};
    const QStringList eventColumns{QStringLiteral("EventStyle"), QStringLiteral("ParentId"),
                                   QStringLiteral("ParentType"), QStringLiteral("Status")};
    const QStringList questionColumns{QStringLiteral("EnhancementType"), QStringLiteral("ParentId"),
                                      QStringLiteral("ParentType"), QStringLiteral("Status")};
    const QStringList rorColumns{QStringLiteral("GoalId"), QStringLiteral("Contents")};
    // Has to be the first goal appended, because the benchmark loads the top goal by Id 1 instead
    // of being given this Id.
    const qint64 top = d.append(QStringLiteral("Goals"), goalColumns, {0, 1});
    for (int i = 0; i < kChildGoals; ++i) {
        const qint64 child = d.append(QStringLiteral("Goals"), goalColumns, {int(top), 1});
        // Three rounds of one task and one question, 6 rows a child; ParentType 2 goes with the
        // goal's Id in both.
        for (int k = 0; k < 3; ++k) {
            d.append(QStringLiteral("Events"), eventColumns, {3, int(child), 2, 1});
            d.append(QStringLiteral("Enhancements"), questionColumns, {6, int(child), 2, 1});
        }
        for (const char* table : {"Resources", "Challenges", "Requirements"})
            d.append(QLatin1String(table), rorColumns, {int(child), QStringLiteral("Bob's \"pen\"")});
    }
    t.commit();
    return path;
}

void BM_RemoveBranchOf1000(benchmark::State& state)
{
    QTemporaryDir dir;
    StandInPorts ports;
    ProgramStateGuard guard;
    ProgramState::current().TodayDate = Days::Make(2008, 1, 31);
    // Made before the loop, so building the template is not timed, and it is only ever copied
    // from.
    const QString source = makeRoutine(dir);
    const QString path = dir.filePath(QStringLiteral("bench.vtr"));
    double committing = 0, total = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        state.PauseTiming();
        // The old copy goes first because QFile::copy will not replace an existing file; the
        // branch would then already be gone from it.
        QFile::remove(path);
        QFile::copy(source, path);
        state.ResumeTiming();
        const auto start = Clock::now();
        db::Database outer = db::Database::open(path);
        cGoal top;
        top.SetDefaults();
        top.FileName = path;
        // Load takes no arguments, so the file and the Id must be set before it is called.
        top.Id = 1;
        top.Load();
        GoalBranch(top).RemoveMe();
        // Everything up to here, the opening and the loading of the top goal included, counts as
        // removal; only the close that follows counts as committing.
        const auto removed = Clock::now();
        outer.close();
        const auto done = Clock::now();
        committing += std::chrono::duration<double>(done - removed).count();
        total += std::chrono::duration<double>(done - start).count();
    }
    state.counters["commit_share"] = total > 0 ? committing / total : 0;
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RemoveBranchOf1000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
