// The stored occurrences of a window read with their events: which rows each
// kind of read takes and in what order, and that each row and its event
// arrive as their loads by Id would leave them.

#include "items/EngineFixture.h"

#include "engine/StoredOccurrences.h"
#include "items/ItemRef.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "testsupport/StatementLog.h"

#include <QRegularExpression>

#include <map>

namespace {

using namespace enginetest;
using Occurrences::StoredKind;
using Occurrences::StoredOccurrence;

// Each test stores events and occurrence rows in a routine file, opens that file again and
// collects what Occurrences::StoredIn or Occurrences::StoredForTaskList returns. Rows are
// recognised either by a name the test registered for their Id or by comparing their columns with
// objects loaded one at a time. The whole read is the reference for the narrower details, so it
// runs first and the others are paired with it by position. Dates are offsets from t, which keeps
// each window and its edges readable as small numbers.
const DayNumber t = kToday;

// Every mapped column of two rows, compared by the row map's own getters.
template <class Row>
void ExpectSameColumns(const Row& read, const Row& loaded)
{
    // The file name is not among the mapped columns: a test below passes an object without one and
    // still expects equality. Callers that care about FileName compare it themselves.
    EXPECT_EQ(read.Id, loaded.Id);
    // The list comes from the row map, so a column added there is compared without a change here.
    // EXPECT keeps going after a mismatch, and the column name tells which ones differ.
    for (const auto& column : Row::Columns().columns())
        EXPECT_EQ(column.get(read), column.get(loaded)) << column.column.toStdString();
}

// Adds two things to the engine fixture: a direct write to one column of a stored row, and a table
// from occurrence Id to a name chosen by the test, so that expected lists read as words and not as
// Ids.
class StoredOccurrencesTest : public EngineRoutine {
protected:
    // Sets one column past the item classes. The column name is put into the statement text
    // because SQL cannot bind a name; the value and the Id are bound.
    void SetRow(int id, const QString& column, const QVariant& value)
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Occurrences SET %1 = ? WHERE Id = ?").arg(column), {value, id});
    }

    // The rows a read answers, by the names the test gave them.
    std::vector<std::string> Names(const std::vector<StoredOccurrence>& rows) const
    {
        std::vector<std::string> names;
        // Keeps the order of the read, which the tests compare too. A row nobody named becomes
        // "?", so an unexpected row shows up as a difference in the lists and not as an exception
        // from at().
        for (const StoredOccurrence& row : rows)
            names.push_back(m_names.count(row.Occurrence.Id) ? m_names.at(row.Occurrence.Id) : "?");
        return names;
    }

    // Hands the Id back so that the call can wrap AddRow and still yield the Id for a later
    // SetRow.
    int Named(const std::string& name, int id)
    {
        m_names[id] = name;
        return id;
    }

private:
    // Keyed by occurrence Id. Names is const, so it looks up with count and at; operator[] would
    // insert.
    std::map<int, std::string> m_names;
};

// Both ends of the window belong to it: rows on t-3 and t+3 are taken, rows on t-4 and t+4 are
// not.
TEST_F(StoredOccurrencesTest, AWindowTakesTheRowsOfItsKindDatedInItInIdOrder)
{
    const int task = AddEvent(ItemTypeCode::Task, QStringLiteral("Run"));
    const int appointment = AddEvent(ItemTypeCode::Appointment, QStringLiteral("Dentist"));
    // No event is stored under this Id, so a row pointing at it has nothing to join. It must still
    // be returned.
    const int gone = 9999;
    const DayNumber first = t - 3, last = t + 3;

    // The rows are added out of date order on purpose. "appointment last" on t+3 gets a lower Id
    // than "appointment first" on t-3, so a read sorted by date would fail the expected lists.
    Named("appointment after", AddRow(appointment, active(last + 1)));
    Named("appointment last", AddRow(appointment, active(last)));
    Named("task first", AddRow(task, active(first), ItemTypeCode::Task));
    Named("appointment before", AddRow(appointment, active(first - 1)));
    Named("appointment first", AddRow(appointment, completed(first)));
    // Dated in the middle of the window, yet in no expected list: a deleted row is left out
    // whatever its date.
    Named("deleted", AddRow(appointment, tombstone(t)));
    // The pair shows which date counts. This row went from t-13 to t and is taken; the next went
    // from t to t+13 and is not, so the window looks at the date a row was moved to.
    Named("moved in", AddRow(appointment, moved(first - 10, t)));
    Named("moved out", AddRow(appointment, moved(t, last + 10)));
    // Expected among the appointments, so the kind is read from the row itself; there is no event
    // to ask.
    Named("event gone", AddRow(gone, active(t)));
    // Pending on t+10. StoredIn keeps strictly to its window; only the task list read reaches
    // further for pending rows.
    Named("task pending ahead", AddRow(task, pending(last + 7), ItemTypeCode::Task));

    struct Case {
        const char* name;
        StoredKind kind;
        std::vector<std::string> expected;
    };
    // For Both the two kinds are merged by Id, not listed one after the other: "task first" stands
    // between two appointments.
    const Case cases[] = {
        {"appointments", StoredKind::Appointments,
         {"appointment last", "appointment first", "moved in", "event gone"}},
        {"tasks", StoredKind::Tasks, {"task first"}},
        {"both", StoredKind::Both, {"appointment last", "task first", "appointment first", "moved in", "event gone"}},
    };
    db::Database routine = db::Database::open(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Names(Occurrences::StoredIn(routine, first, last, c.kind).ReadAll()), c.expected);
    }

    // A window of one day.
    EXPECT_EQ(Names(Occurrences::StoredIn(routine, t, t, StoredKind::Both).ReadAll()),
              (std::vector<std::string>{"moved in", "event gone"}));
}

// Reads the same window at three levels of detail and holds the two narrower ones against the
// whole rows, column by column, for exactly the columns each promises.
TEST_F(StoredOccurrencesTest, TheDatesAndLinksAreThoseOfTheWholeRows)
{
    // No goal with this Id is stored. Only the link in the event's own columns is read, so none is
    // needed.
    const int goalId = 77;
    const int task = AddEvent(ItemTypeCode::Task, QStringLiteral("Run"));
    const int appointment = AddEvent(ItemTypeCode::Appointment, QStringLiteral("Dentist"));
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Events SET ParentId = ?, ParentType = ? WHERE Id = ?"),
                   {goalId, int(ItemTypeCode::Goal), task});
    }
    // Added first, so it has the lowest Id and stands at index 0 in each of the reads below.
    AddRow(task, completed(t - 1), ItemTypeCode::Task);
    AddRow(appointment, notCompleted(t));
    AddRow(4242, active(t + 1));
    // Lies outside the window on t+9, which is why three rows are expected and not four.
    AddRow(task, active(t + 9), ItemTypeCode::Task);

    db::Database routine = db::Database::open(file);
    // Without a detail argument the read returns whole rows.
    const auto whole = Occurrences::StoredIn(routine, t - 3, t + 3, StoredKind::Both).ReadAll();
    const auto lean =
        Occurrences::StoredIn(routine, t - 3, t + 3, StoredKind::Both, Occurrences::StoredDetail::DatesAndLinks)
            .ReadAll();
    ASSERT_EQ(whole.size(), 3u);
    // A fatal check, since the loop indexes both vectors by the size of the first.
    ASSERT_EQ(lean.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i) {
        SCOPED_TRACE(i);
        const StoredOccurrence& w = whole[i];
        const StoredOccurrence& l = lean[i];
        // Pairing by index works only while both reads keep the same order; a mismatch here
        // explains the ones that follow it.
        EXPECT_EQ(l.Occurrence.Id, w.Occurrence.Id);
        EXPECT_EQ(l.Occurrence.EventId, w.Occurrence.EventId);
        EXPECT_EQ(l.Occurrence.ADate, w.Occurrence.ADate);
        EXPECT_EQ(l.Occurrence.Status, w.Occurrence.Status);
        EXPECT_EQ(l.EventFound, w.EventFound);
        EXPECT_EQ(l.Event.Id, w.Event.Id);
        EXPECT_EQ(l.Event.ParentId, w.Event.ParentId);
        EXPECT_EQ(l.Event.ParentType, w.Event.ParentType);
        EXPECT_EQ(l.Event.FileName, w.Event.FileName);
    }
    // The loop shows only that the two reads agree. This pins a real value, so a link lost in both
    // would still be noticed.
    EXPECT_EQ(lean[0].Event.ParentId, goalId);

    // What a list shows of each row, as the whole row has it.
    const auto listed =
        Occurrences::StoredIn(routine, t - 3, t + 3, StoredKind::Both, Occurrences::StoredDetail::Listed).ReadAll();
    ASSERT_EQ(listed.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i) {
        SCOPED_TRACE(i);
        const StoredOccurrence& w = whole[i];
        // EventId and Status are not compared at this level, so a caller should not take from this
        // test that a listed row carries them.
        const StoredOccurrence& l = listed[i];
        EXPECT_EQ(l.Occurrence.Id, w.Occurrence.Id);
        EXPECT_EQ(l.Occurrence.Contents, w.Occurrence.Contents);
        EXPECT_EQ(l.Occurrence.ADate, w.Occurrence.ADate);
        EXPECT_EQ(l.Occurrence.ExportedToPalm, w.Occurrence.ExportedToPalm);
        EXPECT_EQ(l.Occurrence.ExportedToOutlook, w.Occurrence.ExportedToOutlook);
        EXPECT_EQ(l.Occurrence.ExportedToAct, w.Occurrence.ExportedToAct);
        EXPECT_EQ(l.Occurrence.FileName, w.Occurrence.FileName);
        EXPECT_EQ(l.EventFound, w.EventFound);
        EXPECT_EQ(l.Event.Id, w.Event.Id);
        EXPECT_EQ(l.Event.ParentId, w.Event.ParentId);
        EXPECT_EQ(l.Event.ParentType, w.Event.ParentType);
    }
}

// Covers two rows on one day, one with its event and one without, first read whole and then at the
// Shown level.
TEST_F(StoredOccurrencesTest, EachRowAndItsEventAreWhatTheirLoadsGive)
{
    // The event is Completed while its occurrence is NotCompleted, so a Status taken from the
    // wrong table of the join would be seen.
    const int appointment = AddEvent(ItemTypeCode::Appointment, QStringLiteral("Dentist"), false,
                                     ItemStatus::Completed, 3, 0x00112233);
    const int id = AddRow(appointment, exceptionOn(t - 1, t, ItemStatus::NotCompleted));
    // Columns the builder leaves Null or at their defaults.
    SetRow(id, QStringLiteral("STime"), 40);
    SetRow(id, QStringLiteral("Duration"), 90);
    // True is stored as -1 here, and the last checks of the test expect it to read back as true.
    SetRow(id, QStringLiteral("PerformanceTrack"), -1);
    SetRow(id, QStringLiteral("ContributionGoal"), 2.5);
    SetRow(id, QStringLiteral("ItemColor"), 0x00445566);
    // Added second, so it has the higher Id and is rows[1] below.
    const int orphan = AddRow(4242, active(t));
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Events SET ParentId = 77, ParentType = ? WHERE Id = ?"),
                   {int(ItemTypeCode::Goal), appointment});
    }

    db::Database routine = db::Database::open(file);
    const std::vector<StoredOccurrence> rows = Occurrences::StoredIn(routine, t, t, StoredKind::Appointments).ReadAll();
    // The blocks below index rows 0 and 1 directly, so a wrong count has to stop the test here.
    ASSERT_EQ(rows.size(), 2u);

    {
        SCOPED_TRACE("a row with its event");
        EXPECT_TRUE(rows[0].EventFound);
        // LoadItem fetches the single row by Id, a separate path from the window read, which makes
        // it a fair reference.
        ExpectSameColumns(rows[0].Occurrence, LoadItem<cOccurrence>(file, id));
        ExpectSameColumns(rows[0].Event, LoadItem<cEvent>(ItemRef{file, ItemTypeCode::Appointment, appointment}));
        // The equality on the next line would also hold for two empty names, so this rules that
        // out first.
        EXPECT_FALSE(rows[0].Occurrence.FileName.isEmpty());
        EXPECT_EQ(rows[0].Event.FileName, rows[0].Occurrence.FileName);
    }
    {
        SCOPED_TRACE("a row whose event is gone");
        EXPECT_FALSE(rows[1].EventFound);
        ExpectSameColumns(rows[1].Occurrence, LoadItem<cOccurrence>(file, orphan));
        // A row without its event carries a default event whose Id is -1. The Id is set by hand
        // after SetDefaults because it is part of what is expected.
        cEvent defaults;
        defaults.SetDefaults();
        defaults.Id = -1;
        ExpectSameColumns(rows[1].Event, defaults);
    }

    // The views' read: of each occurrence what a view shows, of its event
    // only where it stands; every other column at its defaults (the
    // fixture's contribution goal among them).
    const std::vector<StoredOccurrence> shown =
        Occurrences::StoredIn(routine, t, t, StoredKind::Appointments, Occurrences::StoredDetail::Shown).ReadAll();
    ASSERT_EQ(shown.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const cOccurrence& whole = rows[i].Occurrence;
        // Starting from defaults and copying only nine members makes the check work both ways: a
        // promised column that is missing fails, and so does one read beyond the promise, such as
        // the 2.5 in ContributionGoal.
        cOccurrence seen;
        seen.SetDefaults();
        seen.Id = whole.Id;
        seen.Contents = whole.Contents;
        seen.ADate = whole.ADate;
        seen.STime = whole.STime;
        seen.Duration = whole.Duration;
        seen.Status = whole.Status;
        seen.IsException = whole.IsException;
        seen.PerformanceTrack = whole.PerformanceTrack;
        seen.ItemColor = whole.ItemColor;
        ExpectSameColumns(shown[i].Occurrence, seen);
        EXPECT_EQ(shown[i].Occurrence.FileName, rows[i].Occurrence.FileName);
        EXPECT_EQ(shown[i].EventFound, rows[i].EventFound);
        // The same method for the event: Id, ParentId and ParentType are carried over and the rest
        // stays default. For the second row the Id copied is the -1 of a missing event.
        cEvent links;
        links.SetDefaults();
        links.Id = rows[i].Event.Id;
        links.ParentId = rows[i].Event.ParentId;
        links.ParentType = rows[i].Event.ParentType;
        ExpectSameColumns(shown[i].Event, links);
        EXPECT_EQ(shown[i].Event.FileName, rows[i].Event.FileName);
    }
    // Fixed values for the first row, since the comparison above would also pass if both reads had
    // lost the same column.
    EXPECT_EQ(shown[0].Event.ParentId, 77);
    EXPECT_EQ(shown[0].Occurrence.STime, rows[0].Occurrence.STime);
    EXPECT_EQ(shown[0].Occurrence.Duration, 90);
    EXPECT_TRUE(shown[0].Occurrence.IsException);
    EXPECT_TRUE(shown[0].Occurrence.PerformanceTrack);
    EXPECT_EQ(shown[0].Occurrence.ItemColor, 0x00445566);
}

// Checks the order by priority and then by date, and how pending rows join a window they are not
// dated in.
TEST_F(StoredOccurrencesTest, TheTaskListTakesThePendingRowsBeyondItsWindowInItsOrder)
{
    const int task = AddEvent(ItemTypeCode::Task, QStringLiteral("Run"));
    const int appointment = AddEvent(ItemTypeCode::Appointment, QStringLiteral("Dentist"));
    // Has the lowest Id and an early date but is expected last, because its PriorityId becomes 9
    // while the other rows have 5.
    const int low = Named("priority 9 on t+1", AddRow(task, active(t + 1), ItemTypeCode::Task));
    Named("pending t+20", AddRow(task, pending(t + 20), ItemTypeCode::Task));
    Named("pending overdue t-5", AddRow(task, pending(t - 5), ItemTypeCode::Task));
    Named("on t+2", AddRow(task, active(t + 2), ItemTypeCode::Task));
    Named("on t+1", AddRow(task, active(t + 1), ItemTypeCode::Task));
    Named("on t", AddRow(task, active(t), ItemTypeCode::Task));
    // Active on t+4, one day past the widest window. It is not pending, so nothing brings it in.
    Named("after the week", AddRow(task, active(t + 4), ItemTypeCode::Task));
    Named("appointment", AddRow(appointment, active(t + 1)));
    // Dated t+1, which lies in two of the windows, and expected in neither.
    Named("deleted", AddRow(task, {t + 1, t + 1, ItemStatus::Active, true, false, true}, ItemTypeCode::Task));
    // The builder leaves the start date Null, which no window allows.
    {
        db::Database db = db::Database::open(file);
        // Has no WHERE, so it covers every row: a start date 30 days back lies before each window,
        // and one shared priority leaves the date to decide the order.
        db.execute(QStringLiteral("UPDATE Occurrences SET SDate = ?, PriorityId = 5"), {t - 30});
    }
    // Must follow the update of all rows, which would set this priority back to 5.
    SetRow(low, QStringLiteral("PriorityId"), 9);

    db::Database routine = db::Database::open(file);
    struct Case {
        const char* name;
        DayNumber first, last;
        std::vector<std::string> expected;
    };
    // "pending t+20" is in all three lists. The overdue row of t-5 appears only where the window
    // holds today, so the window of t+1 alone leaves it out. In the window of today alone "on t"
    // gives way to the pending rows of the same task, while the week still lists it.
    const Case cases[] = {
        {"the week holding today", t - 3, t + 3,
         {"pending overdue t-5", "on t", "on t+1", "on t+2", "pending t+20", "priority 9 on t+1"}},
        {"the day after today", t + 1, t + 1, {"on t+1", "pending t+20", "priority 9 on t+1"}},
        {"today: the pending rows speak for the task", t, t, {"pending overdue t-5", "pending t+20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Names(Occurrences::StoredForTaskList(routine, c.first, c.last, t).ReadAll()), c.expected);
    }

    // Each branch of the read is found through an index: no part of it walks
    // the whole table or a whole index.
    const QStringList statements =
        StatementsRun(routine, [&] { Occurrences::StoredForTaskList(routine, t - 3, t + 3, t).ReadAll(); });
    const QStringList reads = statements.filter(QStringLiteral("FROM Occurrences"));
    // The plan is taken of the first statement only, so a read split in two would leave part of it
    // unchecked. Zero matches would make front() invalid.
    ASSERT_EQ(reads.size(), 1) << statements.join(QLatin1Char('\n')).toStdString();
    QStringList plan;
    // Column 3 of SQLite's plan output is the text of the step; the first three columns are
    // numbers.
    for (db::Query q(routine, QStringLiteral("EXPLAIN QUERY PLAN ") + reads.front()); q.next();)
        plan << q.text(3);
    // SQLite begins a step with SCAN when it walks a table or index from end to end, and with
    // SEARCH when it goes through an index to a range. The anchor keeps the word from matching
    // further along in a line.
    EXPECT_TRUE(plan.filter(QRegularExpression(QStringLiteral("^SCAN"))).isEmpty())
        << plan.join(QLatin1Char('\n')).toStdString();
}

} // namespace
