// The all-items list of the list view: SortList2 emptied, the seven
// builders run over a routine of 1,000 items (objectives, goals, tasks with
// recurrences, appointments, creeds, questions and stimulants, most under a
// parent) and the rows read back in the date order, at 1x, 4x and 10x that
// size. It must grow in proportion to the items.
#include "listview/ListViewBuilders.h"
#include "listview/ListViewReadBack.h"
#include "platform/db/Database.h"
#include "routine/RoutineLock.h"
#include "routine/SortDatabase.h"
#include "routine/cRoutine.h"
#include "services/cTranslator.h"
#include "services/ProgramState.h"
#include "testsupport/StandInPorts.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

// At namespace scope the object is built before main runs and lasts until the program ends, so it
// is in place for every benchmark run.
const StandInPorts g_ports;

void useBuiltStrings(const QTemporaryDir& dir)
{
    // Two steps up from the resolved executable: /b/bench/x gives /b, where the strings file is
    // looked for. canonical throws if the link cannot be resolved.
    const auto buildDir = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    ProgramState::current().StringsDBPath = QString::fromStdString((buildDir / "Vantrel2008.vtt").string());
    // Points into the run's own temporary directory, where nothing here creates such a file.
    cTranslator::SetUserCopyPath(dir.filePath(QStringLiteral("no-user-copy.vtt")));
}

// Per `scale`: 100 objectives, 300 goals under them, 300 tasks under the
// goals (one in three recurring), 150 appointments under the tasks, and 50
// each of creeds, questions (under goals) and stimulants.
QString makeRoutine(const QTemporaryDir& dir, int scale)
{
    cRoutine& routine = cRoutine::instance();
    const QString path = dir.filePath(QStringLiteral("List%1.vtr").arg(scale));
    routine.FileName.clear();
    routine.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), path, QString());
    // Read from ProgramState, so the caller must set TodayDate first; the dates below are all
    // offsets from it.
    const DayNumber today = ProgramState::current().TodayDate;
    const int objectives = 100 * scale, goals = 300 * scale, tasks = 300 * scale, appointments = 150 * scale;
    db::Database d = db::Database::open(path);
    // One transaction holds all the inserts; otherwise SQLite would commit each by itself.
    db::Transaction t(d);
    for (int g = 1; g <= objectives + goals; ++g) {
        // Ids up to `objectives` are roots, the rest hang under them in turn: at scale 1, goal 101
        // goes under 2 and goal 200 under 1.
        const int parent = g <= objectives ? 0 : 1 + g % objectives;
        d.execute(QStringLiteral("INSERT INTO Goals (Id, Title, ParentId, Status, ADatePreset, ADate, IsArchived, "
                                 "PriorityId, ItemColor) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 255)"),
                  {g, QStringLiteral("Goal number %1").arg(g), parent, g % 5 == 0 ? 3 : 1, g % 2 ? 17 : 0,
                   today - 50 + g % 100, g % 11 == 0 ? -1 : 0, 1 + g % 5});
    }
    // Tasks take the first ids, so an appointment's parent, 1 + e % tasks, is always a task: at
    // scale 1, event 301 goes under task 2. A task's parent skips the objectives: task 300 goes
    // under goal 101.
    for (int e = 1; e <= tasks + appointments; ++e) {
        const bool task = e <= tasks;
        const bool recurring = task && e % 3 == 0;
        d.execute(QStringLiteral("INSERT INTO Events (Id, Event, EventStyle, ParentId, ParentType, Status, ADatePreset, "
                                 "ADate, IsArchived, IsRecurrence, PriorityId, ItemColor) "
                                 "VALUES (?, ?, ?, ?, ?, ?, 17, ?, 0, ?, ?, 0)"),
                  {e, QStringLiteral("Event; line one\r\nline two %1").arg(e), task ? 3 : 4,
                   task ? objectives + 1 + e % goals : 1 + e % tasks, task ? 2 : 3, e % 4 == 0 ? 4 : 1,
                   today - 100 + e % 200, recurring ? -1 : 0, 1 + e % 7});
        if (recurring)
            d.execute(QStringLiteral("INSERT INTO Recurrences (EventId, RecStyle, RecSubStyle, Every, SDate, "
                                     "PerformanceTrack) VALUES (?, 1, 1, 7, ?, ?)"),
                      {e, today - 70, e % 2 ? -1 : 0});
    }
    // Only type 6 gets a parent, a goal past the objectives; at scale 1, n = 50 gives 151.
    for (int type : {5, 6, 7})
        for (int n = 1; n <= 50 * scale; ++n)
            d.execute(QStringLiteral("INSERT INTO Enhancements (Enhancement, EnhancementType, Status, IsArchived, "
                                     "ParentId, ParentType, PriorityId) VALUES (?, ?, 1, 0, ?, ?, 1)"),
                      {QStringLiteral("Text %1").arg(n), type, type == 6 ? objectives + 1 + n % goals : 0,
                       type == 6 ? 2 : 0});
    t.commit();
    // The calls in the timed loop are given no path, so the filled file is named here as the
    // current routine.
    routine.FileName = path;
    return path;
}

// The library may call this several times per argument, and each call builds its routine anew in
// its own directory, outside the timed loop.
void BM_AllItemsListBuiltAndReadBack(benchmark::State& state)
{
    QTemporaryDir dir;
    useBuiltStrings(dir);
    ProgramState::current().TodayDate = Days::Make(2025, 3, 12);
    ProgramState::current().SortDBPath = dir.filePath(QStringLiteral("Vantrel2008.srt"));
    const int scale = int(state.range(0));
    makeRoutine(dir, scale);
    size_t entries = 0;
    for (auto _ : state) {
        // Part of the measured time: each pass must start from an empty list, or it would add to
        // the rows of the last.
        SortDatabase::Prepare(true);
        ListViewBuilders::BuildAllItems({});
        entries = ListViewReadBack::LoadListFromSortList(ListViewReadBack::DateColumn, ListViewReadBack::Ascending).size();
        benchmark::DoNotOptimize(entries);
    }
    // Counts rows read back in the last pass, not rows inserted, which are 1,000 times the scale.
    state.counters["items"] = double(entries);
    // Done before `dir` goes out of scope and deletes the routine's file.
    cRoutine::instance().FileName.clear();
    RoutineLock::Release();
}
BENCHMARK(BM_AllItemsListBuiltAndReadBack)
    ->Arg(1)
    ->Arg(4)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
