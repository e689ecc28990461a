// The list view window on the large routine (LargeRoutine.h) at 1x, 4x and
// 10x: the all-items listing and the past-due listing built in a shown
// window, headless, as a refresh builds them (the sort table emptied, the
// builders run, the rows read back into the list) and drawn. It should grow
// in proportion to the items.
#include "LargeRoutine.h"

#include "listview/frmListView.h"
#include "listview/ui/ListViewList.h"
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

    // The routine of a scale, the routine the window lists.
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

// Argument 0: the routine's scale; 1: the listing (1 all items, 9 past due).
void BM_ListViewWindowBuild(benchmark::State& state)
{
    TheSetting().Use(int(state.range(0)));
    int entries = 0;
    {
        frmListView window;
        window.pubCurView = int(state.range(1));
        window.resize(1000, 700);
        window.show();
        QApplication::processEvents();
        for (auto _ : state) {
            window.BuildListView(frmListView::EmptyPastDue::Quiet);
            window.ctListView->viewport()->repaint();
            QApplication::processEvents();
        }
        entries = window.ctListView->EntryCount();
    }
    state.counters["entries"] = entries;
    cWindow::instance().reset();
    cRoutine::instance().FileName.clear();
    RoutineLock::Release();
}
BENCHMARK(BM_ListViewWindowBuild)
    ->ArgNames({"scale", "listing"})
    ->ArgsProduct({{1, 4, 10}, {1, 9}})
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Opening the window, as the View menu does, to its first drawn screen: the
// window made, shown, the all-items listing built and the list painted.
// Argument: the routine's scale. Should stay under 100 ms at 1x.
void BM_ListViewWindowOpen(benchmark::State& state)
{
    TheSetting().Use(int(state.range(0)));
    int entries = 0;
    for (auto _ : state) {
        std::optional<frmListView> window;
        window.emplace();
        window->pubCurView = frmListView::AllItems;
        window->resize(1000, 700);
        window->show();
        window->BuildListView(frmListView::EmptyPastDue::Quiet);
        window->ctListView->viewport()->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        entries = window->ctListView->EntryCount();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["entries"] = entries;
    cWindow::instance().reset();
    cRoutine::instance().FileName.clear();
    RoutineLock::Release();
}
BENCHMARK(BM_ListViewWindowOpen)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(4)
    ->Arg(10)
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
