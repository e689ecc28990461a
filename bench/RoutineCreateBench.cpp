// Cost of creating a routine with its tables and first rows, and of the
// upgrade check that every opening of a complete routine runs.
#include "routine/cRoutine.h"
#include "services/Goal.h"
#include "services/cTranslator.h"
#include "testsupport/StandInPorts.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

// The ports a run without screen needs.
const StandInPorts g_ports;

// The strings database is built beside the benchmarks' folder.
void useBuiltStrings(const QTemporaryDir& dir)
{
    const auto buildDir = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    Goal::StringsDBPath = QString::fromStdString((buildDir / "Vantrel2008.vtt").string());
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
