// The recurrence statistics of an event: occurrences due by today, in all
// and by outcome, from the event's own file, deleted ones left out.

#include "EventTestSupport.h"

#include "engine/DueOccurrenceCounts.h"
#include "schema/RoutineSchema.h"

using eventtest::d;
using Occurrences::CountDue;
using Occurrences::DueOutcome;

namespace {

class OccurrenceCounts : public eventtest::EventRoutine {
protected:
    cEvent EventOf(const QString& path, int id)
    {
        cEvent e;
        e.SetDefaults();
        e.FileName = path;
        e.Id = id;
        return e;
    }
};

TEST_F(OccurrenceCounts, CountedByStatusUpToTodayWithoutDeletedOnes)
{
    const int ev = 4;
    const DayNumber before = d(2008, 1, 20), due = today.day(), after = d(2008, 2, 5);
    const QVariant yes = -1;
    // Due before today: one of each status, an exception, a next task
    // occurrence, and a deleted one of each status.
    for (int status : {1, 3, 4})
        InsertOccurrence(ev, before, before, {{"Status", status}});
    InsertOccurrence(ev, d(2008, 1, 19), before, {{"Status", 3}, {"IsException", yes}});
    InsertOccurrence(ev, d(2008, 1, 18), before, {{"Status", 1}, {"IsNextTaskOccurrence", yes}, {"IsDeleted", 0}});
    for (int status : {1, 3, 4})
        InsertOccurrence(ev, d(2008, 1, 17), before, {{"Status", status}, {"IsDeleted", yes}});
    // Due today: active, completed, and a deleted not-completed one.
    InsertOccurrence(ev, due, due, {{"Status", 1}});
    InsertOccurrence(ev, due, due, {{"Status", 3}});
    InsertOccurrence(ev, due, due, {{"Status", 4}, {"IsDeleted", yes}});
    // Moved past today, pending, or dated later: never counted.
    InsertOccurrence(ev, before, after, {{"Status", 1}, {"IsException", yes}});
    InsertOccurrence(ev, after, after, {{"Status", 1}, {"IsNextTaskOccurrence", yes}});
    for (int status : {3, 4})
        InsertOccurrence(ev, after, after, {{"Status", status}});
    // Another event's.
    InsertOccurrence(ev + 1, before, before, {{"Status", 3}});

    cEvent e = EventOf(file, ev);
    EXPECT_EQ(CountDue(e, DueOutcome::Any), 7);
    EXPECT_EQ(CountDue(e, DueOutcome::Completed), 3);
    EXPECT_EQ(CountDue(e, DueOutcome::NotCompleted), 1);
    EXPECT_EQ(CountDue(e, DueOutcome::PastDue), 3) << "the active one due today is past due here";

    cEvent none = EventOf(file, ev + 2);
    EXPECT_EQ(CountDue(none, DueOutcome::Any) + CountDue(none, DueOutcome::Completed)
                  + CountDue(none, DueOutcome::NotCompleted) + CountDue(none, DueOutcome::PastDue),
              0);
}

TEST_F(OccurrenceCounts, AnEventOfAnImportFileCountsNothing)
{
    // The routine has occurrences under the same event id; the import file
    // has no Occurrences table at all.
    InsertOccurrence(1, d(2008, 1, 2), d(2008, 1, 2), {{"Status", 3}});
    const QString importFile = tmp.file(QStringLiteral("Samples.vti"));
    {
        db::Database imp = db::Database::create(importFile);
        imp.appendTable(RoutineSchema::Events().def);
        imp.append(QStringLiteral("Events"), {QStringLiteral("EventStyle")}, {3});
    }
    cRoutine::instance().FileName = file;
    cEvent e = EventOf(importFile, 1);
    EXPECT_EQ(CountDue(e, DueOutcome::Any), 0);
    EXPECT_EQ(CountDue(e, DueOutcome::Completed), 0);
    EXPECT_EQ(CountDue(e, DueOutcome::NotCompleted), 0);
    EXPECT_EQ(CountDue(e, DueOutcome::PastDue), 0);
    cRoutine::instance().FileName.clear();
}

} // namespace
