// Importing an edition-5 file shaped like the large routine of the opening
// benchmarks (bench/LargeRoutine.h): per scale, 500 branches of an
// objective and nine goals (5,000 goals), 4,000 tasks under the goals and
// 1,000 daily appointments begun ten days back, each task with a question,
// from a Jet 4 file written by the tests' Jet writer into a fresh routine:
// the file read into its mirror, then the run. At 1x, 4x and 10x. Goal:
// linear.
#include "import/edition5/Edition5Import.h"
#include "import/edition5/Edition5Mirror.h"
#include "platform/db/Database.h"
#include "services/DayNumber.h"
#include "services/ProgramState.h"
#include "services/UnsureAction.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/Edition5JetFile.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Adds the rows of four tables and writes them to disk in the last step, whose success is the
// result. All dates are counted from `today`, so the same day and scale give the same rows.
bool MakeJetFile(const QString& path, int scale, DayNumber today)
{
    Edition5JetFile file(JetWriter::Version::Jet4);
    const QString empty = QStringLiteral("");
    const int goals = 5000 * scale;
    for (int g = 1; g <= goals; ++g) {
        const int parent = g % 10 == 1 ? 0 : g - g % 10 + 1;
        file.add("Goals", {{"Id", g},
                           {"ParentId", parent},
                           {"Status", 1},
                           {"Goal", QStringLiteral("Goal")},
                           {"Title", QStringLiteral("Goal %1").arg(g)},
                           {"CreateDate", today - 400},
                           {"ADate", today + g % 300},
                           {"GoalSupport", 2},
                           {"TaskSupport", 1},
                           {"Notice", 7},
                           {"Image", empty},
                           {"Video", empty},
                           {"Sound", empty},
                           {"Link", empty},
                           {"ExpandInGoalTree", -1}});
    }
    // Task e goes under goal 1 + e % goals: task 1 under goal 2, task 4,000 under goal 4,001.
    // There are fewer tasks than goals at every scale, so the remainder does not wrap and no goal
    // gets two. The due dates spread over 100 days.
    for (int e = 1; e <= 4000 * scale; ++e) {
        file.add("Tasks", {{"Id", e},
                           {"ParentId", 1 + e % goals},
                           {"ParentType", 2},
                           {"Status", 1},
                           {"Task", QStringLiteral("Task")},
                           {"CreateDate", today - 30},
                           {"ArchiveDate", today - 30},
                           {"SDate", today - 5},
                           {"ADate", today + e % 100}});
        // The question takes its task's number both as its own Id and as its ParentId, which pairs
        // them one to one. ParentType is 3 for a task here, where the rows placed under goals have
        // 2.
        file.add("Enhancements", {{"Id", e},
                                  {"EnhancementType", 6},
                                  {"ParentId", e},
                                  {"ParentType", 3},
                                  {"Enhancement", QStringLiteral("Why?")},
                                  {"CreateDate", today - 30},
                                  {"ScheduleType", 4},
                                  {"Schedule", QStringLiteral("01")},
                                  {"AMReview", -1},
                                  {"PMReview", 0},
                                  {"WeekendReview", 0},
                                  {"Image", empty},
                                  {"Video", empty},
                                  {"Sound", empty},
                                  {"Link", empty}});
    }
    // At 1x these go under goals 2 to 1,001. Each runs from ten days before `today` to 100 days
    // after it, which is 111 days counting both ends, so the occurrences far outnumber the
    // appointments.
    for (int a = 1; a <= 1000 * scale; ++a)
        file.add("AppointmentLog", {{"Id", a},
                                    {"ParentId", 1 + a % goals},
                                    {"ParentType", 2},
                                    {"Status", 1},
                                    {"Appointment", QStringLiteral("Meeting")},
                                    {"CreateDate", today - 20},
                                    {"SDate", today - 10},
                                    {"ADate", today + 100},
                                    {"TimeId", 37},
                                    {"Hours", 1},
                                    {"Minutes", 0},
                                    {"ScheduleStyle", 2},
                                    {"DoEvery", 1},
                                    {"Schedule", empty}});
    return file.write(path);
}

// Makes the Jet file and an empty routine once, untimed, then imports into a fresh copy per
// iteration. A failed preparation skips the benchmark, so that no time is reported for an import
// without its input.
void BM_ImportEdition5File(benchmark::State& state)
{
    const int scale = int(state.range(0));
    QTemporaryDir dir;
    StandInPorts ports;
    ProgramStateGuard guard;
    ProgramState::current().StringsDBPath = CopyBuiltStrings(dir.filePath(QStringLiteral("strings.vtt")));
    cTranslator::SetUserCopyPath(dir.filePath(QStringLiteral("no-user-copy.vtt")));
    // A fixed day and not the real one, so that runs on different days import the same dates.
    const DayNumber today = Days::Make(2008, 1, 31);
    ProgramState::current().TodayDate = today;
    const QString jetFile = dir.filePath(QStringLiteral("Routine.rtn"));
    if (!MakeJetFile(jetFile, scale, today)) {
        state.SkipWithError("the edition-5 file could not be written");
        return;
    }
    const QString empty = dir.filePath(QStringLiteral("empty.vtr"));
    CreateTemplateRoutine(empty);
    // CreateTemplateRoutine's success is judged by whether the file is there.
    if (!QFile::exists(empty)) {
        state.SkipWithError("the routine could not be made");
        return;
    }
    // Set again so that the import runs on the fixed day, whatever making the template left in
    // ProgramState.
    ProgramState::current().TodayDate = today;
    const QString routine = dir.filePath(QStringLiteral("routine.vtr"));
    Edition5Options options;
    // MakeJetFile writes no rows for either.
    options.Journal = options.ScratchPad = false;
    for (auto _ : state) {
        state.PauseTiming();
        // QFile::copy does not overwrite, so without the removal a second iteration would import
        // into the routine already filled.
        QFile::remove(routine);
        QFile::copy(empty, routine);
        state.ResumeTiming();
        // Built inside the timed part, as reading the file belongs to the cost. It is a named
        // object because the import gets only its path: it has to live until Run has returned.
        const Edition5Mirror mirror(jetFile);
        UnsureAction ticket;
        Edition5Import(mirror.path(), routine, options).Run(ticket);
    }
    {
        // Reads the copy the last iteration filled. For comparison, the file at 1x holds 5,000
        // goals, 4,000 tasks, 1,000 appointments and 4,000 questions, 14,000 rows in all.
        db::Database d = db::Database::open(routine);
        state.counters["items"] = d.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Goals) + (SELECT COUNT(*) FROM "
                                                          "Events) + (SELECT COUNT(*) FROM Enhancements)"))
                                      .toDouble();
        state.counters["occurrences"] = d.scalar(QStringLiteral("SELECT COUNT(*) FROM Occurrences")).toDouble();
    }
    // The rate counts goals, tasks and appointments, 10,000 per scale, and leaves out the
    // questions, so it is lower than one based on the `items` counter.
    state.SetItemsProcessed(state.iterations() * 10000 * scale);
}
// One import per repetition, and every repetition runs the whole function again, with its own Jet
// file and template; only the aggregates of the five are shown. Growth in proportion to the scale
// shows as a steady items rate across 1, 4 and 10.
BENCHMARK(BM_ImportEdition5File)
    ->Arg(1)
    ->Arg(4)
    ->Arg(10)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
