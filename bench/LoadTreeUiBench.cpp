// The success tree of a routine of 1,000, 4,000 and 10,000 goals, tasks and
// appointments, built into a QTreeWidget through its adapter, and into the
// in-memory node list to tell the builder's own cost from the widget's. The
// goals hang up to five levels deep, the tasks and appointments under goals,
// at the top and under each other.
#include "platform/db/Database.h"
#include "schema/RoutineSchema.h"
#include "services/ProgramState.h"
#include "testsupport/StandInPorts.h"
#include "tree/cTree.h"
#include "tree/TreeNodeList.h"
#include "ui/TreeWidgetSink.h"
#include "ui/IconService.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

const DayNumber kToday = Days::Make(2008, 1, 31);

// Four in ten items are goals (one in a hundred an objective), the rest
// tasks and appointments: one in ten at the top, six under goals, three
// under an earlier task or appointment. Every status and archive state
// occurs; half the nodes are stored expanded.
QString MakeRoutine(const QTemporaryDir& dir, int items)
{
    const QString path = dir.filePath(QStringLiteral("bench.vtr"));
    db::Database d = db::Database::create(path);
    for (const auto* table : {&RoutineSchema::Goals(), &RoutineSchema::Events(), &RoutineSchema::Enhancements()}) {
        d.appendTable(table->def);
        for (const RoutineSchema::RoutineIndex& index : RoutineSchema::IndexesOf(table->def.name()))
            d.createIndex(index.table, index.columns);
    }
    db::Transaction t(d);
    const int goals = items * 4 / 10, objectives = qMax(1, items / 100), events = items - goals;
    const QStringList goalColumns = {"ParentId", "Title",  "ADate",    "ADatePreset", "Status",
                                     "IsArchived", "ExpandInGoalTree", "ItemColor", "PriorityId"};
    for (int i = 1; i <= goals; ++i) {
        const int parent = i <= objectives ? 0 : 1 + (i - objectives - 1) / 3;
        d.append(QStringLiteral("Goals"), goalColumns,
                 {parent, QStringLiteral("Goal %1").arg(i), kToday - 30 + i % 60, i % 3 ? 17 : 0,
                  i % 7 == 0 ? 3 : (i % 11 == 0 ? 4 : 1), i % 13 == 0, i % 2 == 0, 0x00336699, i % 5});
    }
    const QStringList eventColumns = {"EventStyle", "ParentId",   "ParentType",       "Event",     "ADate",
                                      "ADatePreset", "IsRecurrence", "Status", "IsArchived", "ExpandInGoalTree",
                                      "ItemColor",  "PriorityId"};
    std::vector<short> styles(size_t(events) + 1, 3);
    for (int i = 1; i <= events; ++i) {
        const short style = i % 3 == 0 ? 4 : 3;
        styles[size_t(i)] = style;
        int parent = 0;
        short parentType = 0;
        if (i % 10 >= 1 && i % 10 <= 6) {
            parent = 1 + (i * 7919) % goals;
            parentType = 2;
        } else if (i % 10 >= 7 && i > 10) {
            parent = 1 + (i * 104729) % (i - 1);
            parentType = styles[size_t(parent)];
        }
        d.append(QStringLiteral("Events"), eventColumns,
                 {style, parent, parentType, QStringLiteral("Event %1\r\nwith a second line").arg(i), kToday - 20 + i % 40,
                  i % 4 ? 17 : 0, i % 9 == 0, i % 8 == 0 ? 3 : 1, i % 17 == 0, i % 2 == 1, 0x00112233, i % 4});
    }
    t.commit();
    return path;
}

struct Routine {
    explicit Routine(int items)
        : path(MakeRoutine(dir, items))
    {
        ProgramState::current().TodayDate = kToday;
    }
    QTemporaryDir dir;
    QString path;
};

void BM_LoadTreeIntoTreeWidget(benchmark::State& state)
{
    StandInPorts ports;
    Routine routine(int(state.range(0)));
    QTreeWidget widget;
    TreeWidgetSink sink(&widget, IconService::SmallTreeIcon);
    cTree tree;
    tree.TreeControl = &sink;
    tree.FileName = routine.path;
    for (auto _ : state)
        tree.LoadTree();
    state.counters["nodes"] = sink.NodeCount();
}
BENCHMARK(BM_LoadTreeIntoTreeWidget)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(7);

void BM_LoadTreeIntoNodeList(benchmark::State& state)
{
    StandInPorts ports;
    Routine routine(int(state.range(0)));
    TreeNodeList nodes;
    cTree tree;
    tree.TreeControl = &nodes;
    tree.FileName = routine.path;
    for (auto _ : state)
        tree.LoadTree();
    state.counters["nodes"] = nodes.NodeCount();
}
BENCHMARK(BM_LoadTreeIntoNodeList)->Arg(1000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(7);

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
