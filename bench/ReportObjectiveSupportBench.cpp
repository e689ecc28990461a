// The objective support report written whole into a document: title block,
// objectives and their support trees with every section, over a routine of
// 1,000 items (objectives, goals two levels deep, tasks under goals,
// appointments under tasks and questions under goals and tasks), at 1x, 4x
// and 10x that size. It must grow in proportion to the items.
#include "ReportBenchPolicy.h"

#include "platform/db/Database.h"
#include "reports/ReportBodies.h"
#include "reports/ReportDrivers.h"
#include "schema/RoutinePreferences.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

const StandInPorts g_ports;

using BenchPolicy = benchsupport::ReportBenchPolicy;

// Per `scale`: 50 objectives, 150 goals under them and 200 under those, 350
// tasks under the goals, 100 appointments under the tasks, 150 questions
// under goals and tasks; a fifth of everything completed, and every item
// listed (a new routine's switches show completed items).
QString makeRoutine(const QTemporaryDir& dir, int scale, DayNumber today)
{
    const QString path = dir.filePath(QStringLiteral("Support%1.vtr").arg(scale));
    CreateTemplateRoutine(path);
    const int objectives = 50 * scale, upper = 150 * scale, lower = 200 * scale;
    const int tasks = 350 * scale, appointments = 100 * scale, questions = 150 * scale;
    db::Database d = db::Database::open(path);
    db::Transaction t(d);
    for (int g = 1; g <= objectives + upper + lower; ++g) {
        const int parent = g <= objectives ? 0 : g <= objectives + upper ? 1 + g % objectives
                                                                       : objectives + 1 + g % upper;
        d.execute(QStringLiteral("INSERT INTO Goals (Id, Title, Goal, ParentId, Status, ADatePreset, ADate, "
                                 "IsArchived, ShowInReports, PriorityId, ItemColor, GoalSupport, EventSupport, "
                                 "Notice) VALUES (?, ?, ?, ?, ?, 17, ?, 0, -1, ?, 255, 2, 0, 14)"),
                  {g, QStringLiteral("Goal number %1").arg(g), QStringLiteral("What goal %1 is about").arg(g), parent,
                   g % 5 == 0 ? 3 : 1, today - 50 + g % 400, 1 + g % 5});
    }
    const int goals = objectives + upper + lower;
    for (int e = 1; e <= tasks + appointments; ++e) {
        const bool task = e <= tasks;
        d.execute(QStringLiteral("INSERT INTO Events (Id, Event, EventStyle, ParentId, ParentType, Status, "
                                 "ADatePreset, ADate, IsArchived, IsRecurrence, PriorityId, ItemColor) "
                                 "VALUES (?, ?, ?, ?, ?, ?, 17, ?, 0, 0, ?, 0)"),
                  {e, QStringLiteral("Event %1").arg(e), task ? 3 : 4, task ? 1 + e % goals : 1 + e % tasks,
                   task ? 2 : 3, e % 5 == 0 ? 3 : 1, today - 100 + e % 200, 1 + e % 7});
    }
    for (int n = 1; n <= questions; ++n) {
        const bool underGoal = n % 3 != 0;
        d.execute(QStringLiteral("INSERT INTO Enhancements (Enhancement, EnhancementType, Status, IsArchived, "
                                 "ParentId, ParentType, PriorityId, CreateDate) VALUES (?, 6, 1, 0, ?, ?, 1, ?)"),
                  {QStringLiteral("Question %1").arg(n), underGoal ? 1 + n % goals : 1 + n % tasks,
                   underGoal ? 2 : 3, today - n % 30});
    }
    t.commit();
    return path;
}

void BM_ObjectiveSupportReport(benchmark::State& state)
{
    QTemporaryDir dir;
    const auto buildDir = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    ProgramState::current().StringsDBPath = QString::fromStdString((buildDir / "Vantrel2008.vtt").string());
    cTranslator::SetUserCopyPath(dir.filePath(QStringLiteral("no-user-copy.vtt")));
    BenchPolicy policy;
    policy.today = Days::Make(2025, 3, 12);
    ProgramState::current().TodayDate = policy.today;
    policy.file = makeRoutine(dir, int(state.range(0)), policy.today);

    ReportDocument document;
    ReportComposer composer(document, policy.prefs);
    ReportSections sections(composer, policy);
    ReportBodies bodies(composer, sections, policy);
    ReportDrivers drivers(composer, bodies, policy);
    for (auto _ : state) {
        drivers.BuildObjectiveSupportReport();
        benchmark::DoNotOptimize(document.RowCount());
    }
    state.counters["rows"] = document.RowCount();
}
BENCHMARK(BM_ObjectiveSupportReport)
    ->Arg(1)
    ->Arg(4)
    ->Arg(10)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace
