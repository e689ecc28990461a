// Filling the search pane's results: a shown tree widget gets the root, the
// eight groups (expanded) and 5,000, 20,000 or 50,000 hits under them
// through its adapter, as the search pane fills it. The fill should grow
// with the hits, no faster.
#include "testsupport/StandInPorts.h"
#include "ui/TreeWidgetSink.h"
#include "ui/IconService.h"

#include <QApplication>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_FillSearchResults(benchmark::State& state)
{
    StandInPorts ports;
    const int hits = int(state.range(0));
    constexpr int kGroups = 8;
    QTreeWidget widget;
    widget.resize(300, 600);
    widget.show();
    QApplication::processEvents();
    auto sink = std::make_unique<TreeWidgetSink>(&widget, IconService::SmallTreeIcon);
    for (auto _ : state) {
        // As the pane does: the results shown go, then a new sink fills the tree.
        sink->RemoveAll();
        sink = std::make_unique<TreeWidgetSink>(&widget, IconService::SmallTreeIcon);
        sink->Add(QString(), {QStringLiteral("search"), QStringLiteral("Search Results"), QStringLiteral("search"), {}, true});
        for (int g = 0; g < kGroups; ++g) {
            const QString group = QStringLiteral("group%1").arg(g);
            sink->Add(QStringLiteral("search"), {group, QStringLiteral("Group %1").arg(g), QStringLiteral("goal"), {}, true});
            for (int h = g; h < hits; h += kGroups)
                sink->Add(group, {QStringLiteral("hit%1").arg(h), QStringLiteral("Hit number %1").arg(h),
                                 QStringLiteral("task"), {}, false});
        }
        QApplication::processEvents();
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_FillSearchResults)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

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
