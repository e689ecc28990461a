// Importing an edition-5 file shaped like the large routine of the opening
// benchmarks (bench/LargeRoutine.h): per scale, 500 branches of an
// objective and nine goals (5,000 goals), 4,000 tasks under the goals and
// 1,000 daily appointments begun ten days back, each with a question under
// its task, into a fresh routine; at 1x, 4x and 10x. Goal: linear.
#include "import/Edition5Import.h"
#include "import/Edition5Tables.h"
#include "platform/db/Database.h"
#include "services/DayNumber.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/StandInPorts.h"
#include "testsupport/TemplateRoutine.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString MakeMirror(const QString& path, int scale, DayNumber today)
{
    db::Database d = db::Database::create(path);
    for (const Edition5Table& t : Edition5Tables::All())
        d.appendTable(Edition5Tables::MirrorDef(t));
    Edition5Tables::AddIndexes(d);
    db::Transaction t(d);
    const int goals = 5000 * scale;
    const QStringList goalColumns{QStringLiteral("Id"),         QStringLiteral("ParentId"),    QStringLiteral("Status"),
                                  QStringLiteral("Goal"),       QStringLiteral("Title"),       QStringLiteral("CreateDate"),
                                  QStringLiteral("ADate"),      QStringLiteral("GoalSupport"), QStringLiteral("TaskSupport"),
                                  QStringLiteral("Notice"),     QStringLiteral("Image"),       QStringLiteral("Video"),
                                  QStringLiteral("Sound"),      QStringLiteral("Link"),        QStringLiteral("ExpandInGoalTree")};
    for (int g = 1; g <= goals; ++g) {
        const int parent = g % 10 == 1 ? 0 : g - g % 10 + 1;
        d.append(QStringLiteral("Goals"), goalColumns,
                 {g, parent, 1, QStringLiteral("Goal"), QStringLiteral("Goal %1").arg(g), today - 400, today + g % 300, 2, 1,
                  7, QString(""), QString(""), QString(""), QString(""), -1});
    }
    const QStringList taskColumns{QStringLiteral("Id"),   QStringLiteral("ParentId"),   QStringLiteral("ParentType"),
                                  QStringLiteral("Status"), QStringLiteral("Task"),     QStringLiteral("CreateDate"),
                                  QStringLiteral("ArchiveDate"), QStringLiteral("SDate"), QStringLiteral("ADate")};
    const QStringList questionColumns{QStringLiteral("Id"),         QStringLiteral("EnhancementType"),
                                      QStringLiteral("ParentId"),   QStringLiteral("ParentType"),
                                      QStringLiteral("Enhancement"), QStringLiteral("CreateDate"),
                                      QStringLiteral("ScheduleType"), QStringLiteral("Schedule"),
                                      QStringLiteral("AMReview"),   QStringLiteral("PMReview"),
                                      QStringLiteral("WeekendReview"), QStringLiteral("Image"),
                                      QStringLiteral("Video"),      QStringLiteral("Sound"), QStringLiteral("Link")};
    for (int e = 1; e <= 4000 * scale; ++e) {
        const int parent = 1 + e % goals;
        d.append(QStringLiteral("Tasks"), taskColumns,
                 {e, parent, 2, 1, QStringLiteral("Task"), today - 30, today - 30, today - 5, today + e % 100});
        d.append(QStringLiteral("Enhancements"), questionColumns,
                 {e, 6, e, 3, QStringLiteral("Why?"), today - 30, 4, QStringLiteral("01"), -1, 0, 0, QString(""),
                  QString(""), QString(""), QString("")});
    }
    const QStringList appointmentColumns{
        QStringLiteral("Id"),     QStringLiteral("ParentId"),    QStringLiteral("ParentType"), QStringLiteral("Status"),
        QStringLiteral("Appointment"), QStringLiteral("CreateDate"), QStringLiteral("SDate"),  QStringLiteral("ADate"),
        QStringLiteral("TimeId"), QStringLiteral("Hours"),       QStringLiteral("Minutes"),    QStringLiteral("ScheduleStyle"),
        QStringLiteral("DoEvery"), QStringLiteral("Schedule")};
    for (int a = 1; a <= 1000 * scale; ++a)
        d.append(QStringLiteral("AppointmentLog"), appointmentColumns,
                 {a, 1 + a % goals, 2, 1, QStringLiteral("Meeting"), today - 20, today - 10, today + 100, 37, 1, 0, 2, 1,
                  QString("")});
    t.commit();
    return path;
}

void BM_ImportEdition5File(benchmark::State& state)
{
    const int scale = int(state.range(0));
    QTemporaryDir dir;
    StandInPorts ports;
    ProgramStateGuard guard;
    ProgramState::current().StringsDBPath = CopyBuiltStrings(dir.filePath(QStringLiteral("strings.vtt")));
    cTranslator::SetUserCopyPath(dir.filePath(QStringLiteral("no-user-copy.vtt")));
    const DayNumber today = Days::Make(2008, 1, 31);
    ProgramState::current().TodayDate = today;
    const QString mirror = MakeMirror(dir.filePath(QStringLiteral("mirror.vtr")), scale, today);
    const QString empty = dir.filePath(QStringLiteral("empty.vtr"));
    CreateTemplateRoutine(empty);
    if (!QFile::exists(empty)) {
        state.SkipWithError("the routine could not be made");
        return;
    }
    ProgramState::current().TodayDate = today;
    const QString routine = dir.filePath(QStringLiteral("routine.vtr"));
    Edition5Options options;
    options.Journal = options.ScratchPad = false;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(routine);
        QFile::copy(empty, routine);
        state.ResumeTiming();
        Edition5Import(mirror, routine, options).Run();
    }
    {
        db::Database d = db::Database::open(routine);
        state.counters["items"] = d.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Goals) + (SELECT COUNT(*) FROM "
                                                          "Events) + (SELECT COUNT(*) FROM Enhancements)"))
                                      .toDouble();
        state.counters["occurrences"] = d.scalar(QStringLiteral("SELECT COUNT(*) FROM Occurrences")).toDouble();
    }
    state.SetItemsProcessed(state.iterations() * 10000 * scale);
}
BENCHMARK(BM_ImportEdition5File)
    ->Arg(1)
    ->Arg(4)
    ->Arg(10)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
