// The export to the handheld exchange database and the export button, on
// routines made by the program's own creation code: the rows each item
// gives, the file held by another process, the export button's choice of
// operation by key letter and target, an export read back as the add-in
// reads it, and the one message of an Outlook or ACT! run that failed.

#include "ExportFixture.h"

#include "export/ExportManager.h"
#include "export/ItemExports.h"
#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "items/cRecurrence.h"
#include "platform/AutomationPort.h"
#include "routine/ExchangeDatabase.h"
#include "schema/ItemTypes.h"
#include "schema/RoutineSchema.h"
#include "testsupport/OtherProcess.h"
#include "testsupport/RecordingAutomation.h"

#include <QCoreApplication>


#include <functional>

using namespace exporttest;

namespace {


// The export manager with its nine operations recorded.
class RecordingExports : public ExportManager {
public:
    // One line for each operation, in the order called. The overrides write only here, so a run
    // leaves no exchange rows and no marks, and the test can see the choice of operation by
    // itself.
    QStringList calls;

protected:
    // The target arrives as a number, so one override stands for the same operation towards each
    // program.
    void ExportEvent(cEvent& event, int target) override
    {
        calls << QStringLiteral("event %1 to %2").arg(event.Id).arg(target);
    }
    void ExportOccurrence(cOccurrence& occurrence, int target) override
    {
        calls << QStringLiteral("occurrence %1 to %2").arg(occurrence.Id).arg(target);
    }
    void ExportRecurring(const RecurringExport& r, int target) override
    {
        // The date, slot, duration and type are written out because the manager has to look some
        // of them up; a plain count of calls would hide a wrong value.
        calls << QStringLiteral("recurring %1 on %2 at %3 for %4 of type %5 to %6")
                     .arg(r.theEventId)
                     .arg(r.theDate)
                     .arg(r.theSTime)
                     .arg(r.theDuration)
                     .arg(r.theEventType)
                     .arg(target);
    }
};

// Stores items with one fixed text, day, slot and length, so that a test states only what differs.
// Slot 37 is (37 - 1) * 15 = 540 minutes, or 9:00. The exchange rows are turned into lines of
// text, which lets a whole row be compared with one expected string.
class ExportHandheld : public ExportRoutine {
protected:
    static inline const DayNumber D = kToday + 2;

    // Sets no priority and no notes. The rows expected below show what that gives in the export:
    // priority 5 and a note of one blank.
    int event(short kind, const std::function<void(cEvent&)>& adjust = {})
    {
        return RoutineBuilder::AddEvent(
            file, {.style = kind, .text = QStringLiteral("Call Ann"), .due = D, .sTime = 37, .duration = 30}, adjust);
    }
    // The original, current and start dates are all D, so the occurrence counts as not moved. The
    // event Id is not checked here, which a case below uses for an occurrence without an event.
    int occurrence(int eventId, short style, const std::function<void(cOccurrence&)>& adjust = {})
    {
        return RoutineBuilder::AddOccurrence(file,
                                             {.eventId = eventId, .style = style, .orig = D, .date = D, .sDate = D,
                                              .text = QStringLiteral("Water plants"), .sTime = 37, .duration = 30},
                                             adjust);
    }
    QString exchange() const { return ExchangeDatabase::PathFor(file); }

    // The exchange database's rows as the add-in reads them.
    QStringList exchangeRows() const
    {
        QStringList lines;
        // A file that was never made counts as one without rows, so a test can ask before any
        // export has run.
        if (!QFileInfo::exists(exchange()))
            return lines;
        db::Database d = db::Database::open(exchange());
        const auto read = [&](const QString& sql, const char* table) {
            db::Query q(d, sql);
            while (q.next()) {
                // The table name leads each line, which shows whether an item went in as an
                // appointment or as a task.
                QStringList cells{QString::fromLatin1(table)};
                for (int c = 0; c < q.columnCount(); ++c) {
                    const QVariant v = q.value(c);
                    // Dates are doubles and get a fixed six decimals, so that expected texts can
                    // be built the same way. A minute is about 0.000694 of a day, so that is fine
                    // enough to tell minutes apart.
                    cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 6) : v.toString());
                }
                lines << cells.join(QLatin1Char('|'));
            }
        };
        // The columns are listed by name, and the key is left out because other tests look at it
        // separately. Date book rows come before to-do rows, which lets a test take the last line
        // as a task.
        read(QStringLiteral("SELECT Alarm, AlarmUnit, AlarmAdvanceTime, Description, StartTime, EndTime, Note, "
                            "RepeatType, RepeatInterval, RepeatEndDate, RepeatExtraInfo, ExceptionDate, RecordAdded "
                            "FROM tblDateBook ORDER BY ID"),
             "DateBook");
        read(QStringLiteral("SELECT Category, Completed, Description, DueDate, Note, Priority, RecordAdded "
                            "FROM tblToDo ORDER BY ID"),
             "ToDo");
        return lines;
    }
    // Minutes count from the start of the day and may reach past it: 540 gives the day plus 0.375.
    static QString At(DayNumber day, int minutes) { return QString::number(day + minutes / 1440.0, 'f', 6); }
    // The same form for a date without a time, with six zeros after the point.
    static QString Day(DayNumber day) { return QString::number(double(day), 'f', 6); }
};

// Runs one export per case and checks its one row, the place where the export was remembered and
// that no message appeared. The marks that should not be set are checked as well.
TEST_F(ExportHandheld, TheRowsEachItemGives)
{
    // Longer than the 255 characters that arrive, so the case shows the cut.
    const QString longText = QString(300, QLatin1Char('x'));
    struct Case {
        const char* name;
        std::function<void()> act;
        QString row;       // the one row written, or empty
        const char* mark;  // "event", "occurrence" or "link": recorded; "" nothing
    };
    // The helpers below set these by reference, and the loop reads them afterwards to find the
    // marks. A case that leaves one at 0 has no such item to check.
    int eventId = 0;
    int occurrenceId = 0;
    // Stores the event, loads it again and exports the loaded one, so the row is made from what
    // the database holds and not from an object in memory.
    const auto exportEvent = [&](short kind, const std::function<void(cEvent&)>& adjust) {
        eventId = event(kind, adjust);
        cEvent e = LoadItem<cEvent>(ItemRef{file, ItemTypeCode::None, eventId});
        e.ExportToPalm();
    };
    const auto exportOccurrence = [&](int ofEvent, short style) {
        occurrenceId = occurrence(ofEvent, style);
        cOccurrence o = LoadItem<cOccurrence>(ItemRef{file, ItemTypeCode::None, occurrenceId});
        o.ExportToPalm();
    };
    const short T = ItemTypeCode::Task;
    const short A = ItemTypeCode::Appointment;
    // Blank notes of any length arrive as one blank, while notes with text keep their outer
    // blanks. Status 4 is not completed, yet it arrives as completed, -1. For the start times,
    // slot 37 gives 540 minutes, and 90 minutes more give 630.
    const Case cases[] = {
        {"a task with blank notes", [&] { exportEvent(T, [](cEvent& e) { e.Notes = QStringLiteral("   "); }); },
         QStringLiteral("ToDo|Vantrel|0|Call Ann|%1| |5|0").arg(Day(D)), "event"},
        {"notes with blanks around", [&] { exportEvent(T, [](cEvent& e) { e.Notes = QStringLiteral("  keep  "); }); },
         QStringLiteral("ToDo|Vantrel|0|Call Ann|%1|  keep  |5|0").arg(Day(D)), "event"},
        {"a text of 300 characters, priority 3",
         [&] {
             // The text is cut to 255 characters, and a priority of 3 passes unchanged, in
             // contrast to the 9 of the next case, which arrives as 5.
             exportEvent(T, [&](cEvent& e) {
                 e.Contents = longText;
                 e.PriorityId = 3;
             });
         },
         QStringLiteral("ToDo|Vantrel|0|%1|%2| |3|0").arg(QString(255, QLatin1Char('x')), Day(D)), "event"},
        {"priority 9 as 5", [&] { exportEvent(T, [](cEvent& e) { e.PriorityId = 9; }); },
         QStringLiteral("ToDo|Vantrel|0|Call Ann|%1| |5|0").arg(Day(D)), "event"},
        {"not completed as completed", [&] { exportEvent(T, [](cEvent& e) { e.Status = 4; }); },
         QStringLiteral("ToDo|Vantrel|-1|Call Ann|%1| |5|0").arg(Day(D)), "event"},
        {"slot 37 for 90 minutes",
         [&] { exportEvent(A, [](cEvent& e) { e.Duration = 90; }); },
         QStringLiteral("DateBook|0|0|1|Call Ann|%1|%2| |0|0|%3|0|%3|0").arg(At(D, 540), At(D, 630), Day(D)), "event"},
        {"slot 97 for 60 minutes",
         [&] {
             // By the slot rule 97 would be 96 * 15 = 1440 minutes, the midnight that ends the
             // day. The row expected starts at 0:00 of day D itself and ends an hour later, so the
             // export does not move it to the next day.
             exportEvent(A, [](cEvent& e) {
                 e.STime = 97;
                 e.Duration = 60;
             });
         },
         QStringLiteral("DateBook|0|0|1|Call Ann|%1|%2| |0|0|%1|0|%1|0").arg(Day(D), At(D, 60)), "event"},
        {"slot 93 for 120 minutes ends the next day",
         [&] {
             // 92 * 15 = 1380 minutes is 23:00. Adding 120 gives 1500, which is 60 minutes into
             // day D+1. The repeat end and exception dates stay on D.
             exportEvent(A, [](cEvent& e) {
                 e.STime = 93;
                 e.Duration = 120;
             });
         },
         QStringLiteral("DateBook|0|0|1|Call Ann|%1|%2| |0|0|%3|0|%3|0").arg(At(D, 1380), At(D + 1, 60), Day(D)), "event"},
        {"an occurrence goes by its event's kind, with its notes",
         [&] {
             // Kept in a local variable, so eventId stays 0 and the check on events finds nothing
             // marked: the export is recorded on the occurrence, not on its task.
             const int task = event(T, [](cEvent& e) {
                 e.IsRecurrence = true;
                 e.Notes = QStringLiteral("Both pots");
             });
             // Stored with the appointment style although its event is a task. The row expected is
             // a to-do, so the event's kind decides; with no event, in the next case, it is a
             // to-do as well.
             exportOccurrence(task, A);
         },
         QStringLiteral("ToDo|Vantrel|0|Water plants|%1|Both pots|5|0").arg(Day(D)), "occurrence"},
        {"an occurrence whose event is gone", [&] { exportOccurrence(999, A); },
         QStringLiteral("ToDo|Vantrel|0|Water plants|%1| |5|0").arg(Day(D)), "occurrence"},
        {"a predicted task",
         [&] {
             // The status and notes given here must not reach the row, which is expected as not
             // completed and with a blank note.
             eventId = event(T, [](cEvent& e) {
                 e.IsRecurrence = true;
                 e.Status = 3;
                 e.Notes = QStringLiteral("ignored");
             });
             // Filled by hand as the grid would pass it on. Priority 2 comes through from here.
             ExportManager::RecurringExport r;
             r.theEventId = eventId;
             r.theContents = QStringLiteral("Call Ann");
             r.theDate = D;
             r.theSTime = 37;
             r.theDuration = 30;
             r.thePriorityId = 2;
             r.theEventType = T;
             ExportManager().ExportThisRecurringEventToPalm(r);
         },
         QStringLiteral("ToDo|Vantrel|0|Call Ann|%1| |2|0").arg(Day(D)), "link"},
        {"another kind writes nothing", [&] { exportEvent(ItemTypeCode::Goal, {}); }, QString(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a file, so the single row found afterwards is its own.
        QFile::remove(exchange());
        feedback.beeps = 0;
        // Ids left from the previous case would make the checks below look at the wrong items.
        eventId = occurrenceId = 0;
        c.act();
        // The first export makes the file, whatever it writes.
        EXPECT_TRUE(QFileInfo::exists(exchange()));
        // The list is compared as a whole, so an extra row fails as well as a missing one.
        EXPECT_EQ(exchangeRows(), c.row.isEmpty() ? QStringList() : QStringList{c.row});
        const QString mark = QString::fromLatin1(c.mark);
        // Tested in both directions: the event is marked when the case says so and must be
        // unmarked otherwise, which includes the predicted task and the goal.
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT ExportedToPalm FROM Events WHERE Id = ?"), {eventId}).value(0).toInt() != 0,
                  mark == QLatin1String("event"));
        // Only some cases store an occurrence, so there is nothing to look up in the others.
        if (mark == QLatin1String("occurrence"))
            EXPECT_NE(rowsOf(QStringLiteral("SELECT ExportedToPalm FROM Occurrences WHERE Id = ?"), {occurrenceId})
                          .value(0)
                          .toInt(),
                      0);
        // Links are found under "R" and the event's Id. For every case except the predicted one
        // the answer must be empty.
        EXPECT_EQ(rowsOf(QStringLiteral("SELECT ADate, ExportType FROM ExportLinks WHERE VantrelId = ?"),
                         {QStringLiteral("R%1").arg(eventId)}),
                  mark == QLatin1String("link") ? QStringList{QStringLiteral("%1|1").arg(D)} : QStringList());
        EXPECT_EQ(messages.count(), 0);
    }
}

// When the exchange file cannot be written, the run as a whole fails: one message for two items,
// and no mark that would make them look sent.
TEST_F(ExportHandheld, AFileHeldElsewhereIsToldOnceAndNothingIsSentOrMarked)
{
    // Target 1 is the handheld; the tests below use 2 for Outlook and 3 for ACT!.
    cRoutine::instance().ExportOptions = 1;
    event(ItemTypeCode::Appointment);
    event(ItemTypeCode::Task);
    ExchangeDatabase::GetPalmDBFilename(file);
    ExportManager m;
    // The mode and date have to be set before Load, which fills the two grids from them, and a
    // selection needs the filled grids. Mode 1 covers the single day D.
    m.pubMode = 1;
    m.pubCurDate = D;
    m.Load();
    m.SelectAll();
    {
        // The block limits how long the file is held, so that the rows can be read again further
        // down.
        HeldByOtherProcess holder(exchange());
        // The export must not start before the other process really has the file, or it could
        // succeed.
        ASSERT_TRUE(holder.ready());
        // False tells the caller that the run did not go through. Compare the Outlook and ACT!
        // runs, which return true even when items failed.
        EXPECT_FALSE(m.ExportSelected());
    }
    // One message for the run, naming the exchange file.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("Not Exported"));
    EXPECT_TRUE(messages.last().prompt.contains(exchange())) << messages.last().prompt.toStdString();
    // An unmarked item is still offered as not exported, so the run can be repeated later.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT Id FROM Events WHERE ExportedToPalm <> 0")), QStringList());
    EXPECT_TRUE(exchangeRows().isEmpty());
}

// Fills both grids by hand with good and foreign keys and checks which operation each row leads
// to, for every target from 0 to 3.
TEST_F(ExportHandheld, TheExportButtonCallsOneOperationARowByKeyAndTarget)
{
    const int appointment = event(ItemTypeCode::Appointment);
    const int task = event(ItemTypeCode::Task);
    const int recurring = event(ItemTypeCode::Task, [](cEvent& e) { e.IsRecurrence = true; });
    // The duration does not fit a signed 16-bit number, so a narrowing on the way to the export
    // would change the 40000 expected below.
    exec(QStringLiteral("INSERT INTO Recurrences (EventId, STime, Duration) VALUES (?, 45, 40000)"), {recurring});
    // Recurring but without a row in Recurrences, so its start and duration have to come from the
    // defaults of cRecurrence.
    const int gone = event(ItemTypeCode::Appointment, [](cEvent& e) { e.IsRecurrence = true; });
    const int occurrenceId = occurrence(task, ItemTypeCode::Task);

    // The shown text and date are fillers; the key and the day are what the export goes by.
    const auto row = [](const QString& key, DayNumber day) {
        return ExportGridRow::Write(false, QStringLiteral("text"), QStringLiteral("1999-01-01"), key, key, day);
    };
    // The expected start and duration are read from a default object, so the test still holds if
    // those defaults change.
    cRecurrence defaults;
    defaults.SetDefaults();
    for (const int target : {0, 1, 2, 3}) {
        SCOPED_TRACE(target);
        cRoutine::instance().ExportOptions = target;
        RecordingExports m;
        const QString a = QStringLiteral("A%1").arg(appointment);
        const QString t = QStringLiteral("T%1").arg(task);
        // The grid limits what a key may be: the "T" key here leads to no call, because this is
        // the appointments' grid. The "A" key among the tasks below is passed over in the same
        // way.
        for (const QString& key : {a, t, QStringLiteral("O%1").arg(occurrenceId), QStringLiteral("R%1").arg(gone)})
            m.ssAppointments.Append(row(key, D));
        // The "R" key has a blank before its number and must still be read as the Id. "X1" has a
        // letter no operation answers to and is skipped without a message.
        for (const QString& key : {t, a, QStringLiteral("R %1").arg(recurring), QStringLiteral("X1")})
            m.ssTasks.Append(row(key, D + 5));
        // A second row for the same task. It is the fifth of this grid, index 4, and is deselected
        // after SelectAll; if the selection were ignored, the task would be exported twice.
        m.ssTasks.Append(row(QStringLiteral("T%1").arg(task), D));
        m.SelectAll();
        m.ssTasks.SetSelected(4, false);
        m.ExportSelected();
        // Nine rows lead to five calls, appointments first and each grid in its own order. The
        // recurring task has its day from the row, D+5, and its slot and duration from
        // Recurrences.
        EXPECT_EQ(m.calls,
                  (QStringList{QStringLiteral("event %1 to %2").arg(appointment).arg(target),
                               QStringLiteral("occurrence %1 to %2").arg(occurrenceId).arg(target),
                               QStringLiteral("recurring %1 on %2 at %3 for %4 of type 4 to %5")
                                   .arg(gone).arg(D).arg(defaults.STime).arg(defaults.Duration).arg(target),
                               QStringLiteral("event %1 to %2").arg(task).arg(target),
                               QStringLiteral("recurring %1 on %2 at 45 for 40000 of type 3 to %3")
                                   .arg(recurring).arg(D + 5).arg(target)}));
    }
}

// Goes the whole way round: export, pickup by the add-in and a fresh load. It shows that what was
// written is found again both by the add-in and by the program.
TEST_F(ExportHandheld, AnExportedDayReadsBackAsExportedAndTheAddInTakesItsRows)
{
    cRoutine::instance().ExportOptions = 1;
    const int appointment = event(ItemTypeCode::Appointment);
    const int task = event(ItemTypeCode::Task, [](cEvent& e) { e.STime = 97; });
    const int recurring = event(ItemTypeCode::Appointment, [](cEvent& e) { e.IsRecurrence = true; });
    exec(QStringLiteral("INSERT INTO Recurrences (EventId, STime, Duration) VALUES (?, 41, 30)"), {recurring});
    // The recurring appointment has a stored occurrence on D, and the reload at the end lists that
    // occurrence and no prediction for the day.
    const int stored = occurrence(recurring, ItemTypeCode::Appointment);

    ExportManager m;
    m.pubMode = 1;
    m.pubCurDate = D;
    m.Load();
    // The predicted occurrence as the export predictions will list it.
    m.ssAppointments.Append(ExportGridRow::Write(false, QStringLiteral("Standup"), ExportGridRow::DayText(D + 1),
                                                 QStringLiteral("R%1").arg(recurring), QStringLiteral("A%1").arg(recurring),
                                                 D + 1));
    // Nothing has been marked yet, so this selects all four rows: the appointment, the stored
    // occurrence, the task and the predicted one.
    m.SelectNotExported();
    m.ExportSelected();
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(exchangeRows().size(), 4);

    // The add-in takes the rows not yet added and marks them.
    {
        db::Database d = db::Database::open(exchange());
        int taken = 0;
        // execute gives the number of rows changed. Added over both tables it must be 4, so no row
        // was written as already taken.
        for (const char* table : {"tblDateBook", "tblToDo"})
            taken += d.execute(QStringLiteral("UPDATE %1 SET RecordAdded = -1 WHERE RecordAdded = 0").arg(QLatin1String(table)));
        EXPECT_EQ(taken, 4);
    }

    // A new manager has only the database to go by, so the marks it shows are the stored ones.
    ExportManager again;
    again.pubMode = 1;
    again.pubCurDate = D;
    again.Load();
    QStringList marks;
    for (const ExportGridRow& r : again.ssAppointments.Rows())
        marks << r.ItemKey + r.Exported;
    for (const ExportGridRow& r : again.ssTasks.Rows())
        marks << r.ItemKey + r.Exported;
    // The predicted occurrence is absent: its row was added to the first manager by hand for D+1,
    // and loading day D does not bring it back. Its export is checked through the link below.
    EXPECT_EQ(marks, (QStringList{QStringLiteral("A%1Y").arg(appointment), QStringLiteral("O%1Y").arg(stored),
                                  QStringLiteral("T%1Y").arg(task)}));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT ADate, ExportType FROM ExportLinks WHERE VantrelId = ?"),
                     {QStringLiteral("R%1").arg(recurring)}),
              QStringList{QStringLiteral("%1|1").arg(D + 1)});
}

// Each row is stored under the key of its routine, item and day. An export
// that stored its rows and not its marks (a crash, a full disk) is repeated
// by the next export over the same rows, even when the add-in moved them in
// between; an item the user exports again after it was marked is sent
// once more, as a row of its own, and so is each later sending, whose key
// is kept with the marks.
TEST_F(ExportHandheld, ARowSentAndNotMarkedIsReplacedAndAMarkedItemSentAgainIsAdded)
{
    cRoutine::instance().ExportOptions = 1;
    const int task = event(ItemTypeCode::Task);
    const int recurring = event(ItemTypeCode::Appointment, [](cEvent& e) {
        e.IsRecurrence = true;
        e.Contents = QStringLiteral("Standup");
    });
    exec(QStringLiteral("INSERT INTO Recurrences (EventId, STime, Duration) VALUES (?, 41, 30)"), {recurring});
    // Uses a new manager each time, so it sees the marks as stored at that moment. SelectAll also
    // takes rows already marked, which is what sending an item again means here.
    const auto exportAll = [&] {
        ExportManager m;
        m.pubMode = 1;
        m.pubCurDate = D;
        m.Load();
        // Loading day D does not list the occurrence predicted for D+1, so it is added by hand in
        // each run.
        m.ssAppointments.Append(ExportGridRow::Write(false, QStringLiteral("Standup"), ExportGridRow::DayText(D + 1),
                                                     QStringLiteral("R%1").arg(recurring),
                                                     QStringLiteral("A%1").arg(recurring), D + 1));
        m.SelectAll();
        EXPECT_TRUE(m.ExportSelected());
    };
    // Lists each key with its pickup flag, date book first. The order by ID shows a replaced row
    // keeping its place and an added one coming last.
    const auto keys = [&] {
        QStringList found;
        db::Database d = db::Database::open(exchange());
        for (const char* table : {"tblDateBook", "tblToDo"}) {
            db::Query q(d, QStringLiteral("SELECT ExportKey, RecordAdded FROM %1 ORDER BY ID").arg(QLatin1String(table)));
            while (q.next())
                found << q.text(0) + QLatin1Char('|') + q.text(1);
        }
        return found;
    };
    // A fixed identity lets the expected keys be written out in full.
    exec(QStringLiteral("UPDATE Preferences SET RoutineIdentity = '5e0c7d21-93aa-4f61-b2d8-0c4b6a7e8f90'"));
    // "E" and the event's Id for the task, "R" and the event's Id for the predicted occurrence,
    // each followed by its day.
    const QString taskKey = QStringLiteral("5e0c7d21-93aa-4f61-b2d8-0c4b6a7e8f90/E%1/%2").arg(task).arg(D);
    const QString occurrenceKey = QStringLiteral("5e0c7d21-93aa-4f61-b2d8-0c4b6a7e8f90/R%1/%2").arg(recurring).arg(D + 1);

    exportAll();
    // A first sending has the plain key without a number.
    EXPECT_EQ(keys(), (QStringList{occurrenceKey + QStringLiteral("|0"), taskKey + QStringLiteral("|0")}));
    const QStringList first = exchangeRows();

    // The marks lost: the same export again writes over the rows waiting
    // for the add-in, and leaves a row it already moved as it is.
    const auto unmark = [&] {
        // Both have to go: the task is marked in its own row, while for a predicted occurrence the
        // link is the mark.
        exec(QStringLiteral("UPDATE Events SET ExportedToPalm = 0"));
        exec(QStringLiteral("DELETE FROM ExportLinks"));
    };
    unmark();
    // The changed text tells whether the waiting row was written over or left alone.
    exec(QStringLiteral("UPDATE Events SET Event = 'Call Bob' WHERE Id = ?"), {task});
    exportAll();
    EXPECT_EQ(keys(), (QStringList{occurrenceKey + QStringLiteral("|0"), taskKey + QStringLiteral("|0")}));
    // Apart from the new name the rows must be the same as before. The copy is needed because
    // replaceInStrings changes the list it is called on.
    EXPECT_EQ(exchangeRows(), QStringList(first).replaceInStrings(QStringLiteral("Call Ann"), QStringLiteral("Call Bob")));
    unmark();
    {
        db::Database d = db::Database::open(exchange());
        // Only the to-do row is picked up, so the next export meets one row that has been moved
        // and one that still waits.
        d.execute(QStringLiteral("UPDATE tblToDo SET RecordAdded = -1"));
    }
    exec(QStringLiteral("UPDATE Events SET Event = 'Call Cy' WHERE Id = ?"), {task});
    exportAll();
    // The key is already there with its row moved, so nothing is added beside it.
    EXPECT_EQ(keys(), (QStringList{occurrenceKey + QStringLiteral("|0"), taskKey + QStringLiteral("|-1")}));
    // Still "Call Bob" and not "Call Cy": a row the add-in has taken is no longer written to. The
    // last line is the task's because to-do rows are listed last.
    EXPECT_TRUE(exchangeRows().last().contains(QStringLiteral("Call Bob"))) << exchangeRows().last().toStdString();

    // Marked now: exported again on purpose, each is a second row.
    exportAll();
    // A marked item gets the same key with "#2" after it. The first rows keep their flags, one
    // waiting and one moved.
    const QStringList twice{occurrenceKey + QStringLiteral("|0"), occurrenceKey + QStringLiteral("#2|0"),
                            taskKey + QStringLiteral("|-1"), taskKey + QStringLiteral("#2|0")};
    EXPECT_EQ(keys(), twice);
    // The key of a second sending is kept with its marks; marks that were
    // not stored leave the next export the same key, which it stores over
    // the row waiting (or leaves, once moved), never beside it.
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT VantrelId, ADate, ExportKey FROM ExportLinks WHERE ExportKey LIKE '%#%' "
                                    "ORDER BY VantrelId")),
              (QStringList{QStringLiteral("E%1|%2|%3#2").arg(task).arg(D).arg(taskKey),
                           QStringLiteral("R%1|%2|%3#2").arg(recurring).arg(D + 1).arg(occurrenceKey)}));
    // Takes away only the reservations of the second keys. The first marks stay, so the items
    // still count as sent once and the next export arrives at "#2" again.
    const auto unreserve = [&] { exec(QStringLiteral("DELETE FROM ExportLinks WHERE ExportKey LIKE '%#2'")); };
    unreserve();
    exportAll();
    // Four rows as before: the second sending found its waiting rows under the same keys and
    // replaced them.
    EXPECT_EQ(keys(), twice);
    unreserve();
    {
        db::Database d = db::Database::open(exchange());
        // Now both date book rows are moved while the second to-do row still waits, so the next
        // two exports treat the two items differently.
        d.execute(QStringLiteral("UPDATE tblDateBook SET RecordAdded = -1"));
    }
    exportAll();
    // The reservation was gone, so the occurrence was given "#2" once more. That row was moved
    // already and was left as it is, without a third beside it.
    EXPECT_EQ(keys(), (QStringList{occurrenceKey + QStringLiteral("|-1"), occurrenceKey + QStringLiteral("#2|-1"),
                                   taskKey + QStringLiteral("|-1"), taskKey + QStringLiteral("#2|0")}));
    // Stored with its marks, a third sending is a row of its own once the
    // second was moved, and goes in place of the second while it waits.
    exportAll();
    // This time the reservation of "#2" was stored. For the occurrence that row has been moved, so
    // a "#3" follows; for the task it still waits and is replaced, so no "#3" appears.
    EXPECT_EQ(keys(), (QStringList{occurrenceKey + QStringLiteral("|-1"), occurrenceKey + QStringLiteral("#2|-1"),
                                   occurrenceKey + QStringLiteral("#3|0"), taskKey + QStringLiteral("|-1"),
                                   taskKey + QStringLiteral("#2|0")}));
    EXPECT_EQ(messages.count(), 0);
}

// The same week sent three times, the add-in moving nothing between: the
// third sending goes in place of the second, under its key, and so keeps
// the one row that reserved that key. Copies of a reservation an earlier
// sending left are folded into one at the next sending of their item, and
// the others are kept.
TEST_F(ExportHandheld, ThreeSendingsOfAWeekKeepOneReservationPerItemAndKey)
{
    cRoutine::instance().ExportOptions = 1;
    // One item of each source: a task, an appointment, a stored occurrence and, through the
    // recurring event, a predicted one.
    const int task = event(ItemTypeCode::Task);
    const int appointment = event(ItemTypeCode::Appointment);
    const int recurring = event(ItemTypeCode::Appointment, [](cEvent& e) { e.IsRecurrence = true; });
    exec(QStringLiteral("INSERT INTO Recurrences (EventId, STime, Duration) VALUES (?, 41, 30)"), {recurring});
    const int stored = occurrence(recurring, ItemTypeCode::Appointment);
    exec(QStringLiteral("UPDATE Preferences SET RoutineIdentity = 'c4'"));
    // The week's predicted occurrence of the recurring appointment.
    DayNumber predicted = 0;
    // Mode 3 loads the week around D, so here the prediction comes from Load itself and is not
    // added by hand.
    const auto sendWeek = [&] {
        ExportManager m;
        m.pubMode = 3;
        m.pubCurDate = D;
        m.Load();
        for (const ExportGridRow& row : m.ssAppointments.Rows())
            predicted = row.ItemKey == QStringLiteral("R%1").arg(recurring) ? row.Day : predicted;
        m.SelectAll();
        EXPECT_TRUE(m.ExportSelected());
    };
    const auto sorted = [](QStringList rows) {
        // Both sides are sorted as text, so neither the order of the query nor the Ids of the
        // items matter. The list is taken by value and the caller's stays as it was.
        rows.sort();
        return rows;
    };
    const auto links = [&] {
        // Equal links are folded into one line with their number, so a duplicate shows up as a
        // count above 1.
        return sorted(rowsOf(QStringLiteral("SELECT VantrelId, ADate, ExportType, ExportKey, count(*) FROM "
                                            "ExportLinks GROUP BY VantrelId, ADate, ExportType, ExportKey")));
    };
    const auto link = [](const QString& source, DayNumber day, const char* sending, int copies = 1) {
        // For source E7 on day 45000 with "#2" this gives "E7|45000|1|c4/E7/45000#2|1". The source
        // and the day both occur twice, once as columns and once inside the key.
        return QStringLiteral("%1|%2|1|c4/%1/%2%3|%4").arg(source).arg(day).arg(QLatin1String(sending)).arg(copies);
    };
    const QString e = QStringLiteral("E%1").arg(task);
    const QString a = QStringLiteral("E%1").arg(appointment);
    const QString o = QStringLiteral("O%1").arg(stored);
    const QString r = QStringLiteral("R%1").arg(recurring);
    for (int sending = 1; sending <= 3; ++sending)
        sendWeek();
    // Zero means that no loaded row had the recurring event's key; the expected links could not be
    // built then.
    ASSERT_NE(predicted, 0);
    // The stored items have a link only for "#2", as their first sending is marked in their own
    // rows. The predicted occurrence has no such row, so its first sending has a link as well. The
    // third sending adds nothing.
    EXPECT_EQ(links(), sorted({link(e, D, "#2"), link(a, D, "#2"), link(o, D, "#2"), link(r, predicted, ""),
                               link(r, predicted, "#2")}));
    // Four items with two rows each, the first sending and the second, which the third replaced.
    EXPECT_EQ(exchangeRows().size(), 8);

    // Copies an earlier build left: those of the keys sent again are folded
    // into one; the first sending's link of the predicted occurrence, which
    // no sending reserves again, keeps its copies.
    exec(QStringLiteral("INSERT INTO ExportLinks (VantrelId, ADate, ExportType, ExportKey) SELECT VantrelId, ADate, "
                        "ExportType, ExportKey FROM ExportLinks"));
    sendWeek();
    // The doubled links of "#2" are back to one each, because this sending reserved those keys
    // again. The plain link of the predicted occurrence keeps its two copies.
    EXPECT_EQ(links(), sorted({link(e, D, "#2"), link(a, D, "#2"), link(o, D, "#2"), link(r, predicted, "", 2),
                               link(r, predicted, "#2")}));
    EXPECT_EQ(exchangeRows().size(), 8);
    EXPECT_EQ(messages.count(), 0);
}

// An exchange database made before rows carried keys gets the key column
// and its index at the next export; its rows stay as they were.
TEST_F(ExportHandheld, AnOlderExchangeFileGetsTheKeyColumnAndKeepsItsRows)
{
    cRoutine::instance().ExportOptions = 1;
    event(ItemTypeCode::Task);
    {
        // Builds the file before the export does, so the export finds one that exists and lacks
        // the column.
        db::Database d = db::Database::create(exchange());
        // The tables follow the present schema minus the key column, so the test stays right when
        // other columns are added.
        for (const db::TableDef* table : {&RoutineSchema::DateBook(), &RoutineSchema::ToDo()}) {
            db::TableDef older(table->name());
            for (const db::FieldDef& f : table->fields()) {
                // The counting column is declared through key, which takes only a name; the others
                // are copied with type and size.
                if (f.autoIncrement)
                    older.key(f.name);
                else if (f.name != QLatin1String("ExportKey"))
                    older.field(f.name, f.type, f.size);
            }
            d.appendTable(older);
        }
        // A row already picked up, with a fractional date that the program's whole due days would
        // not give, so a rewritten row would be noticed.
        d.execute(QStringLiteral("INSERT INTO tblToDo (Category, Completed, Description, DueDate, Note, Priority, "
                                 "RecordAdded) VALUES ('Vantrel', 0, 'Old', 45000.5, ' ', 1, -1)"));
    }
    ExportManager m;
    m.pubMode = 1;
    m.pubCurDate = D;
    m.Load();
    m.SelectAll();
    EXPECT_TRUE(m.ExportSelected());
    EXPECT_EQ(messages.count(), 0);
    const QStringList rows = exchangeRows();
    // One old row and one new. The check is fatal because the first line is read next.
    ASSERT_EQ(rows.size(), 2);
    // The old row comes first by its ID, with its text, fractional date and pickup flag unchanged.
    EXPECT_EQ(rows.first(), QStringLiteral("ToDo|Vantrel|0|Old|45000.500000| |1|-1"));
    db::Database d = db::Database::open(exchange());
    // The old row is given no key; the only Null is its own, so the new row has one.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM tblToDo WHERE ExportKey IS NULL")).toInt(), 1);
    // SQLite keeps the text of each index in sqlite_master. Two indexes name the column, in a file
    // with two exchange tables, although this run exported only a task.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql LIKE "
                                      "'%ExportKey%'")).toInt(),
              2);
}

// Linux has no Outlook and no ACT!: a run of four items says so once, with
// nothing marked; a run whose server fails for one row of three names that
// one; ACT! without an open database is told once too.
TEST_F(ExportHandheld, AnOutlookOrActRunTellsItsFailuresInOneMessage)
{
    const QString outlook = QStringLiteral("Microsoft® Outlook does not seem to be responding?");
    const QString act = QStringLiteral("Act! 5.0 (or later) is not responding!");
    const QString actClosed = QStringLiteral("Failed to connect to ACT!. Open ACT! and log on a database, "
                                             "then run the export procedure again.");
    const QString none = QStringLiteral("No item was exported, and none was marked as exported.");
    // Two appointments and then two tasks, all on D, so each run has four items to report on.
    for (const short kind : {ItemTypeCode::Appointment, ItemTypeCode::Appointment, ItemTypeCode::Task,
                             ItemTypeCode::Task})
        event(kind);
    const auto exportAll = [&](int target) {
        cRoutine::instance().ExportOptions = target;
        // Messages and beeps are cleared so that each case counts only its own run.
        messages.clear();
        feedback.beeps = 0;
        ExportManager m;
        m.pubMode = 1;
        m.pubCurDate = D;
        m.Load();
        m.SelectAll();
        // The run is reported as done even when items fail in it; the failures are told in the
        // message and by the missing marks.
        EXPECT_TRUE(m.ExportSelected());
    };
    // Counts marks of both programs and any link, so a mark left in the wrong place is counted
    // too.
    const auto marked = [&] {
        return rowsOf(QStringLiteral("SELECT count(*) FROM Events WHERE ExportedToOutlook <> 0 OR ExportedToAct <> 0"))
                   .value(0)
                   .toInt()
               + rowsOf(QStringLiteral("SELECT count(*) FROM ExportLinks")).value(0).toInt();
    };

    struct Case {
        const char* name;
        int target;
        std::function<void(RecordingAutomation&)> script;  // none: the program's own server
        MsgIcon icon;
        QString prompt;
        QString title;
        int beeps;
        int marked;
    };
    // Gives ACT! an answer for each call named here, as if a database were open. A case then
    // replaces the one answer it is about, since a later entry for the same name takes the place
    // of the earlier.
    const auto actOpen = [](RecordingAutomation& server) {
        const auto empty = [](const AutomationArgs&) { return AutomationValue(); };
        for (const char* name : {"openex", "LookUpMyRecord", "Add", "GoTo", "firstscheduledwith", "SetTimeless", "Close"})
            server.Answers[QString::fromLatin1(name)] = empty;
        server.Answers[QStringLiteral("IsOpen")] = [](const AutomationArgs&) { return AutomationValue(qint32(-1)); };
        server.Answers[QStringLiteral("Data")] = [](const AutomationArgs&) { return AutomationValue("Ann"); };
        server.Answers[QStringLiteral("Update")] = [](const AutomationArgs&) { return AutomationValue("act-1"); };
    };
    const Case cases[] = {
        {"Outlook on Linux", 2, {}, MsgIcon::Critical, outlook + QStringLiteral("\n\n") + none,
         QStringLiteral("Microsoft® Outlook Not Responding"), 1, 0},
        {"ACT! on Linux", 3, {}, MsgIcon::Critical, act + QStringLiteral("\n\n") + none,
         QStringLiteral("Act! Not Responding"), 1, 0},
        {"ACT! without a database", 3,
         [&](RecordingAutomation& server) {
             actOpen(server);
             // An empty text in place of -1 stands for no open database. That gives another
             // message than a server that does not respond, with no icon and no beep.
             server.Answers[QStringLiteral("IsOpen")] = [](const AutomationArgs&) { return AutomationValue(""); };
         },
         MsgIcon::None, actClosed + QStringLiteral("\n\n") + none, QCoreApplication::applicationName(), 0, 0},
        // The second appointment fails at its first call, after the first
        // one's eleven.
        {"Outlook failing once", 2,
         [](RecordingAutomation& server) {
             server.Answers[QStringLiteral("Save")] = [](const AutomationArgs&) { return AutomationValue(); };
             // Calls are counted over the whole run: the first appointment makes eleven, so the
             // twelfth belongs to the second. The run goes on with the tasks afterwards, which
             // leaves 3 of the 4 items marked.
             server.FailAt = 12;
         },
         MsgIcon::Critical,
         outlook + QStringLiteral("\n\nNot exported, and not marked as exported: 1 of the 4 items."),
         QStringLiteral("Microsoft® Outlook Not Responding"), 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the marks of the case before, which would otherwise be counted again.
        exec(QStringLiteral("UPDATE Events SET ExportedToOutlook = 0, ExportedToAct = 0"));
        ProgramAutomation program;
        RecordingAutomation recording;
        if (c.script)
            c.script(recording);
        // The casts give both branches one type, which the conditional needs. The override is
        // declared after both ports and so is destroyed before them.
        AutomationPort::Override installed(c.script ? static_cast<AutomationPort&>(recording)
                                                    : static_cast<AutomationPort&>(program));
        exportAll(c.target);
        // Fatal, because the next lines read the last message, and because one message per run is
        // the point of the test.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().icon, c.icon);
        EXPECT_EQ(messages.last().prompt, c.prompt);
        EXPECT_EQ(messages.last().title, c.title);
        EXPECT_EQ(feedback.beeps, c.beeps);
        EXPECT_EQ(marked(), c.marked);
    }
}

} // namespace
