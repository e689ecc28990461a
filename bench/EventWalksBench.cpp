// A branch walk of a task (BranchStatus) over branches of 1x, 4x and 10x
// 100 supporting events, each with a question, in a routine that holds no
// other rows or 10,000 other events and questions. The walk's cost should
// follow the branch and not the routine: each level selects by the indexed
// parent link, and the walk holds its file from its first level to its end,
// so the loads and saves share one opening and the branch is written once.
#include "items/cEvent.h"
#include "platform/db/Database.h"
#include "schema/RoutineSchema.h"
#include "services/DayNumber.h"
#include "services/ProgramState.h"
#include "testsupport/StandInPorts.h"
#include "routine/EventBranch.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kTop = 1;

QString makeRoutine(const QTemporaryDir& dir, int branch, int others)
{
    const QString path = dir.filePath(QStringLiteral("bench.vtr"));
    db::Database d = db::Database::create(path);
    d.appendTable(RoutineSchema::Events().def);
    d.appendTable(RoutineSchema::Enhancements().def);
    for (const QString& table : {QStringLiteral("Events"), QStringLiteral("Enhancements")})
        for (const auto& index : RoutineSchema::IndexesOf(table))
            d.createIndex(index.table, index.columns);
    db::Transaction t(d);
    const QStringList eventColumns{QStringLiteral("EventStyle"), QStringLiteral("ParentId"),
                                   QStringLiteral("ParentType"), QStringLiteral("Status")};
    const QStringList questionColumns{QStringLiteral("EnhancementType"), QStringLiteral("ParentId"),
                                      QStringLiteral("ParentType"), QStringLiteral("Status")};
    d.append(QStringLiteral("Events"), eventColumns, {3, 0, 0, 1});
    // Half the branch directly under the top task, the other half one level down.
    for (int i = 0; i < branch; ++i) {
        const int parent = i < branch / 2 ? kTop : kTop + 1 + (i - branch / 2);
        const qint64 id = d.append(QStringLiteral("Events"), eventColumns, {3, parent, 3, 1});
        d.append(QStringLiteral("Enhancements"), questionColumns, {6, int(id), 3, 1});
    }
    for (int i = 0; i < others; ++i) {
        d.append(QStringLiteral("Events"), eventColumns, {3, 0, 0, 1});
        d.append(QStringLiteral("Enhancements"), questionColumns, {6, 0, 0, 1});
    }
    t.commit();
    return path;
}

void BM_BranchStatus(benchmark::State& state)
{
    QTemporaryDir dir;
    StandInPorts ports;
    ProgramStateGuard guard;
    ProgramState::current().TodayDate = Days::Make(2008, 1, 31);
    const QString path = makeRoutine(dir, 100 * int(state.range(0)), int(state.range(1)));
    cEvent top;
    top.SetDefaults();
    top.FileName = path;
    top.Id = kTop;
    top.Load();
    int status = 3;
    for (auto _ : state) {
        EventBranch(top).BranchStatus(status);
        status = status == 3 ? 4 : 3;
    }
    state.SetItemsProcessed(state.iterations() * 200 * state.range(0));
}
BENCHMARK(BM_BranchStatus)->ArgsProduct({{1, 4, 10}, {0, 10000}})->Unit(benchmark::kMillisecond);

} // namespace
