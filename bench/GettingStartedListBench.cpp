// The objectives list of the getting-started wizard's objectives page, read
// from the large routine (500 objectives among 5,000 goals at 1x) at 1x, 4x
// and 10x. It must grow in proportion to the objectives.
#include "LargeRoutine.h"

#include "review/GettingStartedSamples.h"
#include "services/cTranslator.h"
#include "testsupport/StandInPorts.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

const StandInPorts g_ports;

void BM_GettingStartedObjectivesList(benchmark::State& state)
{
    QTemporaryDir dir;
    const auto buildDir = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    ProgramState::current().StringsDBPath = QString::fromStdString((buildDir / "Vantrel2008.vtt").string());
    cTranslator::SetUserCopyPath(dir.filePath(QStringLiteral("no-user-copy.vtt")));
    const QString path = benchsupport::MakeLargeRoutine(dir.filePath(QStringLiteral("Large.vtr")), int(state.range(0)));
    size_t listed = 0;
    for (auto _ : state) {
        listed = GettingStartedSamples::ChosenObjectives(path).size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["objectives"] = double(listed);
}
BENCHMARK(BM_GettingStartedObjectivesList)
    ->Arg(1)
    ->Arg(4)
    ->Arg(10)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace
