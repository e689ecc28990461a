// Copying a whole routine into an empty import file: 100 branches of 20
// items each at 10x (2,000 items), 40 at 4x, 10 at 1x. A branch is an
// objective with four child goals, ten tasks (two under each goal) and five
// questions, and one resource, challenge and requirement on each goal. The
// copy is timed with an outer opening holding the target, so the share of
// the time spent committing when that opening closes shows.
#include "routine/modFuncsCopy.h"
#include "platform/db/Database.h"
#include "schema/RoutineSchema.h"
#include "services/DayNumber.h"
#include "services/ProgramState.h"
#include "testsupport/StandInPorts.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

// Times modFuncs::CopyRoutineContents and shows how much of the cost falls in the closing commit.
// makeRoutine fills one source file through createFile, which also makes the empty import file; a
// fresh copy of that empty file becomes the target before each timed run. Three clock readings
// split a run into copying and closing, and the sums give commit_share. The 20 items are 5 goals,
// 10 tasks and 5 questions; resources, challenges and requirements are not counted, so this number
// must change together with the loops in makeRoutine.
constexpr int kItemsPerBranch = 20;

// The tables go in before the indexes, and an index is made only where its table exists, so a file
// without Occurrences is not asked to index it. The database comes back open: the caller either
// fills it or closes it.
db::Database createFile(const QString& path, bool withOccurrences)
{
    db::Database d = db::Database::create(path);
    for (const RoutineSchema::RoutineTable* table :
         {&RoutineSchema::Goals(), &RoutineSchema::Events(), &RoutineSchema::Enhancements(),
          &RoutineSchema::Recurrences(), &RoutineSchema::Occurrences(), &RoutineSchema::Resources(),
          &RoutineSchema::Challenges(), &RoutineSchema::Requirements()})
        if (withOccurrences || table != &RoutineSchema::Occurrences())
            d.appendTable(table->def);
    for (const auto& index : RoutineSchema::RoutineIndexes())
        if (d.hasTable(index.table))
            d.createIndex(index.table, index.columns);
    return d;
}

QString makeRoutine(const QTemporaryDir& dir, int branches)
{
    const QString path = dir.filePath(QStringLiteral("routine%1.vtr").arg(branches));
    db::Database d = createFile(path, true);
    db::Transaction t(d);
    // The same fixed day the benchmark sets as TodayDate, so the goals are dated today and the
    // tasks 30 days ahead, on 1 March 2008, whatever day the benchmark runs.
    const DayNumber today = Days::Make(2008, 1, 31);
    // The values in each append below pair with these names by position, so a column added here
    // needs its value at the same place in every row.
    const QStringList goalColumns{QStringLiteral("ParentId"), QStringLiteral("Status"), QStringLiteral("IsArchived"),
                                  QStringLiteral("ADatePreset"), QStringLiteral("ADate"), QStringLiteral("Title")};
    const QStringList eventColumns{QStringLiteral("EventStyle"), QStringLiteral("ParentId"),
                                   QStringLiteral("ParentType"), QStringLiteral("Status"),
                                   QStringLiteral("IsArchived"), QStringLiteral("IsRecurrence"),
                                   QStringLiteral("ADatePreset"), QStringLiteral("ADate"), QStringLiteral("Event")};
    const QStringList questionColumns{QStringLiteral("EnhancementType"), QStringLiteral("ParentId"),
                                      QStringLiteral("ParentType"), QStringLiteral("Status"),
                                      QStringLiteral("IsArchived"), QStringLiteral("Enhancement")};
    const QStringList rorColumns{QStringLiteral("GoalId"), QStringLiteral("Contents")};
    for (int b = 0; b < branches; ++b) {
        // Adds a goal together with its resource, challenge and requirement, and hands back the
        // new Id for the rows that hang below it. The texts hold both an apostrophe and double
        // quotes, so the copy has to carry both.
        const auto goal = [&](int parent) {
            const int id = int(d.append(QStringLiteral("Goals"), goalColumns,
                                        {parent, 1, 0, 0, today, QStringLiteral("Bob's \"goal\"")}));
            for (const char* table : {"Resources", "Challenges", "Requirements"})
                d.append(QLatin1String(table), rorColumns, {id, QStringLiteral("Bob's \"pen\"")});
            return id;
        };
        // Parent 0 puts the goal at the top. The tasks and questions below all pair a goal's Id
        // with ParentType 2.
        const int top = goal(0);
        d.append(QStringLiteral("Enhancements"), questionColumns, {6, top, 2, 1, 0, QStringLiteral("Why?")});
        for (int c = 0; c < 4; ++c) {
            const int child = goal(top);
            d.append(QStringLiteral("Enhancements"), questionColumns, {6, child, 2, 1, 0, QStringLiteral("Why?")});
            for (int k = 0; k < 2; ++k)
                d.append(QStringLiteral("Events"), eventColumns,
                         {3, child, 2, 1, 0, 0, 17, today + 30, QStringLiteral("Call")});
        }
        for (int k = 0; k < 2; ++k)
            d.append(QStringLiteral("Events"), eventColumns, {3, top, 2, 1, 0, 0, 17, today + 30, QStringLiteral("Call")});
    }
    t.commit();
    return path;
}

void BM_CopyRoutineIntoImportFile(benchmark::State& state)
{
    const int branches = int(state.range(0));
    QTemporaryDir dir;
    StandInPorts ports;
    ProgramStateGuard guard;
    ProgramState::current().TodayDate = Days::Make(2008, 1, 31);
    const QString source = makeRoutine(dir, branches);
    const QString emptyImport = dir.filePath(QStringLiteral("empty.vti"));
    // Closed at once, since the benchmark copies this file on disk and must not do so while it is
    // open here.
    createFile(emptyImport, false).close();
    const QString target = dir.filePath(QStringLiteral("target.vti"));
    double committing = 0, total = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        state.PauseTiming();
        // QFile::copy does not overwrite, so the last run's target has to go first; otherwise the
        // next run would add to a file already filled. In the first run there is nothing to
        // remove, which does no harm.
        QFile::remove(target);
        QFile::copy(emptyImport, target);
        state.ResumeTiming();
        const auto start = Clock::now();
        // Must stay open across the copy, or the commit would fall inside the copying time. The
        // opening itself counts towards the total.
        db::Database outer = db::Database::open(target);
        modFuncs::CopyRoutineContents(source, target);
        const auto copied = Clock::now();
        outer.close();
        const auto done = Clock::now();
        committing += std::chrono::duration<double>(done - copied).count();
        total += std::chrono::duration<double>(done - start).count();
    }
    // Summed over all runs before dividing: 80 ms of copying and 20 ms of closing give 20 / 100 =
    // 0.2.
    state.counters["commit_share"] = total > 0 ? committing / total : 0;
    // What the last copy added, to see that the whole routine arrived.
    {
        db::Database d = db::Database::open(target);
        // The last target is still there, as it is removed only when a run starts. For 10 branches
        // this should read 50 goals + 100 tasks + 50 questions = 200.
        state.counters["items_copied"] =
            d.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Goals) + (SELECT COUNT(*) FROM Events) + "
                                    "(SELECT COUNT(*) FROM Enhancements)"))
                .toDouble();
    }
    state.SetItemsProcessed(state.iterations() * branches * kItemsPerBranch);
}
BENCHMARK(BM_CopyRoutineIntoImportFile)
    ->Arg(10)
    ->Arg(40)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
