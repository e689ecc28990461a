/*
 * A test builds its starting state here in steps: an event row first, whose id then goes into a
 * recurrence held in memory or into occurrence and link rows written straight to the tables. Occ
 * is the common currency: the small builder functions make the rows a test stores and the rows it
 * expects, and Rows reads the table back into the same type so that whole vectors can be compared.
 * The helpers that touch the database all work on the fixture's current file, each through its own
 * call, so they share no state but that file.
 */
#pragma once
// Set-up shared by the occurrence engine's tests: a routine made once by the
// program's own creation code and copied for each test, today pinned to a
// Wednesday, and small builders for events, recurrences, occurrence rows
// and export links, with a readable dump of an event's occurrences.

#include "items/cRecurrence.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "routine/cRoutine.h"
#include "schema/ItemTypes.h"
#include "services/cTranslator.h"
#include "services/Goal.h"
#include "services/ProgramState.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/SuiteRoutineFixture.h"

#include <QFile>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace enginetest {

inline DayNumber d(int y, int m, int day)
{
    return Days::Make(y, m, day);
}

// Wednesday, 12 March 2025.
inline const DayNumber kToday = d(2025, 3, 12);

// One occurrence row as the tests compare it.
struct Occ {
    // orig is the date the pattern gives, adate the date the occurrence stands on; they differ
    // once an occurrence has been moved.
    DayNumber orig = 0;
    DayNumber adate = 0;
    short status = ItemStatus::Active;
    bool deleted = false;
    bool exception = false;
    bool next = false;

    // All six fields take part, so an expected row must also match in its flags, and a field added
    // later joins every comparison.
    bool operator==(const Occ&) const = default;
};

// These builders fill Occ by position, so reordering its fields would change their meaning; the
// three bools could be swapped without a compile error.
inline Occ active(DayNumber date) { return {date, date}; }
inline Occ pending(DayNumber date) { return {date, date, ItemStatus::Active, false, false, true}; }
inline Occ completed(DayNumber date) { return {date, date, ItemStatus::Completed}; }
inline Occ notCompleted(DayNumber date) { return {date, date, ItemStatus::NotCompleted}; }
// The status stays Active; only the deleted flag sets this row apart from an active one.
inline Occ tombstone(DayNumber date) { return {date, date, ItemStatus::Active, true}; }
inline Occ exceptionOn(DayNumber orig, DayNumber adate, short status = ItemStatus::Active)
{
    return {orig, adate, status, false, true};
}
// Unlike exceptionOn, this leaves the exception flag off even though the two dates may differ.
inline Occ moved(DayNumber orig, DayNumber adate, short status = ItemStatus::Active)
{
    return {orig, adate, status};
}

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Occ.
inline void PrintTo(const Occ& o, std::ostream* os)
{
    *os << "{orig " << Days::ToDate(o.orig).toString(Qt::ISODate).toStdString() << ", on "
        << Days::ToDate(o.adate).toString(Qt::ISODate).toStdString() << ", status " << o.status
        << (o.deleted ? ", deleted" : "") << (o.exception ? ", exception" : "") << (o.next ? ", next" : "") << "}";
}

// Every day from first to last.
inline std::vector<Occ> dailyActive(DayNumber first, DayNumber last)
{
    std::vector<Occ> rows;
    // Both ends are included: 12 to 14 March gives three rows, equal dates give one, and a last
    // day before the first gives none.
    for (DayNumber day = first; day <= last; ++day)
        rows.push_back(active(day));
    return rows;
}

class EngineRoutine : public SuiteRoutineFixture {
protected:
    EngineRoutine()
        : SuiteRoutineFixture(kToday)
    {
    }

    // A derived fixture with its own SetUp has to call this one first, or no fresh routine is
    // opened for the test.
    void SetUp() override { openFresh(QStringLiteral("Plans.vtr")); }

    // A recurring task (3) or appointment (4) at the top of the file.
    static RoutineBuilder::EventSpec RecurringEvent(short style, const QString& text = QStringLiteral("Swim"),
                                                    bool archived = false, short status = ItemStatus::Active,
                                                    int priority = 7, int color = 0x00336699)
    {
        return {.style = style, .text = text, .parentId = 0, .parentType = 0, .status = status, .archived = archived,
                .recurring = true, .priority = priority, .colour = color};
    }
    int AddEvent(short style, const QString& text = QStringLiteral("Swim"), bool archived = false,
                 short status = ItemStatus::Active, int priority = 7, int color = 0x00336699)
    {
        return RoutineBuilder::AddEvent(file, RecurringEvent(style, text, archived, status, priority, color));
    }

    // Daily every day from start, never ending, not yet stored.
    cRecurrence Daily(int eventId, short style, DayNumber start) const
    {
        cRecurrence r;
        r.SetDefaults();
        r.FileName = file;
        r.EventId = eventId;
        r.EventStyle = style;
        r.Pattern.RecStyle = 1;
        r.Pattern.RecSubStyle = 1;
        r.Pattern.Every = 1;
        r.Pattern.SDate = start;
        // Style 4 takes the end from the preset, and preset 0 sets none; the ADate equal to the
        // start is therefore not an end date.
        r.Pattern.ADateStyle = 4;
        r.Pattern.ADatePreset = 0;
        r.Pattern.ADate = start;
        r.STime = 37;
        r.Duration = 45;
        return r;
    }

    // Weekly every two weeks on the given days from start, never ending.
    cRecurrence Fortnightly(int eventId, short style, DayNumber start, std::initializer_list<int> weekdays) const
    {
        // The substyle, end settings, time and duration stay as Daily set them; only the style,
        // the interval and the weekdays change.
        cRecurrence r = Daily(eventId, style, start);
        r.Pattern.RecStyle = 2;
        r.Pattern.Every = 2;
        for (const int day : weekdays)
            r.Pattern.Weekdays.set(day);
        return r;
    }

    // True is stored as -1, so a query testing these columns for 1 would not match.
    static int yesNo(bool b) { return b ? -1 : 0; }

    // Stores the row without running the engine.
    void StoreRowOnly(cRecurrence& r)
    {
        // The values bind by position and must follow the column list. Month settings and an
        // occurrence count are not among the columns, so this suits patterns like those of Daily
        // and Fortnightly.
        const RecurrencePattern& p = r.Pattern;
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("INSERT INTO Recurrences (EventId, RecStyle, RecSubStyle, Every, ADateStyle, "
                                  "ADatePreset, SDate, ADate, STime, Duration, DoSun, DoMon, DoTue, DoWed, DoThu, "
                                  "DoFri, DoSat, CreateDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {r.EventId, p.RecStyle, p.RecSubStyle, p.Every, p.ADateStyle, p.ADatePreset, p.SDate, p.ADate,
                    r.STime, r.Duration, yesNo(p.Weekdays.DoSun), yesNo(p.Weekdays.DoMon), yesNo(p.Weekdays.DoTue),
                    yesNo(p.Weekdays.DoWed), yesNo(p.Weekdays.DoThu), yesNo(p.Weekdays.DoFri),
                    yesNo(p.Weekdays.DoSat), r.CreateDate});
        // The new row is taken to have the highest Id; writing it back into the caller's object
        // ties that object to the stored row.
        r.Id = db.scalar(QStringLiteral("SELECT MAX(Id) FROM Recurrences")).toInt();
    }

    int AddRow(int eventId, const Occ& o, short style = ItemTypeCode::Appointment)
    {
        // The text is the same for every row and has no field in Occ, so a comparison of Occ
        // values says nothing about it.
        return RoutineBuilder::AddOccurrence(file, {.eventId = eventId, .style = style, .orig = o.orig, .date = o.adate,
                                                    .status = o.status, .deleted = o.deleted, .exception = o.exception,
                                                    .next = o.next,
                                                    .text = QStringLiteral("kept text")});
    }
    void AddRows(int eventId, const std::vector<Occ>& rows, short style = ItemTypeCode::Appointment)
    {
        for (const Occ& o : rows)
            AddRow(eventId, o, style);
    }

    // The event's rows by pattern date, then Id.
    std::vector<Occ> Rows(int eventId)
    {
        std::vector<Occ> rows;
        db::Database db = db::Database::open(file);
        // Deleted rows are not filtered out, so an expected list must include its tombstones. Id
        // settles the order of rows sharing a pattern date, and the columns are selected in the
        // order of Occ's fields.
        db::Query q(db,
                    QStringLiteral("SELECT OrigADate, ADate, Status, IsDeleted, IsException, IsNextTaskOccurrence "
                                   "FROM Occurrences WHERE EventId = ? ORDER BY OrigADate, Id"),
                    {eventId});
        while (q.next())
            rows.push_back({q.toInt(0), q.toInt(1), short(q.toInt(2)), q.toBool(3), q.toBool(4), q.toBool(5)});
        return rows;
    }

    void AddLink(int eventId, DayNumber date, short type)
    {
        // The link refers to its event as R plus the id, R12 for event 12, and Links searches for
        // that same form. The key is built from the date alone, so two events linked on one date
        // get equal keys.
        RoutineBuilder::AddRow(file, QStringLiteral("ExportLinks"),
                               {{QStringLiteral("ExportType"), int(type)},
                                {QStringLiteral("ExportKey"), QStringLiteral("key-%1").arg(date)},
                                {QStringLiteral("VantrelId"), QStringLiteral("R%1").arg(eventId)},
                                {QStringLiteral("ADate"), date}});
    }
    int Links(int eventId, DayNumber date)
    {
        db::Database db = db::Database::open(file);
        // The export type is not part of the condition, so links of different types on the same
        // date are counted together.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ExportLinks WHERE VantrelId = ? AND ADate = ?"),
                         {QStringLiteral("R%1").arg(eventId), date})
            .toInt();
    }

    // The error boxes shown so far under the trace label.
    int Reports(const QString& label) const
    {
        int n = 0;
        // The angle brackets make the label match whole: Save is not found in a prompt holding
        // <SaveAll>. A prompt counts once however often it holds the label.
        for (const auto& m : messages.messages)
            n += m.prompt.contains(QLatin1Char('<') + label + QLatin1Char('>')) ? 1 : 0;
        return n;
    }

};

} // namespace enginetest
