// Opening and closing a routine of 10,000 goals and tasks with 1,000
// recurring appointments: the day's first opening (statistics, the day's
// row, the catch-up of every recurring appointment), and the closing
// (statistics, compaction, numbered backup). The opening is measured at 1x,
// 4x and 10x that size: it must grow in proportion, not with the square.
#include "platform/db/Database.h"
#include "routine/cRoutine.h"
#include "services/cTranslator.h"
#include "services/Goal.h"
#include "services/ProgramState.h"
#include "testsupport/StandInPorts.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

// The ports a run without screen needs.
const StandInPorts g_ports;

void useBuiltStrings(const QTemporaryDir& dir)
{
    const auto buildDir = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    ProgramState::current().StringsDBPath = QString::fromStdString((buildDir / "Vantrel2008.vtt").string());
    cTranslator::SetUserCopyPath(dir.filePath(QStringLiteral("no-user-copy.vtt")));
}

// 5,000 goals in 500 branches, 4,000 tasks under them, 1,000 recurring
// appointments with their recurrences and ten past occurrences each, and a
// year of logins; the items `scale` times over.
QString makeLargeRoutine(const QTemporaryDir& dir, int scale = 1)
{
    const int goals = 5000 * scale;
    const int events = 5000 * scale;
    const int tasks = 4000 * scale;
    cRoutine& routine = cRoutine::instance();
    const QString path = dir.filePath(QStringLiteral("Large.vtr"));
    routine.FileName.clear();
    routine.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), path, QString());
    routine.FileName.clear();

    const DayNumber today = Days::Today();
    db::Database d = db::Database::open(path);
    db::Transaction t(d);
    for (int g = 1; g <= goals; ++g) {
        const int parent = g % 10 == 1 ? 0 : g - g % 10 + 1;
        d.execute(QStringLiteral("INSERT INTO Goals (Id, Title, ParentId, Status, ADatePreset, ADate, IsArchived, "
                                 "GoalSupport, EventSupport) VALUES (?, 'Goal', ?, ?, 1, ?, 0, 2, 1)"),
                  {g, parent, g % 3 == 0 ? 3 : 1, today - 200 + g % 400});
    }
    for (int e = 1; e <= events; ++e) {
        const bool recurring = e > tasks;
        d.execute(QStringLiteral("INSERT INTO Events (Id, Event, EventStyle, ParentId, ParentType, Status, ADatePreset, "
                                 "ADate, IsArchived, IsRecurrence) VALUES (?, 'Event', ?, ?, 2, ?, 1, ?, 0, ?)"),
                  {e, recurring ? 4 : 3, 1 + e % goals, e % 4 == 0 ? 3 : 1, today - 100 + e % 200, recurring});
        if (recurring) {
            d.execute(QStringLiteral("INSERT INTO Recurrences (EventId, RecStyle, RecSubStyle, Every, SDate, ADate, "
                                     "ADateStyle, ADatePreset) VALUES (?, 1, 1, 7, ?, ?, 4, 0)"),
                      {e, today - 70, ProgramState::MaxDate});
            for (int w = 1; w <= 10; ++w)
                d.execute(QStringLiteral("INSERT INTO Occurrences (EventId, ADate, Status, IsDeleted) VALUES (?, ?, ?, 0)"),
                          {e, today - 7 * w, w % 2 == 0 ? 3 : 1});
        }
    }
    d.execute(QStringLiteral("DELETE FROM LogInfo"));
    for (int day = 365; day >= 1; --day)
        d.execute(QStringLiteral("INSERT INTO LogInfo (LoginDate) VALUES (?)"), {today - day});
    t.commit();
    return path;
}

void dropTodaysLogin(const QString& path)
{
    db::Database d = db::Database::open(path);
    d.execute(QStringLiteral("DELETE FROM LogInfo WHERE LoginDate >= ?"), {Days::Today()});
}

void BM_OpenRoutineFirstLoginOfDay(benchmark::State& state)
{
    QTemporaryDir dir;
    useBuiltStrings(dir);
    const QString path = makeLargeRoutine(dir, int(state.range(0)));
    cRoutine& routine = cRoutine::instance();
    for (auto _ : state) {
        state.PauseTiming();
        routine.FileName.clear();
        dropTodaysLogin(path);
        state.ResumeTiming();
        routine.OpenThisRoutine(path);
        if (routine.FileName != path)
            state.SkipWithError("opening failed");
    }
    routine.FileName.clear();
}
BENCHMARK(BM_OpenRoutineFirstLoginOfDay)
    ->Arg(1)->Arg(4)->Arg(10)
    ->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_CloseRoutine(benchmark::State& state)
{
    QTemporaryDir dir;
    useBuiltStrings(dir);
    const QString path = makeLargeRoutine(dir);
    cRoutine& routine = cRoutine::instance();
    for (auto _ : state) {
        state.PauseTiming();
        routine.OpenThisRoutine(path);
        if (routine.FileName != path)
            state.SkipWithError("opening failed");
        state.ResumeTiming();
        routine.CloseRoutine();
    }
    routine.FileName.clear();
}
BENCHMARK(BM_CloseRoutine)->Unit(benchmark::kMillisecond);

// The integrity check the closing runs before compaction (quick_check), and
// the full one it does not (integrity_check), alone on the same routine:
// the closing without the check costs BM_CloseRoutine less the first.
void BM_IntegrityCheckOfLargeRoutine(benchmark::State& state)
{
    QTemporaryDir dir;
    useBuiltStrings(dir);
    const QString path = makeLargeRoutine(dir);
    const QString pragma = state.range(0) ? QStringLiteral("PRAGMA integrity_check(1)") : QStringLiteral("PRAGMA quick_check(1)");
    for (auto _ : state) {
        db::Database d = db::Database::open(path, db::Access::ReadOnly);
        if (d.scalar(pragma).toString() != QLatin1String("ok"))
            state.SkipWithError("the routine failed its check");
    }
}
BENCHMARK(BM_IntegrityCheckOfLargeRoutine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
