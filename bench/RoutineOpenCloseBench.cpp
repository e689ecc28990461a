// Opening and closing the large routine (LargeRoutine.h: 10,000 goals and
// tasks with 1,000 recurring appointments): the day's first opening (statistics, the day's
// row, the catch-up of every recurring appointment), and the closing
// (statistics, compaction, numbered backup). The opening is measured at 1x,
// 4x and 10x that size: it must grow in proportion, not with the square.
#include "LargeRoutine.h"

#include "platform/db/Database.h"
#include "routine/RoutineFiles.h"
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

// Each iteration times the opening of the routine at path as the day's
// first login.
void timeFirstLogins(benchmark::State& state, const QString& path)
{
    cRoutine& routine = cRoutine::instance();
    for (auto _ : state) {
        state.PauseTiming();
        routine.FileName.clear();
        benchsupport::DropTodaysLogin(path);
        state.ResumeTiming();
        routine.OpenThisRoutine(path);
        if (routine.FileName != path)
            state.SkipWithError("opening failed");
    }
    routine.FileName.clear();
}

void BM_OpenRoutineFirstLoginOfDay(benchmark::State& state)
{
    QTemporaryDir dir;
    useBuiltStrings(dir);
    const QString path = benchsupport::MakeLargeRoutine(dir.filePath(QStringLiteral("Large.vtr")), int(state.range(0)));
    timeFirstLogins(state, path);
}
BENCHMARK(BM_OpenRoutineFirstLoginOfDay)
    ->Arg(1)->Arg(4)->Arg(10)
    ->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_CloseRoutine(benchmark::State& state)
{
    QTemporaryDir dir;
    useBuiltStrings(dir);
    const QString path = benchsupport::MakeLargeRoutine(dir.filePath(QStringLiteral("Large.vtr")));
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
    const QString path = benchsupport::MakeLargeRoutine(dir.filePath(QStringLiteral("Large.vtr")));
    const QString pragma = state.range(0) ? QStringLiteral("PRAGMA integrity_check(1)") : QStringLiteral("PRAGMA quick_check(1)");
    for (auto _ : state) {
        db::Database d = db::Database::open(path, db::Access::ReadOnly);
        if (d.scalar(pragma).toString() != QLatin1String("ok"))
            state.SkipWithError("the routine failed its check");
    }
}
BENCHMARK(BM_IntegrityCheckOfLargeRoutine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// An opening of a small routine that holds a table of another program's
// whose name is `range(0)` characters long: the schema the engine parses
// for every connection to the file is that long, so an opening costs as
// many parses of it as it makes connections.
void BM_OpenRoutineWithALongTableName(benchmark::State& state)
{
    QTemporaryDir dir;
    useBuiltStrings(dir);
    const QString path = dir.filePath(QStringLiteral("Named.vtr"));
    cRoutine& routine = cRoutine::instance();
    routine.FileName.clear();
    routine.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), path, QString());
    routine.FileName.clear();
    if (!benchsupport::AddLongNamedTable(path, state.range(0)))
        state.SkipWithError("the table could not be made");
    timeFirstLogins(state, path);
}
BENCHMARK(BM_OpenRoutineWithALongTableName)
    ->Arg(1000)->Arg(1000000)->Arg(10000000)
    ->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The opening's look at the file before it writes: its 19 tables there, each
// known table in the shape the program makes, with its indexes, and its
// Preferences row; through a read-only opening of its own.
void BM_ShapeCheckAtOpening(benchmark::State& state)
{
    QTemporaryDir dir;
    useBuiltStrings(dir);
    const QString path = benchsupport::MakeLargeRoutine(dir.filePath(QStringLiteral("Large.vtr")));
    for (auto _ : state) {
        if (RoutineFiles::CheckShape(path) != RoutineFiles::Shape::Whole)
            state.SkipWithError("the routine was refused");
    }
}
BENCHMARK(BM_ShapeCheckAtOpening)->Unit(benchmark::kMicrosecond);

} // namespace
