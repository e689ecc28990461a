// Moving a task's or appointment's due date and carrying it through the
// branch: an extension raises the items above, a shortening pulls in the
// items below, so that no item is due after the item it supports.

#include "items/cEvent.h"

#include "items/EventBranch.h"
#include "items/EventWalks.h"
#include "items/cGoal.h"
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
        cRecurrence r = EventBranch::RecurrenceOf(e);
        if (r.Id > 0) {
            r.ADate = date;
            r.BuildRecurrenceString();
            r.Update();
            e.TakeRecurrenceString(r.RecurrenceString);
        }
    }
    e.ADate = date;
    e.Update();
}

void extend(cEvent& e, DayNumber date)
{
    Trap("cEvent - ExtendADate", [&] {
        setDate(e, date);
        EventWalks::Trail trail("cEvent - ExtendADate");
        trail.Enter(EventWalks::RowKind::Event, e.Id);
        // Each parent event that is due earlier takes the date; the first
        // that is not ends the walk, and a goal hands it to the goal side.
        bool reachedOneNotEarlier = false;
        int goalId = 0;
        EventWalks::Upward walk;
        walk.FileName = e.FileName;
        walk.ParentId = e.ParentId;
        walk.ParentType = e.ParentType;
        walk.Event = [&](cEvent& parent) {
            if (parent.ADate < date)
                setDate(parent, date);
            else
                reachedOneNotEarlier = true;
        };
        walk.Stop = [&](int id, short type) {
            if (type == ItemTypeCode::Objective || type == ItemTypeCode::Goal)
                goalId = id;
            return reachedOneNotEarlier || goalId > 0;
        };
        EventWalks::WalkUp(walk, trail);
        if (goalId > 0) {
            cGoal goal;
            goal.SetDefaults();
            goal.FileName = e.FileName;
            goal.Id = goalId;
            goal.Load();
            // Dated or not, an earlier goal is raised.
            if (goal.Id > 0 && goal.ADate < date)
                goal.ExtendADate(date);
        }
    });
}

void shorten(cEvent& e, DayNumber date, EventWalks::Trail& trail)
{
    Trap(trail.Label(), [&] {
        setDate(e, date);
        EventWalks::Downward level;
        level.FileName = e.FileName;
        level.ParentId = e.Id;
        level.EitherEventType = true;
        level.Items = EventWalks::SuccessItems::None;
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
