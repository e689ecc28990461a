/*
 * Walks the events under a goal directly in the database, either to find the date a branch
 * competes with or to pull its dates in. Both walks are pairs of functions that call each other:
 * one handles a single event, the other leads on to its children. A single LoopGuard is handed
 * down through each walk. The search stops at the first dated event on a path, and the shortening
 * stops at the first event that already ends in time.
 */
#include "items/SupportingEventDates.h"

#include "items/LoopGuard.h"
#include "items/cRecurrence.h"
#include "platform/FeedbackPort.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/cKVError.h"

#include <vector>

namespace {

struct EventDates {
    bool found = false;
    short EventStyle = 0;
    DayNumber ADate = 0;
    short ADatePreset = 0;
    bool IsRecurrence = false;
    // Dated is decided by the preset, not by ADate, so an event with preset 0 counts as undated
    // even when its ADate holds a day.
    bool isDated() const { return ADatePreset != 0; }
};

// The event's date fields; a missing row beeps, as a load that finds none.
EventDates readEvent(const QString& file, int eventId)
{
    EventDates e;
    db::Database d = db::Database::open(file);
    db::Query q(d, QStringLiteral("SELECT EventStyle, ADate, ADatePreset, IsRecurrence FROM Events WHERE Id = ?"),
                {eventId});
    if (!q.next()) {
        FeedbackPort::current().beep();
        return e;
    }
    e.found = true;
    e.EventStyle = short(q.toInt(0));
    e.ADate = q.toInt(1);
    e.ADatePreset = short(q.toInt(2));
    e.IsRecurrence = q.toBool(3);
    return e;
}

// The ids of the tasks and appointments hung under the event. The file is
// closed again before the caller visits them.
std::vector<int> eventsBelow(const QString& file, int eventId)
{
    std::vector<int> ids;
    db::Database d = db::Database::open(file);
    db::Query q(d,
                QStringLiteral("SELECT Id FROM Events WHERE ParentId = ? AND (ParentType = 3 OR ParentType = 4) "
                               "ORDER BY Id"),
                {eventId});
    while (q.next())
        ids.push_back(q.toInt(0));
    return ids;
}

// The recurrence is looked up by the event it belongs to, not by an Id of its own, so FileName and
// EventId must be set before the load.
cRecurrence recurrenceOf(const QString& file, int eventId, short eventStyle)
{
    cRecurrence r;
    r.SetDefaults();
    r.FileName = file;
    r.EventId = eventId;
    r.EventStyle = eventStyle;
    r.LoadFromEventId();
    return r;
}

DayNumber competingDate(const QString& file, int eventId, LoopGuard& visited);

// Starts from the event's own ADate, so that value comes back when no child has a later one. With
// own 0 and children giving 100 and 120, the result is 120.
DayNumber latestBelow(const QString& file, int eventId, DayNumber own, LoopGuard& visited)
{
    DayNumber result = own;
    for (int child : eventsBelow(file, eventId)) {
        const DayNumber date = competingDate(file, child, visited);
        if (date > result)
            result = date;
    }
    return result;
}

DayNumber competingDate(const QString& file, int eventId, LoopGuard& visited)
{
    DayNumber result = 0;
    Trap("cEvent - ChildsLongestAdate", [&] {
        // Entered before the descent, so the guard sees an id that a loop of ParentId values leads
        // back to.
        visited.enter(eventId);
        const EventDates e = readEvent(file, eventId);
        if (!e.found)
            return;
        if (e.IsRecurrence) {
            const cRecurrence r = recurrenceOf(file, eventId, e.EventStyle);
            // A recurring event is judged by its recurrence's end. With preset 0 it gives no date
            // here and falls through to the search below it.
            if (r.ADatePreset != 0) {
                result = r.ADate;
                return;
            }
        } else if (e.isDated()) {
            result = e.ADate;
            return;
        }
        result = latestBelow(file, eventId, e.ADate, visited);
    });
    return result;
}

void shorten(const QString& file, int eventId, DayNumber date, LoopGuard& visited);

// An event dated on or before the limit ends this path: neither it nor what hangs below it is
// visited. With limit 100, an event at 90 stays and one at 110 goes on to shorten.
void shortenIfLater(const QString& file, int eventId, DayNumber date, LoopGuard& visited)
{
    Trap("cEvent - ShortenADate", [&] {
        const EventDates e = readEvent(file, eventId);
        if (e.found && (!e.isDated() || e.ADate > date))
            shorten(file, eventId, date, visited);
    });
}

void shorten(const QString& file, int eventId, DayNumber date, LoopGuard& visited)
{
    Trap("cEvent - ShortenADate", [&] {
        visited.enter(eventId);
        const EventDates e = readEvent(file, eventId);
        if (!e.found)
            return;
        db::Database d = db::Database::open(file);
        if (e.IsRecurrence) {
            cRecurrence r = recurrenceOf(file, eventId, e.EventStyle);
            r.ADate = date;
            // The string is built after the new end date is set, and then copied into the Events
            // row, so both tables describe the same end.
            r.BuildRecurrenceString();
            r.Update();
            d.execute(QStringLiteral("UPDATE Events SET ADate = ?, RecurrenceString = ? WHERE Id = ?"),
                      {date, r.RecurrenceString, eventId});
        } else {
            d.execute(QStringLiteral("UPDATE Events SET ADate = ? WHERE Id = ?"), {date, eventId});
        }
        // Closed before the children are visited, because each of them opens the file for itself.
        d.close();
        for (int child : eventsBelow(file, eventId))
            shortenIfLater(file, child, date, visited);
    });
}

} // namespace

namespace SupportingEventDates {

DayNumber CompetingDate(const QString& file, int eventId)
{
    LoopGuard visited("Events");
    return competingDate(file, eventId, visited);
}

void ShortenIfLater(const QString& file, int eventId, DayNumber date)
{
    LoopGuard visited("Events");
    shortenIfLater(file, eventId, date, visited);
}

} // namespace SupportingEventDates
