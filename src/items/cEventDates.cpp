// Moving a task's or appointment's due date and carrying it through the
// branch: an extension raises the items above, a shortening pulls in the
// items below, so that no item is due after the item it supports.

#include "items/cEvent.h"

#include "items/EventWalks.h"
#include "items/ItemHierarchy.h"
#include "items/RecurrenceEnginePort.h"
#include "items/cRecurrence.h"
#include "services/cKVError.h"

namespace {

// The size of the column RecurrenceString.
constexpr int kRecurrenceStringSize = 255;

// Sets the date and stores the event. A recurring event's end date moves
// with it and its description and occurrences are rebuilt, also for an
// unchanged date; the recurrence is stored before the event's own row.
void setDate(cEvent& e, DayNumber date)
{
    if (e.IsRecurrence) {
        cRecurrence r = e.LoadedRecurrence();
        if (r.Id > 0) {
            r.Pattern.ADate = date;
            r.BuildRecurrenceString();
            r.Update([](const cRecurrence& stored) { RecurrenceEnginePort::current().RebuildAfterChange(stored); });
            e.TakeRecurrenceString(r.RecurrenceString);
        }
    }
    e.ADate = date;
    e.Update();
}

void extend(cEvent& e, DayNumber date)
{
    EventWalks::Trail trail("cEvent - ExtendADate");
    Trap(trail.Label(), [&] {
        setDate(e, date);
        trail.Enter(EventWalks::RowKind::Event, e.Id);
        ItemHierarchy::RaiseAbove(e.FileName, {e.ParentId, e.ParentType}, date, trail, setDate);
    });
}

void shorten(cEvent& e, DayNumber date, EventWalks::Trail& trail)
{
    Trap(trail.Label(), [&] {
        setDate(e, date);
        EventWalks::Downward level = ItemHierarchy::DatedLevelBelow(e);
        level.Event = [&](cEvent& child) {
            // A dated child that is not later keeps its date and its branch.
            // A recurring child is judged by its own date, not its recurrence's.
            if (!child.IsDated() || child.ADate > date)
                shorten(child, date, trail);
        };
        EventWalks::WalkDown(level, trail);
    });
}

} // namespace

void cEvent::TakeRecurrenceString(const QString& description)
{
    RecurrenceString = description.left(kRecurrenceStringSize);
}

void cEvent::ExtendADate(DayNumber theExtendedADate)
{
    extend(*this, theExtendedADate);
}

void cEvent::ShortenADate(DayNumber theShortenedADate)
{
    EventWalks::Trail trail("cEvent - ShortenADate");
    trail.Enter(EventWalks::RowKind::Event, Id);
    shorten(*this, theShortenedADate, trail);
}
