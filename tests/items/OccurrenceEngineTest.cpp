// The occurrence engine on small routines, today a Wednesday: the initial
// occurrences of each kind of event, the rows a change leaves and adds, the
// next task occurrence's chain, the export links a stored date takes over,
// archiving and removing, and a row the file refuses.

#include "EngineFixture.h"

#include "engine/Occurrences.h"
#include "engine/RecurrenceRange.h"
#include "items/RecurrenceEditorPort.h"
#include "items/cExportLink.h"
#include "items/cOccurrence.h"
#include "platform/db/Recordset.h"
#include "testsupport/TriggersRun.h"

#include <functional>
#include <set>

using namespace enginetest;

namespace {

// Runs the occurrence engine on a routine file and compares the rows it leaves with lists of
// expected ones. A test usually stores an event, makes a recurrence for its Id and lets the engine
// act, either through a function handed to the recurrence's own store or by a direct call, then
// reads the rows back. Where rows must stand beforehand, the recurrence is stored alone and the
// occurrences are added by hand before the engine runs. Dates are mostly offsets from today, since
// today divides what is stored from what is still predicted.
const DayNumber t = kToday;

// Compares the dates the pattern gave, not the dates the occurrences were moved to, so two rows
// due on one day still pass. insert reports false in second when the date is already in the set.
// An empty list passes.
bool eachPatternDateOnce(const std::vector<Occ>& rows)
{
    std::set<DayNumber> dates;
    for (const Occ& o : rows) {
        if (!dates.insert(o.orig).second)
            return false;
    }
    return true;
}

TEST_F(EngineRoutine, InitialOccurrencesByKindOfEvent)
{
    struct Case {
        const char* name;
        short style;
        bool archived;
        DayNumber start;
        std::vector<Occ> expected;
    };
    // An appointment gets a row for each date up to today, so t - 7 to t makes eight. A task gets
    // only its first date, however long past, as the pending one. An archived task is filled up to
    // today like an appointment.
    const Case cases[] = {
        {"daily appointment begun a week ago: eight rows up to today", ItemTypeCode::Appointment, false, t - 7,
         dailyActive(t - 7, t)},
        {"appointment beginning after today: none", ItemTypeCode::Appointment, false, t + 1, {}},
        {"daily appointment beginning today: today's row", ItemTypeCode::Appointment, false, t, {active(t)}},
        {"task begun months ago: one pending row on its first date", ItemTypeCode::Task, false, d(2024, 11, 4),
         {pending(d(2024, 11, 4))}},
        {"archived task: every date up to today", ItemTypeCode::Task, true, t - 3, dailyActive(t - 3, t)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int event = AddEvent(c.style, QStringLiteral("Swim"), c.archived);
        cRecurrence r = Daily(event, c.style, c.start);
        // The store is handed the engine function to run, so the row and its occurrences come from
        // this one call. It also fills in r.Id, which is checked next.
        r.AddToDatabase(Occurrences::Initialize);
        EXPECT_GT(r.Id, 0);
        EXPECT_EQ(Rows(event), c.expected);
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(EngineRoutine, ImportFileKeepsTheRecurrenceAloneWithoutAMessage)
{
    // An import file has no occurrence table.
    {
        db::Database db = db::Database::open(file);
        // Dropped before the first store, so that each engine function below meets a file without
        // the table.
        db.execute(QStringLiteral("DROP TABLE Occurrences"));
    }
    const int event = AddEvent(ItemTypeCode::Appointment);
    cRecurrence r = Daily(event, ItemTypeCode::Appointment, t - 7);
    r.AddToDatabase(Occurrences::Initialize);
    ASSERT_GT(r.Id, 0);
    r.Pattern.SDate = t - 3;
    r.Update(Occurrences::RebuildAfterChange);
    Occurrences::Archive(r);
    Occurrences::Unarchive(r);
    {
        db::Database db = db::Database::open(file);
        // The new start date in the row shows that the change was stored although there were no
        // occurrences to rebuild.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT SDate FROM Recurrences WHERE Id = ?"), {r.Id}).toInt(), t - 3);
    }
    r.Delete(Occurrences::RemoveAll);
    {
        db::Database db = db::Database::open(file);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Recurrences")).toInt(), 0);
    }
    EXPECT_EQ(messages.count(), 0);
}

// The row and the occurrences that follow from it are one opening of the
// file, so they are committed together: a follow-up run after the store had
// let go of the file would be a second commit, and a crash between the two
// would leave the row without its occurrences.
TEST_F(EngineRoutine, EachStoreRunsTheEngineInItsOwnOpening)
{
    const int event = AddEvent(ItemTypeCode::Appointment);
    cRecurrence r = Daily(event, ItemTypeCode::Appointment, t - 7);
    struct Case {
        const char* name;
        std::function<void()> store;
        size_t rowsAfter;
    };
    // The cases share r and depend on their order: the change and the removal need the row that
    // the first case added. From t - 7 to today there are eight daily dates, and four when every
    // second day counts: t - 7, t - 5, t - 3 and t - 1.
    const Case cases[] = {
        {"added with its first occurrences", [&] { r.AddToDatabase(Occurrences::Initialize); }, 8},
        {"changed and rebuilt",
         [&] {
             r.Pattern.Every = 2;
             r.Update(Occurrences::RebuildAfterChange);
         },
         4},
        {"removed with every occurrence", [&] { r.Delete(Occurrences::RemoveAll); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = db::Database::openingsOf(file);
        c.store();
        // Compared before Rows reads the file, so that the reading cannot add to the count.
        EXPECT_EQ(db::Database::openingsOf(file) - before, 1);
        EXPECT_EQ(Rows(event).size(), c.rowsAfter);
    }
    EXPECT_EQ(messages.count(), 0);
}

// Every column of one row of each builder.
TEST_F(EngineRoutine, BuiltRowsCarryTheEventTheRecurrenceAndTheMarks)
{
    // The two events differ in name, priority and colour, so a value taken from the wrong one
    // would show in the row.
    const int appointment = AddEvent(ItemTypeCode::Appointment, QStringLiteral("Swim"), false, 1, 7, 0x00336699);
    const int task = AddEvent(ItemTypeCode::Task, QStringLiteral("Read"), false, 1, 9, 0x00112233);
    // Types 1, 2 and 3 end up as the Palm, Outlook and Act marks in the rows below. The
    // appointment has two links on one date, so both marks must be set on a single row.
    AddLink(appointment, t, 1);
    AddLink(appointment, t, 2);
    AddLink(task, t + 5, 3);

    cRecurrence a = Daily(appointment, ItemTypeCode::Appointment, t - 1);
    a.ContributionQuestion = QStringLiteral("How far?");
    a.ContributionGoal = 2.5f;
    a.AddToDatabase(Occurrences::Initialize);
    // The task starts five days ahead, and its pending row is stored all the same. This lets the
    // dates that follow the pattern be told from those that follow today.
    cRecurrence k = Daily(task, ItemTypeCode::Task, t + 5);
    k.STime = 97;
    k.Duration = 30;
    k.AddToDatabase(Occurrences::Initialize);

    auto row = [&](int event, DayNumber date) {
        QStringList cells;
        db::Database db = db::Database::open(file);
        db::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT * FROM Occurrences WHERE EventId = ? AND OrigADate = ?"), {event, date});
        EXPECT_EQ(rs.RecordCount(), 1);
        // Takes the columns as the table has them, so a column added to Occurrences changes the
        // text and has to be added to the expected strings. Id is left out because the file
        // assigns it.
        for (const QString& f : rs.fieldNames()) {
            if (f != QLatin1String("Id"))
                cells << f + QLatin1Char('=') + rs.text(f);
        }
        return cells.join(QLatin1Char(' '));
    };
    const QString T = QString::number(t);
    const QString F = QString::number(t + 5);
    EXPECT_EQ(row(appointment, t),
              QStringLiteral("IsException=0 IsDeleted=0 IsNextTaskOccurrence=0 EventId=%1 OccStyle=4 Event=Swim "
                             "CreateDate=%2 OrigADate=%2 ADate=%2 SDate=%2 IsSDate=0 ArchiveDate=%2 STime=37 "
                             "Duration=45 Status=1 PerformanceTrack=0 ContributionMade=0 ContributionQuestion=How far? "
                             "ContributionGoal=2.5 ActualContribution=0 ItemColor=%3 PriorityId=7 ExportedToAct=0 "
                             "ExportedToOutlook=-1 ExportedToPalm=-1")
                  .arg(appointment)
                  .arg(T)
                  .arg(0x00336699));
    // OrigADate, ADate and SDate carry the pattern's date, t + 5, while CreateDate and ArchiveDate
    // carry today. The time and the duration are the ones set on k above.
    EXPECT_EQ(row(task, t + 5),
              QStringLiteral("IsException=0 IsDeleted=0 IsNextTaskOccurrence=-1 EventId=%1 OccStyle=3 Event=Read "
                             "CreateDate=%2 OrigADate=%3 ADate=%3 SDate=%3 IsSDate=0 ArchiveDate=%2 STime=97 "
                             "Duration=30 Status=1 PerformanceTrack=0 ContributionMade=0 ContributionQuestion= "
                             "ContributionGoal=0 ActualContribution=0 ItemColor=%4 PriorityId=9 ExportedToAct=-1 "
                             "ExportedToOutlook=0 ExportedToPalm=0")
                  .arg(task)
                  .arg(T, F)
                  .arg(0x00112233));
    // A link is removed once the stored row carries its mark; otherwise the date would count as
    // exported twice over.
    EXPECT_EQ(Links(appointment, t), 0);
    EXPECT_EQ(Links(task, t + 5), 0);
}

// The rows an update meets: settled, active, exceptions, deleted and moved.
std::vector<Occ> rowsBeforeTheChange()
{
    // The pattern these rows are tested with is daily from t - 10. The completed row of today is
    // in none of the expected lists built on them: an appointment has it stored again as active,
    // and a task gets a pending row there or none.
    return {
        completed(t - 10),
        active(t - 9),
        tombstone(t - 8),
        exceptionOn(t - 7, t - 7),
        moved(t - 6, t - 5, ItemStatus::Completed),  // settled, moved later: the last settled date is t - 5
        active(t - 4),
        active(t - 3),
        completed(t),
        tombstone(t + 2),
        exceptionOn(t + 3, t + 1),
        tombstone(t + 4),
    };
}

TEST_F(EngineRoutine, UpdatesKeepSettledAndStandingRowsAndStoreTheRest)
{
    const Occ settledMoved = moved(t - 6, t - 5, ItemStatus::Completed);
    struct Case {
        const char* name;
        short style;
        // Passed on to the engine: false starts after the last settled date, true starts at today.
        bool fromToday;
        // Leaves the dates t - 10, t - 8 and so on to t + 2. The exceptions of t - 7 and t + 3 and
        // the deleted row of t + 4 then fall outside the pattern, while the deleted rows of t - 8
        // and t + 2 stay.
        bool everyOtherDayUntilTwoDaysAhead;
        std::vector<Occ> before;
        std::vector<Occ> expected;
    };
    // With the shared rows, the last settled date is t - 5, so storing begins at t - 4. The active
    // row of t - 9 lies before that: it is removed and not stored again. In the last case the
    // search begins after t - 2, but t - 1 already has its row, completed early on t - 3, so only
    // today is added.
    const Case cases[] = {
        {"appointment after a change: stored again from the day after the last settled one",
         ItemTypeCode::Appointment, false, false, rowsBeforeTheChange(),
         {completed(t - 10), tombstone(t - 8), exceptionOn(t - 7, t - 7), settledMoved, active(t - 4), active(t - 3),
          active(t - 2), active(t - 1), active(t), tombstone(t + 2), exceptionOn(t + 3, t + 1), tombstone(t + 4)}},
        {"appointment unarchived: today alone", ItemTypeCode::Appointment, true, false, rowsBeforeTheChange(),
         {completed(t - 10), tombstone(t - 8), exceptionOn(t - 7, t - 7), settledMoved, active(t), tombstone(t + 2),
          exceptionOn(t + 3, t + 1), tombstone(t + 4)}},
        {"appointment whose pattern and end changed: rows the pattern no longer holds go", ItemTypeCode::Appointment,
         false, true, rowsBeforeTheChange(),
         {completed(t - 10), tombstone(t - 8), settledMoved, active(t - 4), active(t - 2), active(t),
          tombstone(t + 2)}},
        {"task after a change: the next one after the last settled one", ItemTypeCode::Task, false, false,
         rowsBeforeTheChange(),
         {completed(t - 10), tombstone(t - 8), exceptionOn(t - 7, t - 7), settledMoved, pending(t - 4),
          tombstone(t + 2), exceptionOn(t + 3, t + 1), tombstone(t + 4)}},
        {"task unarchived: the next one from today", ItemTypeCode::Task, true, false, rowsBeforeTheChange(),
         {completed(t - 10), tombstone(t - 8), exceptionOn(t - 7, t - 7), settledMoved, pending(t), tombstone(t + 2),
          exceptionOn(t + 3, t + 1), tombstone(t + 4)}},
        {"task whose next date holds an active exception: it becomes the next one", ItemTypeCode::Task, false, false,
         {completed(t - 2), exceptionOn(t - 1, t + 1)},
         {completed(t - 2), {t - 1, t + 1, ItemStatus::Active, false, true, true}}},
        {"task whose next date holds a deleted occurrence: passed over", ItemTypeCode::Task, false, false,
         {completed(t - 2), tombstone(t - 1)},
         {completed(t - 2), tombstone(t - 1), pending(t)}},
        {"appointment whose settled row was moved back before its date: no second row",
         ItemTypeCode::Appointment, false, false,
         {moved(t - 1, t - 3, ItemStatus::Completed), completed(t - 2)},
         {completed(t - 2), moved(t - 1, t - 3, ItemStatus::Completed), active(t)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int event = AddEvent(c.style);
        cRecurrence r = Daily(event, c.style, t - 10);
        if (c.everyOtherDayUntilTwoDaysAhead) {
            r.Pattern.Every = 2;
            // With this end rule the pattern stops at ADate, so t + 2 is its last date.
            r.Pattern.ADateStyle = 3;
            r.Pattern.ADate = t + 2;
        }
        // Stores the recurrence without running the engine, so the rows it meets are just those of
        // c.before.
        StoreRowOnly(r);
        AddRows(event, c.before, c.style);
        // Appointments and tasks have separate engine functions, and here the test chooses between
        // them. When a recurrence is updated, the stored event makes that choice.
        if (c.style == ItemTypeCode::Appointment)
            Occurrences::Update(r, c.fromToday);
        else
            Occurrences::UpdateTask(r, c.fromToday);
        const std::vector<Occ> rows = Rows(event);
        EXPECT_EQ(rows, c.expected);
        // Checks the expected list as well: if it named a pattern date twice and the rows matched
        // it, this would fail.
        EXPECT_TRUE(eachPatternDateOnce(rows));
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(EngineRoutine, UpdateWritesTheRowAndRebuildsByTheStoredEvent)
{
    const int appointment = AddEvent(ItemTypeCode::Appointment);
    cRecurrence r = Daily(appointment, ItemTypeCode::Appointment, t - 3);
    r.AddToDatabase(Occurrences::Initialize);
    ASSERT_EQ(Rows(appointment).size(), 4u);
    // Every second day from five days ago: the active rows are rebuilt.
    r.Pattern.SDate = t - 5;
    r.Pattern.Every = 2;
    r.EventStyle = ItemTypeCode::Task;  // the stored event decides, not this
    // Going by r.EventStyle would leave one pending row. The three active rows below show that the
    // appointment's way was taken; the next date, t + 1, is after today.
    r.Update(Occurrences::RebuildAfterChange);
    EXPECT_EQ(Rows(appointment), (std::vector<Occ>{active(t - 5), active(t - 3), active(t - 1)}));

    // A recurrence whose event is gone takes the task's way.
    cRecurrence orphan = Daily(9999, ItemTypeCode::Appointment, t - 2);
    StoreRowOnly(orphan);
    feedback.beeps = 0;
    orphan.Update(Occurrences::RebuildAfterChange);
    // A single pending row on the first date, where an appointment would have three rows from t -
    // 2 to today.
    EXPECT_EQ(Rows(9999), (std::vector<Occ>{pending(t - 2)}));
    EXPECT_GE(feedback.beeps, 1);

    // No row with that Id: a beep, and nothing changes.
    cRecurrence missing = r;
    missing.Id = -1;
    // The copy still names the appointment's EventId and now has another start. A rebuild in spite
    // of the missing row would therefore change the rows compared below.
    missing.Pattern.SDate = t;
    feedback.beeps = 0;
    missing.Update(Occurrences::RebuildAfterChange);
    EXPECT_EQ(feedback.beeps, 1);
    EXPECT_EQ(Rows(appointment), (std::vector<Occ>{active(t - 5), active(t - 3), active(t - 1)}));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(EngineRoutine, ArchiveClearsAllButTheFinishedHistory)
{
    const int event = AddEvent(ItemTypeCode::Appointment);
    cRecurrence r = Daily(event, ItemTypeCode::Appointment, t - 10);
    StoreRowOnly(r);
    // A row survives archiving when it is settled and both its pattern date and its due date are
    // past. The two moved rows each fail on one of the dates, so checking either date alone would
    // keep one of them.
    AddRows(event, {
                       moved(t + 1, t - 1, ItemStatus::Completed),  // due yesterday for tomorrow
                       moved(t - 1, t + 1, ItemStatus::Completed),  // due tomorrow for yesterday
                       active(t - 3),                               // past due
                       completed(t - 4),
                       notCompleted(t - 5),
                       tombstone(t + 2),
                       exceptionOn(t + 3, t + 3),
                   });
    Occurrences::Archive(r);
    // Rows come back in the order of their pattern dates, not in the order they were added.
    EXPECT_EQ(Rows(event), (std::vector<Occ>{notCompleted(t - 5), completed(t - 4)}));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(EngineRoutine, DeleteRemovesTheRecurrenceAndItsOccurrences)
{
    const int event = AddEvent(ItemTypeCode::Appointment);
    const int other = AddEvent(ItemTypeCode::Appointment);
    cRecurrence r = Daily(event, ItemTypeCode::Appointment, t - 2);
    r.AddToDatabase(Occurrences::Initialize);
    // A second event with the same pattern and the same dates, so that a removal by date instead
    // of by event would be noticed.
    cRecurrence kept = Daily(other, ItemTypeCode::Appointment, t - 2);
    kept.AddToDatabase(Occurrences::Initialize);
    r.Delete(Occurrences::RemoveAll);
    EXPECT_TRUE(Rows(event).empty());
    EXPECT_EQ(Rows(other).size(), 3u);
    db::Database db = db::Database::open(file);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Recurrences WHERE EventId = ?"), {event}).toInt(), 0);
}

// Completing the pending occurrence, as the occurrence commands do.
void completePending(const QString& file, cRecurrence& r, int event)
{
    // Declared outside the block so that the date outlives the connection, which is closed before
    // the engine is called.
    DayNumber date = 0;
    {
        db::Database db = db::Database::open(file);
        const QVariant id = db.scalar(QStringLiteral("SELECT Id FROM Occurrences WHERE EventId = ? AND "
                                                     "IsNextTaskOccurrence <> 0 AND Status = 1 AND IsDeleted = 0"),
                                      {event});
        // Ends only this helper. The calling test goes on, with the failure recorded.
        ASSERT_TRUE(id.isValid());
        date = db.scalar(QStringLiteral("SELECT ADate FROM Occurrences WHERE Id = ?"), {id}).toInt();
        // The status has to change before CreateNextTask runs: while an occurrence is pending, no
        // further one is made.
        db.execute(QStringLiteral("UPDATE Occurrences SET Status = 3 WHERE Id = ?"), {id});
    }
    Occurrences::CreateNextTask(r, date);
}

// Builds the rows a task leaves behind. Completed ones keep their next-occurrence mark, and a next
// of 0 means that none is pending.
std::vector<Occ> completedChain(std::initializer_list<DayNumber> done, DayNumber next)
{
    std::vector<Occ> rows;
    for (const DayNumber date : done)
        rows.push_back({date, date, ItemStatus::Completed, false, false, true});
    if (next != 0)
        rows.push_back(pending(next));
    return rows;
}

TEST_F(EngineRoutine, NextTaskChainAfterFiveCompletions)
{
    const int daily = AddEvent(ItemTypeCode::Task);
    cRecurrence d1 = Daily(daily, ItemTypeCode::Task, t - 20);
    d1.AddToDatabase(Occurrences::Initialize);
    // Every other week on Monday and Thursday, from a Wednesday: the phase is
    // counted from the start week, whatever date the search starts after.
    const int fortnightly = AddEvent(ItemTypeCode::Task);
    cRecurrence f = Fortnightly(fortnightly, ItemTypeCode::Task, d(2025, 2, 12), {2, 5});
    f.AddToDatabase(Occurrences::Initialize);
    // The two chains take turns in one file, so a step that touched the other event's rows would
    // break one of the lists.
    for (int i = 0; i < 5; ++i) {
        completePending(file, d1, daily);
        completePending(file, f, fortnightly);
    }
    EXPECT_EQ(Rows(daily), completedChain({t - 20, t - 19, t - 18, t - 17, t - 16}, t - 15));
    // The start, Wednesday 12 February, is past that week's Monday, so the first date is Thursday
    // the 13th. The week after is skipped, which gives the 24th and 27th, then 10 and 13 March,
    // with 24 March pending.
    EXPECT_EQ(Rows(fortnightly), completedChain({d(2025, 2, 13), d(2025, 2, 24), d(2025, 2, 27), d(2025, 3, 10),
                                                 d(2025, 3, 13)},
                                                d(2025, 3, 24)));
}

TEST_F(EngineRoutine, NextTaskChainEndsAtTheTenthDateOfACount)
{
    const int task = AddEvent(ItemTypeCode::Task);
    cRecurrence r = Daily(task, ItemTypeCode::Task, t - 5);
    r.Pattern.ADateStyle = 2;
    r.Pattern.NumOccurrences = 10;
    // Turns the count into an end date: ten daily dates from t - 5 end at t + 4. Done before the
    // store, so the saved pattern already has it.
    RecurrenceRange::CalcEndDate(r.Pattern, r.Pattern.NumOccurrences, CalendarEndDate);
    ASSERT_EQ(r.Pattern.ADate, t + 4);
    r.AddToDatabase(Occurrences::Initialize);
    for (int i = 0; i < 10; ++i)
        completePending(file, r, task);
    const std::vector<Occ> rows = Rows(task);
    // The tenth completion finds no further date. Had the chain run on, there would be an
    // eleventh, pending row.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.back(), (Occ{t + 4, t + 4, ItemStatus::Completed, false, false, true}));
    // The search starts after the date given: t + 3 still yields t + 4, while t + 4 yields -1,
    // which stands for no further date.
    EXPECT_EQ(Occurrences::NextTaskDate(r.Pattern, t + 4), -1);
    EXPECT_EQ(Occurrences::NextTaskDate(r.Pattern, t + 3), t + 4);
}

TEST_F(EngineRoutine, NextTaskPassesDeletedAndSettledRowsAndMarksAnActiveOne)
{
    const int task = AddEvent(ItemTypeCode::Task);
    cRecurrence r = Daily(task, ItemTypeCode::Task, t);
    r.AddToDatabase(Occurrences::Initialize);
    // Added after the first store, so the pending row of today is already there and these rows lie
    // in the chain's way.
    AddRows(task, {tombstone(t + 1), completed(t + 2), active(t + 3)}, ItemTypeCode::Task);
    AddLink(task, t + 3, 2);
    // From today the search passes t + 1, which is deleted, and t + 2, which is settled, and stops
    // at t + 3. The active row there is marked as the next one and no second row is added.
    completePending(file, r, task);
    const std::vector<Occ> chained = {completedChain({t}, 0)[0], tombstone(t + 1), completed(t + 2), pending(t + 3)};
    EXPECT_EQ(Rows(task), chained);
    // The marks of the date are set on the row it made the next one.
    {
        db::Database db = db::Database::open(file);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT ExportedToOutlook FROM Occurrences WHERE EventId = ? AND "
                                           "OrigADate = ?"),
                            {task, t + 3})
                      .toInt(),
                  -1);
    }
    EXPECT_EQ(Links(task, t + 3), 0);

    // While one is pending, no second one appears, whoever asks.
    Occurrences::CreateNextTask(r, t + 5);
    // Asked once from a date after the pending one and once from a date before it; neither call
    // may add or move anything.
    Occurrences::CreateNextTask(r, t - 1);
    EXPECT_EQ(Rows(task), chained);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(EngineRoutine, ExportLinksGoOnlyWithTheRowThatTakesTheirMark)
{
    for (const short type : {short(1), short(2), short(3)}) {
        SCOPED_TRACE(type);
        const int event = AddEvent(ItemTypeCode::Appointment);
        // The date will get a row; its link made as an export makes it.
        cExportLink exported;
        exported.FileName = file;
        exported.Clear();
        exported.ADate = t - 1;
        // The key comes from the same class that stores the link, so the test does not depend on
        // how the key is written.
        exported.VantrelId = cExportLink::PredictedOccurrenceKey(event);
        exported.ExportType = type;
        exported.AddToDatabase();
        ASSERT_GT(exported.Id, 0);
        AddLink(event, t, type);      // the date has a row already
        AddLink(event, t + 1, type);  // predicted still
        AddRow(event, active(t));
        cRecurrence r = Daily(event, ItemTypeCode::Appointment, t - 1);
        StoreRowOnly(r);
        // The pattern has two dates in this span, t - 1 and today. Today already has its row, so
        // only t - 1 is stored and only its link can be taken over.
        Occurrences::CatchUpOne(r, t - 2, ProgramState::current().TodayDate);

        db::Database db = db::Database::open(file);
        db::Query q(db,
                    QStringLiteral("SELECT OrigADate, ExportedToPalm, ExportedToOutlook, ExportedToAct FROM "
                                   "Occurrences WHERE EventId = ? ORDER BY OrigADate"),
                    {event});
        std::vector<std::vector<int>> marks;
        while (q.next())
            marks.push_back({q.toInt(0), q.toInt(1), q.toInt(2), q.toInt(3)});
        std::vector<int> taken = {t - 1, 0, 0, 0};
        // The first entry is the date and the marks follow in the order of their types, so the
        // type serves as the index. Type 2, for example, gives t - 1, 0, -1, 0.
        taken[size_t(type)] = -1;
        EXPECT_EQ(marks, (std::vector<std::vector<int>>{taken, {t, 0, 0, 0}}));
        EXPECT_EQ(Links(event, t - 1), 0);
        // The row of today was there before and took no mark, so its link stays. The link of
        // tomorrow stays because no row has been stored for that date.
        EXPECT_EQ(Links(event, t), 1);
        EXPECT_EQ(Links(event, t + 1), 1);
    }
}

TEST_F(EngineRoutine, ARefusedRowIsReportedOnceAndTheOtherDatesAreStored)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    {
        db::Database db = db::Database::open(file);
        // In SQLite, ABORT undoes the failing statement alone and leaves the transaction open, so
        // the rows stored before it remain and those after it can follow.
        db.execute(QStringLiteral("CREATE TRIGGER refuse_one BEFORE INSERT ON Occurrences WHEN NEW.OrigADate = %1 "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                       .arg(t - 2));
    }
    const int event = AddEvent(ItemTypeCode::Appointment);
    cRecurrence r = Daily(event, ItemTypeCode::Appointment, t - 4);
    r.AddToDatabase(Occurrences::Initialize);
    // Of the five dates from t - 4 to today, only the refused t - 2 is absent: the failure does
    // not end the run over the dates.
    EXPECT_EQ(Rows(event), (std::vector<Occ>{active(t - 4), active(t - 3), active(t - 1), active(t)}));
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(Reports(QStringLiteral("frmRecurrence.InitializeOccurrences")), 1);
}

TEST_F(EngineRoutine, CopyToStoresACopyFromTodayAndHandsBackItsDescription)
{
    const int source = AddEvent(ItemTypeCode::Appointment);
    cRecurrence r = Daily(source, ItemTypeCode::Appointment, d(2024, 1, 3));
    r.CreateDate = d(2024, 1, 3);
    // The source has an old fixed start together with the preset for today. The preset is what
    // lets the copy begin today when its range is worked out again.
    r.SDatePreset = DatePreset::Today;
    r.AddToDatabase(Occurrences::Initialize);
    r.BuildRecurrenceString();
    const QString sourceDescription = r.RecurrenceString;

    const int copyEvent = AddEvent(ItemTypeCode::Appointment);
    // The first function works out the copy's date range again, and the second stores its first
    // occurrences under the new event.
    const cRecurrence::Copy copy = r.CopyTo(
        copyEvent, file, [](cRecurrence& c) { RecurrenceRange::CalcDateRangeInfo(c); }, Occurrences::Initialize);
    ASSERT_GT(copy.Id, r.Id);
    // Loads the copy from the file by the Id handed back, so the checks see what was stored and
    // not what CopyTo held in memory.
    cRecurrence stored;
    stored.SetDefaults();
    stored.FileName = file;
    stored.Id = copy.Id;
    stored.Load();
    EXPECT_EQ(stored.EventId, copyEvent);
    EXPECT_EQ(stored.CreateDate, t);
    EXPECT_EQ(stored.Pattern.SDate, t);
    // One row, for today. Had the copy kept the source's start, there would be one for each day
    // since January 2024.
    EXPECT_EQ(Rows(copyEvent), std::vector<Occ>{active(t)});
    // The description names the copy's own start, not the source's.
    EXPECT_FALSE(copy.RecurrenceString.isEmpty());
    EXPECT_NE(copy.RecurrenceString, sourceDescription);
}

// Takes the place of the recurrence dialog and answers at once as a user who accepts: it notes the
// mode, clears WasCancelled and sets Every to 3, so a test can see that the changes reached the
// caller's recurrence.
class ScriptedRecurrenceEditor : public RecurrenceEditorPort {
public:
    void Show(cRecurrence& recurrence, EditorMode mode) override
    {
        modes.push_back(mode);
        recurrence.WasCancelled = false;
        recurrence.Pattern.Every = 3;
    }
    std::vector<EditorMode> modes;
};

TEST_F(EngineRoutine, AddAndEditShowTheDialogAndStoreNothing)
{
    cRecurrence r = Daily(AddEvent(ItemTypeCode::Task), ItemTypeCode::Task, t);
    // Set to the opposite of what the editor leaves, so the check below can only pass if the
    // editor was run on r itself.
    r.WasCancelled = true;
    ScriptedRecurrenceEditor editor;
    // Puts the scripted editor in place of the real one. It is declared after the editor, so it is
    // destroyed first and never outlives what it refers to.
    RecurrenceEditorPort::Override installed(editor);
    r.Add();
    r.Edit();
    EXPECT_EQ(editor.modes, (std::vector<EditorMode>{EditorMode::Add, EditorMode::Edit}));
    EXPECT_FALSE(r.WasCancelled);
    EXPECT_EQ(r.Pattern.Every, 3);
    // The task starts today, so running the engine on it would have left a pending row.
    EXPECT_TRUE(Rows(r.EventId).empty());
}

TEST_F(EngineRoutine, WhatIsDateOfLastOccurrenceReadsEveryRow)
{
    const int event = AddEvent(ItemTypeCode::Appointment);
    cRecurrence r = Daily(event, ItemTypeCode::Appointment, t - 5);
    // Without rows the answer is the day before the pattern starts, so a search for dates after it
    // still finds the first one, t - 5.
    EXPECT_EQ(Occurrences::LastDate(r), t - 6);
    AddRows(event, {completed(t - 4), moved(t - 3, t + 2), tombstone(t + 1)});
    // The moved row decides, by the date it was moved to. Going by pattern dates, the deleted row
    // of t + 1 would be the last.
    EXPECT_EQ(Occurrences::LastDate(r), t + 2);
}

} // namespace
