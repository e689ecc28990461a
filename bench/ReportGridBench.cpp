// The twelve grid reports of the reports window, each written whole into a
// document (title block included) over the large routine of the opening
// benchmarks (LargeRoutine.h: 5,000 goals, 5,000 tasks and appointments,
// a year of logins) at 1x, 4x and 10x, the show switches of a new routine
// with every item shown. Each must grow no faster than the routine. The
// counters: the document's rows, the routine file's size and the peak
// resident memory of the process while the report was built and held, both
// in MB. The peak is the report's own: the high mark is reset (Linux's
// clear_refs) once what earlier runs freed is handed back, before the
// report starts.
#include "LargeRoutine.h"
#include "ReportBenchPolicy.h"

#include "reports/ReportBodies.h"
#include "reports/ReportDrivers.h"
#include "routine/RoutineLock.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/StandInPorts.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>

#include <fstream>
#include <malloc.h>
#include <string>

namespace {

const StandInPorts g_ports;

struct Setting {
    QTemporaryDir dir;
    std::map<int, QString> routines;

    Setting()
    {
        const auto buildDir = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
        ProgramState::current().StringsDBPath = QString::fromStdString((buildDir / "Vantrel2008.vtt").string());
        cTranslator::SetUserCopyPath(dir.filePath(QStringLiteral("no-user-copy.vtt")));
    }

    QString Routine(int scale)
    {
        QString& path = routines[scale];
        if (path.isEmpty()) {
            path = benchsupport::MakeLargeRoutine(dir.filePath(QStringLiteral("Large%1.vtr").arg(scale)), scale);
            RoutineLock::Release();
        }
        return path;
    }
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

void ResetPeakMemory()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// VmHWM, the resident high mark since the reset.
double PeakMemoryMb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// Argument 0: the report type (1 to 12); 1: the routine's scale.
void BM_GridReport(benchmark::State& state)
{
    benchsupport::ReportBenchPolicy policy;
    policy.today = Days::Today();
    ProgramState::current().TodayDate = policy.today;
    policy.file = TheSetting().Routine(int(state.range(1)));
    policy.prefs.ShowItemSettingsInReports = true;
    policy.prefs.ShowCompletedItemsInReports = true;
    policy.prefs.ShowAppTasksInReports = true;
    policy.prefs.ReportSDate = policy.today - 400;
    policy.prefs.ReportEDate = policy.today;
    ResetPeakMemory();
    ReportDocument document;
    ReportComposer composer(document, policy.prefs);
    ReportSections sections(composer, policy);
    ReportBodies bodies(composer, sections, policy);
    ReportDrivers drivers(composer, bodies, policy);
    for (auto _ : state) {
        drivers.Build(int(state.range(0)));
        benchmark::DoNotOptimize(document.RowCount());
    }
    state.counters["rows"] = document.RowCount();
    state.counters["file_mb"] = double(QFileInfo(policy.file).size()) / (1024.0 * 1024.0);
    state.counters["peak_mb"] = PeakMemoryMb();
}
BENCHMARK(BM_GridReport)
    ->ArgNames({"report", "scale"})
    ->ArgsProduct({benchmark::CreateDenseRange(1, 12, 1), {1, 4, 10}})
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace
