/*
 * Runs one command on the selected item and turns its effect into a single line of text that a
 * test can compare. Run takes a Snapshot of the file, calls the command with the current
 * selection, takes a second Snapshot and joins their Diff with the log. The fixture object is
 * itself the main window, the editors, the viewer and the graph, so a command that asks for one of
 * them ends up in a method here. Role and Rel put names and offsets in place of row ids and day
 * numbers. BuildWorld has to fill the roles before a Diff can name the rows.
 */
#pragma once
// Set-up shared by the tests of the selected calendar item: the engine's
// routine (today Wednesday 12 March 2025) rebuilt as one small world for
// each case, with an appointment, a task and a recurring, performance-
// tracked task with its pending occurrence; scripted editors, viewer,
// graph window and redraws that write what they were asked into one log;
// and a readable difference of the file's rows before and after a command.

#include "EngineFixture.h"
#include "engine/Occurrences.h"

#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "items/EventEditorPort.h"
#include "items/ItemViewerPort.h"
#include "items/OccurrenceEditorPort.h"
#include "items/PerformanceGraphPort.h"
#include "selection/cCurItem.h"
#include "selection/cCurOcc.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/StandInMainWindow.h"

#include <QMap>
#include <map>

namespace calendartest {

using namespace enginetest;

// The dates of the world are offsets from this day, so t + 2 is Friday 14 March.
const DayNumber t = kToday;  // Wednesday

// A day as the tests write it: "t", "t+2", "t-5".
inline QString Rel(DayNumber day)
{
    if (day == t)
        return QStringLiteral("t");
    // Only a later day gets its sign by hand; for an earlier one day - t is already negative and
    // brings its own minus.
    return QStringLiteral("t%1%2").arg(day > t ? QStringLiteral("+") : QString()).arg(day - t);
}

using Row = QMap<QString, QVariant>;
using Table = std::map<int, Row>;

// One object answers for all the ports, so what a command asks of different windows lands in one
// log in the order asked. The Show overloads are told apart by their arguments alone: an event, an
// occurrence, an id with a type, or an id.
class CalendarItemRoutine : public EngineRoutine,
                            public StandInMainWindow,
                            public EventEditorPort,
                            public OccurrenceEditorPort,
                            public ItemViewerPort,
                            public PerformanceGraphPort {
protected:
    void SetUp() override
    {
        EngineRoutine::SetUp();
        // The calendar stands on another day than today, so a row dated t+2 shows that a command
        // took the calendar's day and t that it took today.
        ProgramState::current().CalendarCurrentDate = t + 2;  // Friday
        BuildWorld();
    }

    // A fresh copy of the routine holding the world, the selection empty
    // and the log cleared; the rows get the same ids every time.
    void Rebuild()
    {
        // The old file has to go first, since QFile::copy does not overwrite and would fail. A
        // failed ASSERT leaves only this method; the calling test goes on.
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QFile::copy(templatePath(), file));
        // The selection is a shared instance that outlives the file, so without this the next case
        // would start with the last one's item.
        cCurOcc::instance().Clear();
        BuildWorld();
    }

    // Adds to whatever the file holds and removes nothing, so it needs a fresh copy of the
    // template. The fixed order of the inserts is what keeps the ids the same.
    void BuildWorld()
    {
        app = AddPlainEvent(ItemTypeCode::Appointment, QStringLiteral("Dentist"), t - 5, DatePreset::OneWeek,
                            ItemStatus::Active, QStringLiteral("Bring the card"));
        task = AddPlainEvent(ItemTypeCode::Task, QStringLiteral("Report"), t, DatePreset::Custom,
                             ItemStatus::Completed, QStringLiteral("Two pages"));
        // The event's own date, t+30, differs from the recurrence's start today, so a result shows
        // which of the two was used.
        swim = AddPlainEvent(ItemTypeCode::Task, QStringLiteral("Swim"), t + 30, DatePreset::Custom,
                             ItemStatus::Active, QString(), true);
        cRecurrence r = Daily(swim, ItemTypeCode::Task, t);
        r.PerformanceTrack = true;
        r.ContributionGoal = 2.5f;
        r.ContributionQuestion = QStringLiteral("Laps?");
        // Style 1 adds the rate to the base, and from 1 takes the last earlier row's goal as that
        // base: 2.5 grows to 3.5 before the limits are applied.
        r.IncreaseStyle = 1;
        r.IncreaseRate = 1;
        r.IncreaseFrom = 1;
        r.MaxContribution = 100;
        r.AddToDatabase(Occurrences::Initialize);  // stores the pending occurrence on today
        rec = r.Id;
        {
            db::Database db = db::Database::open(file);
            pend = db.scalar(QStringLiteral("SELECT Id FROM Occurrences WHERE EventId = ?"), {swim}).toInt();
            // Gives the occurrence the same archive date as the events, so a command that archives
            // it anew shows as a change from t-20.
            db.execute(QStringLiteral("UPDATE Occurrences SET ArchiveDate = ? WHERE Id = ?"), {t - 20, pend});
        }
        // The key holds the table as well as the id, since rows of different tables can share an
        // id.
        roles = {{{QStringLiteral("Events"), app}, QStringLiteral("app")},
                 {{QStringLiteral("Events"), task}, QStringLiteral("task")},
                 {{QStringLiteral("Events"), swim}, QStringLiteral("swim")},
                 {{QStringLiteral("Recurrences"), rec}, QStringLiteral("rec")},
                 {{QStringLiteral("Occurrences"), pend}, QStringLiteral("pend")}};
        log.clear();
    }

    // A task or appointment as the program stores it, dated, archived on t-20.
    RoutineBuilder::EventSpec Plain(short style, const QString& text, DayNumber aDate, short preset, short status,
                                    const QString& notes, bool recurring = false) const
    {
        // The values are easy to recognise in a new occurrence's text: a copy of them reads p7,
        // #112233 and slot 37/30.
        return {.style = style, .text = text, .due = aDate, .preset = preset, .status = status, .recurring = recurring,
                .priority = 7, .colour = 0x00112233, .sTime = 37, .duration = 30, .notes = notes, .archiveDate = t - 20,
                .through = RoutineBuilder::Through::ItemClass};
    }
    // The recurring flag only marks the event. Its recurrence row has to be stored separately, as
    // BuildWorld does for Swim.
    int AddPlainEvent(short style, const QString& text, DayNumber aDate, short preset, short status,
                      const QString& notes, bool recurring = false)
    {
        return RoutineBuilder::AddEvent(file, Plain(style, text, aDate, preset, status, notes, recurring));
    }

    DayNumber LoadedOrig(int occurrenceId) { return Column(occurrenceId, QStringLiteral("OrigADate")); }
    DayNumber LoadedADate(int occurrenceId) { return Column(occurrenceId, QStringLiteral("ADate")); }
    // The column goes into the SQL text because a placeholder can stand for a value but not for a
    // name. A Null date is answered as 0.
    DayNumber Column(int occurrenceId, const QString& column)
    {
        db::Database db = db::Database::open(file);
        return db.scalar(QStringLiteral("SELECT %1 FROM Occurrences WHERE Id = ?").arg(column), {occurrenceId}).toInt();
    }

    // --- Rows before and after: tables and changed columns in the order of
    // their names ---
    std::map<QString, Table> Snapshot()
    {
        std::map<QString, Table> tables;
        db::Database db = db::Database::open(file);
        // A change to a table not listed here leaves no trace in the result. The map sorts by
        // name, so Diff reports Events, ExportLinks, Occurrences, Recurrences whatever the order
        // here.
        for (const QString& name : {QStringLiteral("Events"), QStringLiteral("Recurrences"),
                                   QStringLiteral("Occurrences"), QStringLiteral("ExportLinks")}) {
            db::Query q(db, QStringLiteral("SELECT * FROM %1 ORDER BY Id").arg(name));
            const QStringList columns = q.columnNames();
            // Makes the entry even when the table has no rows; Diff looks each name up with at(),
            // which throws on a missing one.
            Table& table = tables[name];
            while (q.next()) {
                Row row;
                for (int c = 0; c < columns.size(); ++c)
                    row.insert(columns[c], q.value(c));
                table[row.value(QStringLiteral("Id")).toInt()] = row;
            }
        }
        return tables;
    }

    // Goes by the column's name, since a flag is stored as a plain number. Value then prints -1
    // and 1 alike as 1, so a true flag written in another form is no change.
    static bool isFlag(const QString& column)
    {
        return column.startsWith(QLatin1String("Is")) || column.startsWith(QLatin1String("Exported"))
            || column == QLatin1String("ContributionMade") || column == QLatin1String("PerformanceTrack");
    }

    static QString Value(const QString& column, const QVariant& v)
    {
        // Has to come before the conversions, which would turn it into 0. A column the row lacks
        // also reads "null", as QMap::value answers an invalid QVariant for it.
        if (!v.isValid())
            return QStringLiteral("null");
        if (isFlag(column))
            return v.toInt() != 0 ? QStringLiteral("1") : QStringLiteral("0");
        // IsSDate ends in "Date" too, but was already answered as a flag above; otherwise its 1
        // would print as an offset from t.
        if (column.endsWith(QLatin1String("Date")) && column != QLatin1String("LastDatePerformed"))
            return Rel(v.toInt());
        // Six significant digits hide the tail of a widened float: 0.1f reads 0.1. A difference
        // beyond the sixth digit is therefore not reported.
        if (v.typeId() == QMetaType::Double)
            return QString::number(v.toDouble());
        return v.toString();
    }

    QString Role(const QString& table, int id) const
    {
        const auto it = roles.find({table, id});
        // A row the command itself made has no role and reads as table and id, such as Events#4.
        return it == roles.end() ? QStringLiteral("%1#%2").arg(table).arg(id) : it->second;
    }

    // A new row, the fields that tell one from another.
    QString NewRow(const QString& table, const Row& r) const
    {
        const auto v = [&](const char* column) { return Value(QLatin1String(column), r.value(QLatin1String(column))); };
        if (table == QLatin1String("Occurrences")) {
            // The three arg calls fill the lowest markers left, nine, nine and then seven, so the
            // arguments must keep the order of the numbers. A percent sign with a digit in the
            // event's text would be taken for a marker by the next call.
            return QStringLiteral("+occ %1 '%2' k%3 #%4 orig %5 on %6 create %7 s%8 sd %9/%10 arch %11 exc%12 del%13 "
                                  "next%14 p%15 slot %16/%17 pt%18 goal %19 '%20' made%21 act%22 marks %23%24%25")
                .arg(Role(QStringLiteral("Events"), r.value(QStringLiteral("EventId")).toInt()), v("Event"),
                     v("OccStyle"), QString::number(r.value(QStringLiteral("ItemColor")).toInt(), 16), v("OrigADate"),
                     v("ADate"), v("CreateDate"), v("Status"), v("SDate"))
                .arg(v("IsSDate"), v("ArchiveDate"), v("IsException"), v("IsDeleted"), v("IsNextTaskOccurrence"),
                     v("PriorityId"), v("STime"), v("Duration"), v("PerformanceTrack"))
                .arg(v("ContributionGoal"), v("ContributionQuestion"), v("ContributionMade"), v("ActualContribution"),
                     v("ExportedToPalm"), v("ExportedToOutlook"), v("ExportedToAct"));
        }
        // The parent is looked up among the events only; a parent id of 0 has no role and reads
        // Events#0.
        if (table == QLatin1String("Events")) {
            return QStringLiteral("+event '%1' k%2 under %3/%4 on %5 slot %6 notes '%7'")
                .arg(v("Event"), v("EventStyle"),
                     Role(QStringLiteral("Events"), r.value(QStringLiteral("ParentId")).toInt()), v("ParentType"),
                     v("ADate"), v("STime"), v("Notes"));
        }
        return QStringLiteral("+%1").arg(table);
    }

    // The old rows come first, for deletions and changes, then the rows without an old
    // counterpart, so a table's new rows end its part. Equal snapshots give an empty text.
    QString Diff(const std::map<QString, Table>& before, const std::map<QString, Table>& after) const
    {
        QStringList parts;
        for (const auto& [name, was] : before) {
            const Table& now = after.at(name);
            for (const auto& [id, row] : was) {
                const auto it = now.find(id);
                if (it == now.end()) {
                    parts << QStringLiteral("-") + Role(name, id);
                    continue;
                }
                QStringList changes;
                for (auto c = row.begin(); c != row.end(); ++c) {
                    // An event written back takes ImportId "0" where a new
                    // one left it Null, whatever the command.
                    if (c.key() == QLatin1String("ImportId"))
                        continue;
                    // The printed forms are compared, not the raw values, so a number and the same
                    // number stored as text count as equal. A moved date reads "ADate t>t+2".
                    const QString old = Value(c.key(), c.value());
                    const QString fresh = Value(c.key(), it->second.value(c.key()));
                    if (old != fresh)
                        changes << QStringLiteral("%1 %2>%3").arg(c.key(), old, fresh);
                }
                if (!changes.isEmpty())
                    parts << Role(name, id) + QLatin1Char(' ') + changes.join(QStringLiteral(", "));
            }
            for (const auto& [id, row] : now) {
                if (!was.count(id))
                    parts << NewRow(name, row);
            }
        }
        return parts.join(QStringLiteral("; "));
    }

    // Runs the command and answers what changed in the file, then what
    // the command asked of the screen: "<rows> | <log>".
    template <class Command>
    std::string Run(Command&& command)
    {
        const auto before = Snapshot();
        // Messages are counted, not cleared, so those of earlier runs stay available to the test.
        const int asked = messages.count();
        log.clear();
        command(cCurOcc::instance());
        QStringList shown = log;
        // Several messages still give one "asked", and it stands first even if the command drew or
        // opened something before it.
        if (messages.count() > asked)
            shown.prepend(QStringLiteral("asked"));
        QString result = Diff(before, Snapshot());
        // When no row changed, the text starts with the bar, as in " | refresh 3".
        if (!shown.isEmpty())
            result += QStringLiteral(" | ") + shown.join(QStringLiteral(", "));
        return result.toStdString();
    }

    // A pickedAt of 0 leaves the day as SetKey left it. The day is set after the key so that the
    // picked one stands.
    void Select(const QString& key, DayNumber pickedAt = 0)
    {
        cCurOcc::instance().SetKey(key);
        if (pickedAt != 0)
            cCurOcc::instance().SetADate(pickedAt);
    }

    // --- The screen, scripted ---
    void DrawTrees() override { m_allWindows = true; }
    // Kept out of the log, so it is not part of Run's answer and a test has to look at the list
    // itself.
    void ShowInTree(const QString& treeKey) override { shownInTree << treeKey; }
    // The log entry is written here and not in DrawTrees: "refresh 0" when the trees were drawn
    // since the last call, "refresh 3" when only this was asked.
    void DrawCoach() override
    {
        log << (m_allWindows ? QStringLiteral("refresh 0") : QStringLiteral("refresh 3"));
        m_allWindows = false;
    }
    void Show(cEvent& event, EditorMode mode) override
    {
        log << QStringLiteral("event editor %1 %2")
                   .arg(mode == EditorMode::Add ? QStringLiteral("new") : Role(QStringLiteral("Events"), event.Id))
                   .arg(int(mode));
        // Set on both paths, so a mark left from an earlier use of the event does not survive.
        event.WasCancelled = cancelEditors;
        if (cancelEditors)
            return;
        // The script stores the event itself, as on OK, so the row turns up in Run's second
        // Snapshot.
        if (mode == EditorMode::Add)
            event.AddToDatabase();
        else
            event.Update();
    }
    void Show(cOccurrence& occurrence, EditorMode mode) override
    {
        log << QStringLiteral("occurrence editor %1").arg(int(mode));
        occurrence.WasCancelled = cancelEditors;
        if (cancelEditors)
            return;
        // Whatever is confirmed here is an exception, so an edited pending occurrence also shows
        // IsException 0>1 if it was none before.
        occurrence.IsException = true;
        if (mode == EditorMode::Add) {
            occurrence.Status = ItemStatus::Active;
            occurrence.AddToDatabase();
        } else {
            occurrence.Update();
        }
    }
    void Show(qint32 itemId, short itemType) override
    {
        log << QStringLiteral("viewer %1/%2").arg(Role(QStringLiteral("Events"), itemId)).arg(itemType);
    }
    void Show(qint32 eventId) override
    {
        log << QStringLiteral("graph %1").arg(Role(QStringLiteral("Events"), eventId));
    }

    int app = 0, task = 0, swim = 0, rec = 0, pend = 0;
    std::map<std::pair<QString, int>, QString> roles;
    QStringList log;
    // The nodes brought into view in the success tree, in order.
    QStringList shownInTree;
    // Both editors obey it. Rebuild leaves it as it is, so a test that sets it for one case has to
    // set it back for the next.
    bool cancelEditors = false;

private:
    bool m_allWindows = false;
    // Declared after the log and the roles, these are destroyed before them, so the ports are
    // released while what their methods use still exists.
    MainWindowPort::Override m_mainWindow{*this};
    EventEditorPort::Override m_eventEditor{*this};
    OccurrenceEditorPort::Override m_occurrenceEditor{*this};
    ItemViewerPort::Override m_viewer{*this};
    PerformanceGraphPort::Override m_graph{*this};
};

} // namespace calendartest
