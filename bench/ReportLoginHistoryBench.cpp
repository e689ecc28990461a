// The login history and the full question list written whole into a
// document, title block included, over a routine of 1,000 login days (each
// with its daily-review sessions on most days) and 300 questions (a third
// hung under goals, each with its answers), at 1x, 4x and 10x that size.
// Both must grow in proportion to their rows.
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

// Each scale writes its own file inside the caller's temporary directory, so that directory must
// outlive the use of the returned path. Values come from the loop counters and `today` alone,
// which keeps the inserted rows the same from one repetition to the next.
QString makeRoutine(const QTemporaryDir& dir, int scale, DayNumber today)
{
    const QString path = dir.filePath(QStringLiteral("History%1.vtr").arg(scale));
    CreateTemplateRoutine(path);
    const int days = 1000 * scale, goals = 50 * scale, questions = 300 * scale;
    db::Database d = db::Database::open(path);
    db::Transaction t(d);
    // Any row the template brings would add to the login days below; after this, LogInfo holds
    // exactly `days` rows.
    d.execute(QStringLiteral("DELETE FROM LogInfo"));
    // Oldest day first, ending with yesterday; today itself gets no login.
    for (int n = days; n >= 1; --n) {
        const DayNumber day = today - n;
        d.execute(QStringLiteral("INSERT INTO LogInfo (LoginDate) VALUES (?)"), {day});
        // A day stores two or three sessions, never none: n = 4 gives the sums 5, 6, 7 and keeps
        // all three, n = 5 gives 6, 7, 8 and drops session 3. Four days in a row add 9 rows.
        for (int session = 1; session <= 3; ++session) {
            if ((n + session) % 4 != 0)
                d.execute(QStringLiteral("INSERT INTO DRResults (SessionId, PerformDate, TimesPerformed) "
                                         "VALUES (?, ?, 1)"),
                          {session, day});
        }
    }
    for (int g = 1; g <= goals; ++g)
        d.execute(QStringLiteral("INSERT INTO Goals (Id, Title, Goal, ParentId, Status, ADatePreset, IsArchived) "
                                 "VALUES (?, 'Goal', 'Goal', 0, 1, 0, 0)"),
                  {g});
    // The remainders keep each parent within the goal ids 1 to `goals` inserted above. At scale 1,
    // question 9 hangs under goal 10 with ParentType 2 and priority 3, while question 10 has
    // parent and type 0.
    for (int n = 1; n <= questions; ++n)
        d.execute(QStringLiteral("INSERT INTO Enhancements (Enhancement, EnhancementType, Status, IsArchived, "
                                 "ParentId, ParentType, PriorityId, CreateDate, Answers) "
                                 "VALUES (?, 6, 1, 0, ?, ?, ?, ?, 'Every day.')"),
                  {QStringLiteral("Question %1").arg(n), n % 3 == 0 ? 1 + n % goals : 0, n % 3 == 0 ? 2 : 0,
                   1 + n % 7, today - n % 30});
    t.commit();
    return path;
}

// Members are initialised in the order of declaration, and each takes earlier ones in its
// constructor, so reordering them would pass on objects not yet built.
struct Reports {
    BenchPolicy policy;
    ReportDocument document;
    ReportComposer composer{document, policy.prefs};
    ReportSections sections{composer, policy};
    ReportBodies bodies{composer, sections, policy};
    ReportDrivers drivers{composer, bodies, policy};
};

void Run(benchmark::State& state, int reportType)
{
    // Declared before the reports so that it is destroyed after them, when the routine file is no
    // longer needed.
    QTemporaryDir dir;
    const auto buildDir = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
    ProgramState::current().StringsDBPath = QString::fromStdString((buildDir / "Vantrel2008.vtt").string());
    cTranslator::SetUserCopyPath(dir.filePath(QStringLiteral("no-user-copy.vtt")));
    Reports r;
    // A fixed date, given to the policy, the program state and the routine alike, keeps the result
    // independent of the day of the run.
    r.policy.today = Days::Make(2025, 3, 12);
    ProgramState::current().TodayDate = r.policy.today;
    r.policy.file = makeRoutine(dir, int(state.range(0)), r.policy.today);
    // The oldest login at 10x lies 10,000 days back, so this range takes in every login day at
    // each scale.
    r.policy.prefs.ReportSDate = r.policy.today - 20000;
    r.policy.prefs.ReportEDate = r.policy.today;
    for (auto _ : state) {
        r.drivers.Build(reportType);
        benchmark::DoNotOptimize(r.document.RowCount());
    }
    state.counters["rows"] = r.document.RowCount();
}

void BM_LoginHistory(benchmark::State& state) { Run(state, 12); }
void BM_QuestionList(benchmark::State& state) { Run(state, 9); }

// One iteration means one Build for each call of Run, so each of the five repetitions writes into
// a new document over a newly made routine.
BENCHMARK(BM_LoginHistory)
    ->Arg(1)
    ->Arg(4)
    ->Arg(10)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuestionList)
    ->Arg(1)
    ->Arg(4)
    ->Arg(10)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace
