// Opening the reports window on the large routine (LargeRoutine.h) at 1x,
// 4x and 10x, headless, to its first drawn screen: the window made, loaded
// with a report (1, the objective report a new routine opens with; 2 the
// objective support report; 6 the insufficient support report), shown and
// painted. Should stay under 100 ms at 1x for the objective report.
#include "LargeRoutine.h"

#include "reports/frmReport.h"
#include "reports/ui/ReportView.h"
#include "routine/RoutineLock.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "services/cTranslator.h"
#include "services/cWindow.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/IsolatedProfile.h"
#include "testsupport/StandInPorts.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <optional>

namespace {

// The strings, the user's settings and one large routine a scale, made
// once for the whole run.
struct Setting {
    QTemporaryDir dir;
    std::map<int, QString> routines;

    Setting()
    {
        const QString strings = dir.filePath(QStringLiteral("strings.vtt"));
        CopyBuiltStrings(strings);
        cTranslator::SetUserCopyPath(strings);
        ProgramState::current().StringsDBPath = strings;
        ProgramState::current().SortDBPath = dir.filePath(QStringLiteral("Vantrel2008.srt"));
        cGlobalSettings::instance().LoadData();
    }

    void Use(int scale)
    {
        QString& path = routines[scale];
        if (path.isEmpty())
            path = benchsupport::MakeLargeRoutine(dir.filePath(QStringLiteral("Large%1.vtr").arg(scale)), scale);
        ProgramState::current().TodayDate = Days::Today();
        cRoutine::instance().FileName = path;
    }
};

Setting& TheSetting()
{
    static Setting setting;
    return setting;
}

// Argument 0: the report type; 1: the routine's scale.
void BM_ReportWindowOpen(benchmark::State& state)
{
    TheSetting().Use(int(state.range(1)));
    for (auto _ : state) {
        std::optional<frmReport> window;
        window.emplace();
        window->pubReportType = qint32(state.range(0));
        window->resize(1000, 700);
        window->show();
        window->Load();
        window->ssReport->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    cWindow::instance().reset();
    cRoutine::instance().FileName.clear();
    RoutineLock::Release();
}
BENCHMARK(BM_ReportWindowOpen)
    ->ArgNames({"report", "scale"})
    ->ArgsProduct({{1, 2, 6}, {1, 4, 10}})
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

// A window needs an application object.
int main(int argc, char** argv)
{
    IsolatedProfile profile;
    QApplication app(argc, argv);
    StandInPorts ports;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
