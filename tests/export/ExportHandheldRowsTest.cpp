// The rows an export to the handheld writes, every column of each compared
// with what its source holds: the exchange database's row of a task, an
// appointment and a stored occurrence, the exported item's own row (which
// changes in its mark only) and the link a predicted occurrence leaves.

#include "ExportFixture.h"

#include "export/ExportManager.h"
#include "export/PalmExport.h"
#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "routine/ExchangeDatabase.h"
#include "schema/ItemTypes.h"
#include "testsupport/CopiedRows.h"

#include <functional>

using namespace exporttest;
using CopiedRows::Row;
using CopiedRows::RowDifferences;

namespace {

class ExportHandheldRows : public ExportRoutine {
protected:
    // Two days after the pinned today, so a row that took today's date in place of the item's own
    // would not match.
    static inline const DayNumber D = kToday + 2;

    // Hides the fixture's event of the same name. The columns get values of their own so that a
    // lost or swapped one shows, and the notes contain double quotes, which must survive the way
    // through SQL.
    int event(short kind, const QString& text, const std::function<void(cEvent&)>& adjust = {})
    {
        return RoutineBuilder::AddEvent(file,
                                        {.style = kind, .text = text, .due = D, .priority = 2, .colour = 0x2040a0,
                                         .sTime = 41, .duration = 75, .notes = QStringLiteral("Bring the \"blue\" folder")},
                                        adjust);
    }
    QString exchange() const { return ExchangeDatabase::PathFor(file); }
    // An expected exchange row with the key it is stored under: the
    // routine's identity, the source and the day.
    QVariantMap keyed(QVariantMap row, const QString& source, DayNumber day) const
    {
        // For a task with Id 12 on day 45000 the key ends in "/E12/45000" after the identity. The
        // identity and source go in with one arg call, so a percent sign in the first could not be
        // taken for a place of the second.
        row[QStringLiteral("ExportKey")] = QStringLiteral("%1/%2/%3")
                                               .arg(rowsOf(QStringLiteral("SELECT RoutineIdentity FROM Preferences")).value(0),
                                                    source)
                                               .arg(day);
        return row;
    }

    // The one row of a table of the exchange database.
    QVariantMap exchangeRow(const QString& table) const
    {
        db::Database d = db::Database::open(exchange(), db::Access::ReadOnly);
        // With exactly one row the highest ID below is that row's. The check does not stop the
        // test, but it names the table when the count is off.
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 1) << table.toStdString();
        const qint64 id = d.scalar(QStringLiteral("SELECT MAX(ID) FROM %1").arg(table)).toLongLong();
        // Row opens the file itself from the path, so this handle is given up first.
        d.close();
        return Row(exchange(), table, id);
    }

    // The exchange row an item of the routine gives, from its stored columns.
    static QVariantMap ToDoOf(const QVariantMap& item, const QString& text)
    {
        // Every status except Active counts as completed and is written as -1. The priority is
        // passed on as it stands, which fits the values 2, 4 and 1 used here; it is not the
        // general rule, since ExportHandheldTest.cpp expects 9 to arrive as 5.
        return {{QStringLiteral("Category"), QStringLiteral("Vantrel")},
                {QStringLiteral("Completed"), item.value(QStringLiteral("Status")).toInt() == ItemStatus::Active ? 0 : -1},
                {QStringLiteral("Description"), text},
                {QStringLiteral("DueDate"), double(item.value(QStringLiteral("ADate")).toInt())},
                {QStringLiteral("Note"), item.value(QStringLiteral("Notes"))},
                {QStringLiteral("Priority"), item.value(QStringLiteral("PriorityId"))},
                {QStringLiteral("RecordAdded"), 0}};
    }
    // The notes are a parameter, separate from the item's row, so the caller decides whose notes
    // are expected.
    static QVariantMap DateBookOf(const QVariantMap& item, const QString& text, const QVariant& notes)
    {
        // Times are days with a fraction. The start is fixed at 600 minutes, so this helper suits
        // only items stored at slot 41.
        const double day = item.value(QStringLiteral("ADate")).toInt();
        // Slot 41 is 10:00 (slot 1 is 0:00 and slot 97 midnight).
        const double start = day + 600 / 1440.0;
        // The 75 minutes of the fixture's event give an end of 675/1440 past the day, which is
        // 11:15. The repeat end and the exception date hold the plain day even though nothing
        // repeats.
        return {{QStringLiteral("Alarm"), 0},
                {QStringLiteral("AlarmUnit"), 0},
                {QStringLiteral("AlarmAdvanceTime"), 1},
                {QStringLiteral("Description"), text},
                {QStringLiteral("StartTime"), start},
                {QStringLiteral("EndTime"), start + item.value(QStringLiteral("Duration")).toInt() / 1440.0},
                {QStringLiteral("Note"), notes},
                {QStringLiteral("RepeatType"), 0},
                {QStringLiteral("RepeatInterval"), 0},
                {QStringLiteral("RepeatEndDate"), day},
                {QStringLiteral("RepeatExtraInfo"), 0},
                {QStringLiteral("ExceptionDate"), day},
                {QStringLiteral("RecordAdded"), 0}};
    }
};

// Four blocks share one routine but start with no exchange file. Each reads its source before the
// export, because afterwards the old values can no longer be had.
TEST_F(ExportHandheldRows, EachRowHoldsItsSourcesColumnsAndTheSourceOnlyItsMark)
{
    // The exchange database assigns its own ID, so the expected rows have none and the comparison
    // passes over it.
    const QStringList key{QStringLiteral("ID")};
    const QStringList mark{QStringLiteral("ExportedToPalm")};
    // An event's update writes the program's own import id, "0", over the
    // Null its first store left.
    const QStringList eventMark{QStringLiteral("ExportedToPalm"), QStringLiteral("ImportId")};
    {
        SCOPED_TRACE("a task");
        const int task = event(ItemTypeCode::Task, QStringLiteral("File taxes"));
        // Taken before the export and used twice: as the source of the expected exchange row and
        // as the state the event must keep.
        const QVariantMap before = Row(file, QStringLiteral("Events"), task);
        LoadItem<cEvent>(ItemRef{file, ItemTypeCode::None, task}).ExportToPalm();
        EXPECT_EQ(RowDifferences(QStringLiteral("ToDo"), QStringLiteral("tblToDo"),
                                 keyed(ToDoOf(before, QStringLiteral("File taxes")), QStringLiteral("E%1").arg(task), D),
                                 exchangeRow(QStringLiteral("tblToDo")), key),
                  QStringList());
        const QVariantMap after = Row(file, QStringLiteral("Events"), task);
        EXPECT_EQ(RowDifferences(QStringLiteral("the task"), QStringLiteral("Events"), before, after, eventMark),
                  QStringList());
        // The comparison above excuses this column, so it would pass if the mark had never been
        // set. This line makes sure that it was.
        EXPECT_NE(after.value(QStringLiteral("ExportedToPalm")).toInt(), 0);
    }
    {
        SCOPED_TRACE("an appointment");
        // Removes the previous block's rows with the whole file; the next export makes it afresh.
        QFile::remove(exchange());
        const int appointment = event(ItemTypeCode::Appointment, QStringLiteral("Dentist"));
        const QVariantMap before = Row(file, QStringLiteral("Events"), appointment);
        LoadItem<cEvent>(ItemRef{file, ItemTypeCode::None, appointment}).ExportToPalm();
        // An appointment goes to the date book table with a start and an end, under the same "E"
        // letter as a task, since both are events.
        EXPECT_EQ(RowDifferences(QStringLiteral("DateBook"), QStringLiteral("tblDateBook"),
                                 keyed(DateBookOf(before, QStringLiteral("Dentist"), before.value(QStringLiteral("Notes"))),
                                       QStringLiteral("E%1").arg(appointment), D),
                                 exchangeRow(QStringLiteral("tblDateBook")), key),
                  QStringList());
        EXPECT_EQ(RowDifferences(QStringLiteral("the appointment"), QStringLiteral("Events"), before,
                                 Row(file, QStringLiteral("Events"), appointment), eventMark),
                  QStringList());
    }
    {
        SCOPED_TRACE("a stored occurrence of a recurring task, with its task's notes");
        QFile::remove(exchange());
        const int task = event(ItemTypeCode::Task, QStringLiteral("Water plants"), [](cEvent& e) { e.IsRecurrence = true; });
        // Stored through the item class itself. Its day D+1 and priority 4 differ from the task's
        // D and 2, so the exported row shows whether its values came from the occurrence or from
        // the task.
        cOccurrence o;
        o.SetDefaults();
        o.FileName = file;
        o.EventId = task;
        o.OccStyle = ItemTypeCode::Task;
        o.Contents = QStringLiteral("Water plants");
        o.ADate = o.OrigADate = o.SDate = D + 1;
        o.PriorityId = 4;
        // Gives the occurrence the Id that the reads and the key below depend on.
        o.AddToDatabase();
        const QVariantMap before = Row(file, QStringLiteral("Occurrences"), o.Id);
        const QVariantMap taskRow = Row(file, QStringLiteral("Events"), task);
        LoadItem<cOccurrence>(ItemRef{file, ItemTypeCode::None, o.Id}).ExportToPalm();
        QVariantMap expected = ToDoOf(before, QStringLiteral("Water plants"));
        expected[QStringLiteral("Note")] = taskRow.value(QStringLiteral("Notes"));
        expected = keyed(expected, QStringLiteral("O%1").arg(o.Id), D + 1);
        EXPECT_EQ(RowDifferences(QStringLiteral("ToDo"), QStringLiteral("tblToDo"), expected,
                                 exchangeRow(QStringLiteral("tblToDo")), key),
                  QStringList());
        // Only the mark is excused here. Unlike an event, an occurrence does not have its ImportId
        // rewritten by the export.
        EXPECT_EQ(RowDifferences(QStringLiteral("the occurrence"), QStringLiteral("Occurrences"), before,
                                 Row(file, QStringLiteral("Occurrences"), o.Id), mark),
                  QStringList());
    }
    {
        SCOPED_TRACE("a predicted occurrence leaves its link");
        QFile::remove(exchange());
        const int task = event(ItemTypeCode::Task, QStringLiteral("Call Ann"), [](cEvent& e) { e.IsRecurrence = true; });
        // A predicted occurrence has no stored row, so its values are handed over in this
        // structure. Date D+3 and priority 1 differ from the event's own, which shows that the
        // structure wins.
        ExportManager::RecurringExport r;
        r.theEventId = task;
        r.theContents = QStringLiteral("Call Ann");
        r.theDate = D + 3;
        r.theSTime = 41;
        r.theDuration = 30;
        r.thePriorityId = 1;
        r.theEventType = ItemTypeCode::Task;
        ExportManager().ExportThisRecurringEventToPalm(r);
        const QVariantMap predicted{{QStringLiteral("Status"), int(ItemStatus::Active)},
                                    {QStringLiteral("ADate"), r.theDate},
                                    {QStringLiteral("Notes"), QStringLiteral(" ")},
                                    {QStringLiteral("PriorityId"), 1}};
        EXPECT_EQ(RowDifferences(QStringLiteral("ToDo"), QStringLiteral("tblToDo"),
                                 keyed(ToDoOf(predicted, r.theContents), QStringLiteral("R%1").arg(task), r.theDate),
                                 exchangeRow(QStringLiteral("tblToDo")), key),
                  QStringList());
        // The link holds the key the row went under.
        const QVariantMap link{{QStringLiteral("ExportType"), 1},
                               {QStringLiteral("ExportKey"),
                                keyed({}, QStringLiteral("R%1").arg(task), r.theDate).value(QStringLiteral("ExportKey"))},
                               {QStringLiteral("VantrelId"), QStringLiteral("R%1").arg(task)},
                               {QStringLiteral("ADate"), r.theDate}};
        // With no row of its own to mark, the export is remembered in ExportLinks. The highest Id
        // is the link just written.
        const qint64 linkId = rowsOf(QStringLiteral("SELECT MAX(Id) FROM ExportLinks")).value(0).toLongLong();
        EXPECT_EQ(RowDifferences(QStringLiteral("the link"), QStringLiteral("ExportLinks"), link,
                                 Row(file, QStringLiteral("ExportLinks"), linkId), {}),
                  QStringList());
    }
    // Covers all four blocks: a successful export shows no message.
    EXPECT_EQ(messages.count(), 0);
}

} // namespace
