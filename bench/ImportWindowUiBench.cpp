// The import window's tree loaded, headless, on an import file holding a
// copy of the large routine (LargeRoutine.h) at 1x, 4x and 10x. It must
// grow in proportion to the file.
#include "LargeRoutine.h"

#include "import/cImportFile.h"
#include "import/frmImport.h"
#include "routine/modFuncsCopy.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/StandInPorts.h"
#include "ui/TreeWidgetSink.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

void useBuiltStrings(const QTemporaryDir& dir)
{
    const auto buildDir = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    ProgramState::current().StringsDBPath = QString::fromStdString((buildDir / "Vantrel2008.vtt").string());
    cTranslator::SetUserCopyPath(dir.filePath(QStringLiteral("no-user-copy.vtt")));
}

void BM_LoadImportWindowTree(benchmark::State& state)
{
    StandInPorts ports;
    QTemporaryDir dir;
    useBuiltStrings(dir);
    const int scale = int(state.range(0));
    const QString routine = benchsupport::MakeLargeRoutine(dir.filePath(QStringLiteral("Large.vtr")), scale);
    const QString path = dir.filePath(QStringLiteral("Large.vti"));
    cImportFile& file = cImportFile::instance();
    file.CreateNew(path, QStringLiteral("Ann"), QStringLiteral("Lee"), QString(), QString(), QString(), QString());
    modFuncs::CopyRoutineContents(routine, path);
    file.SetFileName(path);
    frmImport window;
    for (auto _ : state)
        window.LoadTree();
    state.counters["nodes"] = window.Sink().NodeCount();
}
BENCHMARK(BM_LoadImportWindowTree)
    ->Arg(1)->Arg(4)->Arg(10)
    ->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

// A tree widget needs an application object.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
