// Opening and closing an import file that holds a copy of the large routine
// (LargeRoutine.h) at 1x, 4x and 10x: the opening (file-type test,
// properties, field upgrade) and the closing (compaction). Both must grow
// in proportion to the file, not with its square.
#include "LargeRoutine.h"

#include "import/cImportFile.h"
#include "routine/modFuncsCopy.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/StandInPorts.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <memory>

namespace {

const StandInPorts g_ports;

void useBuiltStrings(const QTemporaryDir& dir)
{
    const auto buildDir = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    ProgramState::current().StringsDBPath = QString::fromStdString((buildDir / "Vantrel2008.vtt").string());
    cTranslator::SetUserCopyPath(dir.filePath(QStringLiteral("no-user-copy.vtt")));
}

// One import file a scale, made once for both benchmarks: copying the large
// routine item by item is what takes the time here.
QString LargeImportFile(int scale)
{
    static QTemporaryDir dir;
    static std::map<int, QString> made;
    if (auto it = made.find(scale); it != made.end())
        return it->second;
    useBuiltStrings(dir);
    const QString routine =
        benchsupport::MakeLargeRoutine(dir.filePath(QStringLiteral("Large%1.vtr").arg(scale)), scale);
    const QString path = dir.filePath(QStringLiteral("Large%1.vti").arg(scale));
    cImportFile& file = cImportFile::instance();
    file.CreateNew(path, QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), QString(), QString(), QString());
    file.SetFileName(QString());
    modFuncs::CopyRoutineContents(routine, path);
    made[scale] = path;
    return path;
}

void BM_OpenImportFile(benchmark::State& state)
{
    const QString path = LargeImportFile(int(state.range(0)));
    cImportFile& file = cImportFile::instance();
    for (auto _ : state) {
        if (!file.OpenThisFile(path, false))
            state.SkipWithError("opening failed");
        state.PauseTiming();
        file.SetFileName(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenImportFile)
    ->Arg(1)->Arg(4)->Arg(10)
    ->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_CloseImportFile(benchmark::State& state)
{
    const QString path = LargeImportFile(int(state.range(0)));
    cImportFile& file = cImportFile::instance();
    for (auto _ : state) {
        state.PauseTiming();
        if (!file.OpenThisFile(path, false))
            state.SkipWithError("opening failed");
        state.ResumeTiming();
        file.CloseFile();
    }
}
BENCHMARK(BM_CloseImportFile)
    ->Arg(1)->Arg(4)->Arg(10)
    ->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace
