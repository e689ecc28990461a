// The individual report of a performance-tracked recurring task, whose
// table grows with the task's occurrences: the event's section with its
// statistics block and one record row per occurrence come due. Runs on a
// routine of 1x, 4x and 10x a year of daily occurrences for each of 20
// events, with the routine's indexes; the report is of one of them.
#include "platform/db/Database.h"
#include "reports/ReportSections.h"
#include "schema/RoutinePreferences.h"
#include "schema/RoutineSchema.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/StandInPorts.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kEvents = 20;
const DayNumber kFirstDay = Days::Make(2000, 1, 1);

// Makes a file with just three tables, taken from the schema's own definitions. At 1x it holds 20
// × 365 = 7,300 occurrences, at 10x 73,000. The file name is the same for every size, so each call
// needs a directory of its own.
QString makeRoutine(const QTemporaryDir& dir, int days)
{
    const QString path = dir.filePath(QStringLiteral("bench.vtr"));
    db::Database d = db::Database::create(path);
    d.appendTable(RoutineSchema::Events().def);
    d.appendTable(RoutineSchema::Recurrences().def);
    d.appendTable(RoutineSchema::Occurrences().def);
    db::Transaction t(d);
    // Events are appended without an id, while the other two tables refer to them by `e`; the
    // links hold only if the new table numbers its rows from 1 in the order of appending.
    for (int e = 1; e <= kEvents; ++e) {
        d.append(QStringLiteral("Events"),
                 {QStringLiteral("EventStyle"), QStringLiteral("Event"), QStringLiteral("Status"),
                  QStringLiteral("IsRecurrence"), QStringLiteral("RecurrenceString")},
                 {3, QStringLiteral("Run"), 1, -1, QStringLiteral("Every day")});
        d.append(QStringLiteral("Recurrences"),
                 {QStringLiteral("EventId"), QStringLiteral("PerformanceTrack"), QStringLiteral("ContributionStyle"),
                  QStringLiteral("NumberStyle")},
                 {e, -1, 2, 1});
        // One occurrence a day in a cycle of three: i = 0 has status 1, no contribution made and
        // an actual value of 4.0; i = 1 and i = 2 have status 3, the contribution made and 5.0 and
        // 6.0, against a goal of 5.0.
        for (int i = 0; i < days; ++i)
            d.append(QStringLiteral("Occurrences"),
                     {QStringLiteral("EventId"), QStringLiteral("OccStyle"), QStringLiteral("OrigADate"),
                      QStringLiteral("ADate"), QStringLiteral("Status"), QStringLiteral("ContributionMade"),
                      QStringLiteral("IsDeleted"), QStringLiteral("ContributionGoal"),
                      QStringLiteral("ActualContribution")},
                     {e, 3, kFirstDay + i, kFirstDay + i, i % 3 ? 3 : 1, i % 3 ? -1 : 0, 0, 5.0, 4.0 + i % 3});
    }
    t.commit();
    // The indexes are created after the rows are committed, so the appends need not maintain them.
    for (const char* table : {"Events", "Recurrences", "Occurrences"})
        for (const RoutineSchema::RoutineIndex& index : RoutineSchema::IndexesOf(QString::fromLatin1(table)))
            d.createIndex(index.table, index.columns);
    return path;
}

// Today is read from the program state at each call and not kept here, so TodayDate must be set
// before a report is built. Terms and priority names stay empty, and Performance hands over no
// counts.
class BenchPolicy : public SectionPolicy {
public:
    QString FileName() const override { return file; }
    const RoutinePreferences& Preferences() const override { return prefs; }
    RoutineTerms Terms() const override { return {}; }
    DayNumber Today() const override { return ProgramState::current().TodayDate; }
    QString PriorityTerm(qint32) const override { return {}; }
    qint32 PriorityColor(qint32) const override { return 0; }
    std::optional<RoutineStatistics::PerformanceCounts> Performance(qint32) const override { return {}; }
    QString file;
    RoutinePreferences prefs;
};

// Everything before the loop is setup outside the measured time. The library may call this
// function several times while it settles on an iteration count, and each call makes its routine
// anew.
void BM_TrackedTaskReport(benchmark::State& state)
{
    QTemporaryDir dir;
    StandInPorts ports;
    const int days = 365 * int(state.range(0));
    BenchPolicy policy;
    policy.file = makeRoutine(dir, days);
    ProgramState::current().StringsDBPath = CopyBuiltStrings(dir.filePath(QStringLiteral("strings.vtt")));
    cTranslator::SetUserCopyPath(dir.filePath(QStringLiteral("none.vtt")));
    // The day after the last occurrence, so all of them have come due: at 1x they end on 30
    // December 2000 and today is the 31st.
    ProgramState::current().TodayDate = kFirstDay + days;
    ReportDocument document;
    ReportComposer composer(document, policy.prefs);
    ReportSections sections(composer, policy);
    for (auto _ : state) {
        // The loop runs many times over one document; without clearing, rows would pile up from
        // pass to pass and the row counter would no longer describe a single report.
        composer.ClearReport();
        // Event 10 of the 20, so the rows wanted lie among those of other events and have to be
        // picked out by event.
        sections.AddThisEvent(kEvents / 2, 0, true);
        benchmark::DoNotOptimize(document.RowCount());
    }
    state.counters["rows"] = double(document.RowCount());
}

} // namespace

BENCHMARK(BM_TrackedTaskReport)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);
