// The date rules below a task or appointment, and moving its due date
// through the branch: an extension raises the items above, a shortening
// pulls in the items below, so that no item is due after the item it
// supports.

#include "routine/EventBranch.h"

#include "engine/Occurrences.h"
#include "engine/RecurrenceRange.h"
#include "items/EventWalks.h"
#include "items/ItemHierarchy.h"
#include "items/cEvent.h"
#include "items/cRecurrence.h"
#include "services/cKVError.h"

namespace {

// The label is the one the error box has always shown here.
constexpr const char* kChildsLongestLabel = "cGoal - ChildsLongestADate";

// The end rules of a recurrence this walk tells apart.
constexpr short kEndsAfterCount = 2;
constexpr short kEndsByDate = 3;

// Gives a recurrence its new end date. One that ended after a count ends by
// that date from now on, its count recounted up to it: a copy derives the
// end of a count-ended recurrence from its count again, and would bring
// back the dates this move took away (or add dates it never had).
void moveEnd(cRecurrence& r, DayNumber date)
{
    if (r.Pattern.ADateStyle == kEndsAfterCount && r.Pattern.ADate != date) {
        r.Pattern.ADateStyle = kEndsByDate;
        r.Pattern.ADate = date;
        RecurrenceRange::CalcNumOccurrences(r.Pattern);
        return;
    }
    r.Pattern.ADate = date;
}

// Sets the date and stores the event. A recurring event's end date moves
// with it and its description and occurrences are rebuilt, also for an
// unchanged date; the recurrence is stored before the event's own row.
void setDate(cEvent& e, DayNumber date)
{
    if (e.IsRecurrence) {
        cRecurrence r = e.LoadedRecurrence();
        if (r.Id > 0) {
            moveEnd(r, date);
            r.BuildRecurrenceString();
            r.Update([](const cRecurrence& stored) { Occurrences::RebuildAfterChange(stored); });
            e.TakeRecurrenceString(r.RecurrenceString);
        }
    }
    e.ADate = date;
    e.Update();
}

} // namespace

void EventBranch::ExtendADate(DayNumber theExtendedADate)
{
    EventWalks::Trail trail("cEvent - ExtendADate");
    Trap(trail.Label(), [&] {
        setDate(m_event, theExtendedADate);
        trail.Enter(EventWalks::RowKind::Event, m_event.Id);
        ItemHierarchy::RaiseAbove(m_event.FileName, {m_event.ParentId, m_event.ParentType}, theExtendedADate, trail,
                                  setDate);
    });
}

void EventBranch::ShortenADate(DayNumber theShortenedADate)
{
    EventWalks::Trail trail("cEvent - ShortenADate");
    trail.Enter(EventWalks::RowKind::Event, m_event.Id);
    ShortenADate(theShortenedADate, trail);
}

void EventBranch::ShortenADate(DayNumber theShortenedADate, EventWalks::Trail& trail)
{
    Trap(trail.Label(), [&] {
        setDate(m_event, theShortenedADate);
        EventWalks::Downward level = ItemHierarchy::DatedLevelBelow(m_event);
        level.Event = [&](cEvent& child) {
            // A dated child that is not later keeps its date and its branch.
            // A recurring child is judged by its own date, not its recurrence's.
            if (!child.IsDated() || child.ADate > theShortenedADate)
                EventBranch(child).ShortenADate(theShortenedADate, trail);
        };
        EventWalks::WalkDown(level, trail);
    });
}

DayNumber EventBranch::ChildsLongestAdate()
{
    EventWalks::Trail trail(kChildsLongestLabel, EventWalks::Failures::PassedOn);
    trail.Enter(EventWalks::RowKind::Event, m_event.Id);
    return ChildsLongestAdate(trail);
}

DayNumber EventBranch::DateForItemAbove()
{
    EventWalks::Trail trail(kChildsLongestLabel, EventWalks::Failures::PassedOn);
    trail.Enter(EventWalks::RowKind::Event, m_event.Id);
    return DateForItemAbove(trail);
}

DayNumber EventBranch::DateForItemAbove(EventWalks::Trail& trail)
{
    const ItemHierarchy::Limit own = ItemHierarchy::LimitOf(m_event, true);
    return own.Dated ? own.Date : ChildsLongestAdate(trail);
}

// The walk passes its failures on: a failure at one level answers 0 for
// that level, and the level above goes on with its next child.
DayNumber EventBranch::ChildsLongestAdate(EventWalks::Trail& trail)
{
    DayNumber result = 0;
    Trap(trail.Label(), [&] {
        // An undated event still stores an ADate, and it counts here.
        DayNumber longest = m_event.ADate;
        EventWalks::Downward level = ItemHierarchy::DatedLevelBelow(m_event);
        level.Event = [&](cEvent& child) {
            // A dated child stands for its whole branch.
            const DayNumber date = EventBranch(child).DateForItemAbove(trail);
            if (date > longest)
                longest = date;
        };
        EventWalks::WalkDown(level, trail);
        result = longest;
    });
    return result;
}
