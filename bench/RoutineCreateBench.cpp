// Cost of creating a routine with its tables and first rows, against the
// floor of replaying the same schema and rows (the sqlite3 shell's .dump of
// a new routine) in one transaction; and of the upgrade check that every
// opening of a complete routine runs.
#include "platform/db/Database.h"
#include "routine/cRoutine.h"
#include "services/Goal.h"
#include "services/cTranslator.h"
#include "testsupport/StandInPorts.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <sqlite3.h>

namespace {

// The ports a run without screen needs.
const StandInPorts g_ports;

// The strings database is built beside the benchmarks' folder.
void useBuiltStrings(const QTemporaryDir& dir)
{
    const auto buildDir = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    ProgramState::current().StringsDBPath = QString::fromStdString((buildDir / "Vantrel2008.vtt").string());
    cTranslator::SetUserCopyPath(dir.filePath(QStringLiteral("no-user-copy.vtt")));
}

void BM_CreateRoutine(benchmark::State& state)
{
    QTemporaryDir dir;
    useBuiltStrings(dir);
    cRoutine& routine = cRoutine::instance();
    const QString path = dir.filePath(QStringLiteral("Bench.vtr"));
    for (auto _ : state) {
        routine.FileName.clear();
        QFile::remove(path);
        routine.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), path, QString());
        if (routine.FileName != path)
            state.SkipWithError("creation failed");
    }
    routine.FileName.clear();
}
BENCHMARK(BM_CreateRoutine)->Unit(benchmark::kMillisecond);

// The floor: a new routine's .dump (tables, indexes, first rows and the
// creation's login row) run into a new file in one transaction, through the
// same opening of the file as the program's.
void BM_ReplayCreationDump(benchmark::State& state)
{
    QTemporaryDir dir;
    useBuiltStrings(dir);
    cRoutine& routine = cRoutine::instance();
    const QString made = dir.filePath(QStringLiteral("Made.vtr"));
    routine.FileName.clear();
    routine.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), made, QString());
    routine.FileName.clear();
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {made, QStringLiteral(".dump")});
    if (!shell.waitForFinished(30000) || shell.exitCode() != 0) {
        state.SkipWithError("the sqlite3 shell is needed for the dump");
        return;
    }
    const QByteArray dump = shell.readAllStandardOutput();
    const QString path = dir.filePath(QStringLiteral("Replay.vtr"));
    for (auto _ : state) {
        QFile::remove(path);
        db::Database d = db::Database::create(path);
        if (sqlite3_exec(d.raw(), dump.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("the dump did not replay");
    }
}
BENCHMARK(BM_ReplayCreationDump)->Unit(benchmark::kMillisecond);

void BM_UpgradeCheckOfCompleteRoutine(benchmark::State& state)
{
    QTemporaryDir dir;
    useBuiltStrings(dir);
    cRoutine& routine = cRoutine::instance();
    const QString path = dir.filePath(QStringLiteral("Bench.vtr"));
    routine.FileName.clear();
    routine.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), path, QString());
    for (auto _ : state)
        routine.UpdateDb();
    routine.FileName.clear();
}
BENCHMARK(BM_UpgradeCheckOfCompleteRoutine)->Unit(benchmark::kMillisecond);

} // namespace
