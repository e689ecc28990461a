// The grid reports of the large routine (LargeRoutine.h) at 1x, 4x and 10x
// written as the reports window writes them, a step at a time: the whole
// report's time, and counted apart the longest single step (longest_step_ms,
// in CPU time of the thread, the most a step keeps the window from its
// events on a machine not shared; a slice of the window runs steps for
// 25 ms and ends after the step that passes it), the number of steps and of
// rows. Reports 1 (objectives), 2 (objective support),
// 3 (the routine outline, the longest) and 6 (insufficient support).
#include "LargeRoutine.h"

#include "reports/ReportBodies.h"
#include "reports/ReportDrivers.h"
#include "reports/ReportSteps.h"
#include "routine/cGlobalSettings.h"
#include "routine/RoutineLock.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/StandInPorts.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <ctime>
#include <map>

namespace {

const StandInPorts g_ports;

double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// One large routine a scale for the whole run, opened as the window has it.
class Routines {
public:
    static Routines& instance()
    {
        static Routines routines;
        return routines;
    }
    void Open(int scale)
    {
        QString& path = m_paths[scale];
        if (path.isEmpty())
            path = benchsupport::MakeLargeRoutine(m_dir.filePath(QStringLiteral("Large%1.vtr").arg(scale)), scale);
        ProgramState::current().TodayDate = Days::Today();
        cRoutine::instance().FileName = path;
    }

private:
    Routines()
    {
        const QString strings = m_dir.filePath(QStringLiteral("strings.vtt"));
        CopyBuiltStrings(strings);
        cTranslator::SetUserCopyPath(strings);
        ProgramState::current().StringsDBPath = strings;
        cGlobalSettings::instance().LoadData();
    }
    QTemporaryDir m_dir;
    std::map<int, QString> m_paths;
};

// Argument 0: the report type; 1: the routine's scale.
void BM_ReportWrittenStepByStep(benchmark::State& state)
{
    Routines::instance().Open(int(state.range(1)));
    OpenRoutineSections policy;
    ReportDocument document;
    ReportComposer composer(document, policy.Preferences());
    ReportSections sections(composer, policy);
    ReportBodies bodies(composer, sections, policy);
    ReportDrivers drivers(composer, bodies, policy);
    double longest = 0;
    int steps = 0;
    for (auto _ : state) {
        ReportSteps written;
        drivers.Build(int(state.range(0)), &written);
        steps = 0;
        double started = ThreadMilliseconds();
        while (written.RunNext()) {
            const double now = ThreadMilliseconds();
            longest = std::max(longest, now - started);
            ++steps;
            started = now;
        }
    }
    state.counters["longest_step_ms"] = longest;
    state.counters["steps"] = steps;
    state.counters["rows"] = document.RowCount();
    cRoutine::instance().FileName.clear();
    RoutineLock::Release();
}
BENCHMARK(BM_ReportWrittenStepByStep)
    ->ArgNames({"report", "scale"})
    ->ArgsProduct({{1, 2, 3, 6}, {1, 4, 10}})
    ->Apply(benchsupport::FiveRuns);

} // namespace
