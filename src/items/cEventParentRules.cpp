// Where a task or appointment may stand: the shared parent rules with the
// event's own parent (a goal or another event), its branch's latest date and
// the limit that the items above it set.

#include "items/cEvent.h"

#include "items/EventBranch.h"
#include "items/EventWalks.h"
#include "items/ParentRules.h"
#include "items/cGoal.h"
#include "items/cRecurrence.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"
#include "services/modFuncs.h"

#include <optional>

namespace {

// Loads the proposed parent: a goal for type 2, an event for any other type.
ParentRules::ParentFacts readParent(int theParentId, short theParentType, const QString& theFilename,
                                    cEvent& parentEvent)
{
    if (theParentType == ItemTypeCode::Goal) {
        cGoal goal;
        goal.SetDefaults();
        goal.FileName = theFilename;
        goal.Id = theParentId;
        goal.Load();
        return {goal.GetMaximumADate(), goal.Status, goal.IsArchived};
    }
    parentEvent = EventBranch::Loaded(theFilename, theParentId);
    return {parentEvent.GetMaximumADate(), parentEvent.Status, parentEvent.IsArchived};
}

ParentCheckResult check(cEvent& e, const ParentRules::Asking& asking, bool dated, int theParentId,
                        short theParentType, const QString& theFilename, bool isCopyMode)
{
    cEvent parentEvent;
    const ParentRules::Reading reading{
        .parent = [&] { return readParent(theParentId, theParentType, theFilename, parentEvent); },
        // Only an event can lie in an event's branch.
        .parentInBranch =
            [&] {
                return theParentType != ItemTypeCode::Goal && modFuncs::IsSameFile(theFilename, e.FileName)
                       && parentEvent.IsAncestor(e.Id);
            },
        .branchLatest = [&] { return e.ChildsLongestAdate(); },
    };
    return ParentRules::Check(asking, {e.Id, dated, e.ADate, e.Status, e.IsArchived}, theParentId, isCopyMode,
                              reading);
}

DayNumber childsLongestAdate(cEvent& e, EventWalks::Trail& trail);

DayNumber dateForItemAbove(cEvent& e, EventWalks::Trail& trail)
{
    if (e.IsRecurrence) {
        const cRecurrence r = EventBranch::RecurrenceOf(e);
        if (r.ADatePreset != DatePreset::None)
            return r.ADate;
    } else if (e.IsDated()) {
        return e.ADate;
    }
    return childsLongestAdate(e, trail);
}

// The walk passes its failures on: a failure at one level answers 0 for
// that level, and the level above goes on with its next child.
DayNumber childsLongestAdate(cEvent& e, EventWalks::Trail& trail)
{
    DayNumber result = 0;
    Trap(trail.Label(), [&] {
        // An undated event still stores an ADate, and it counts here.
        DayNumber longest = e.ADate;
        EventWalks::Downward level;
        level.FileName = e.FileName;
        level.ParentId = e.Id;
        level.EitherEventType = true;
        level.Items = EventWalks::SuccessItems::None;
        level.Event = [&](cEvent& child) {
            // A dated child stands for its whole branch.
            const DayNumber date = dateForItemAbove(child, trail);
            if (date > longest)
                longest = date;
        };
        EventWalks::WalkDown(level, trail);
        result = longest;
    });
    return result;
}

// The label is the one the error box has always shown here.
constexpr const char* kChildsLongestLabel = "cGoal - ChildsLongestADate";

// Whether an event binds the items below it, and with which date. A
// recurring event is dated by its recurrence's end; the event itself keeps
// its own ADate as its limit, an ancestor gives its recurrence's end date.
struct OwnLimit {
    bool dated = false;
    DayNumber date = 0;
};

enum class LimitDate { OwnADate, RecurrenceEnd };

OwnLimit ownLimit(const cEvent& e, LimitDate which)
{
    if (!e.IsRecurrence)
        return {e.IsDated(), e.ADate};
    const cRecurrence r = EventBranch::RecurrenceOf(e);
    return {r.ADatePreset != DatePreset::None, which == LimitDate::OwnADate ? e.ADate : r.ADate};
}

} // namespace

ParentCheckResult cEvent::CanThisBeMyParent(int theParentId, short theParentType, const QString& theFilename,
                                            bool isCopyMode)
{
    static const ParentRules::Asking asking{"cEvent.CanThisBeMyParent_", false};
    return check(*this, asking, IsDated(), theParentId, theParentType, theFilename, isCopyMode);
}

ParentCheckResult cEvent::CanThisBeMyAppParent(int theParentId, short theParentType, const QString& theFilename,
                                               bool isCopyMode)
{
    static const ParentRules::Asking asking{"cEvent.CanThisBeMyAppParent_", true};
    const bool dated = IsRecurrence ? EventBranch::RecurrenceOf(*this).ADatePreset != DatePreset::None : IsDated();
    return check(*this, asking, dated, theParentId, theParentType, theFilename, isCopyMode);
}

DayNumber cEvent::ChildsLongestAdate()
{
    EventWalks::Trail trail(kChildsLongestLabel, EventWalks::Failures::PassedOn);
    trail.Enter(EventWalks::RowKind::Event, Id);
    return childsLongestAdate(*this, trail);
}

DayNumber cEvent::DateForItemAbove()
{
    EventWalks::Trail trail(kChildsLongestLabel, EventWalks::Failures::PassedOn);
    trail.Enter(EventWalks::RowKind::Event, Id);
    return dateForItemAbove(*this, trail);
}

DayNumber cEvent::GetMaximumADate()
{
    const OwnLimit own = ownLimit(*this, LimitDate::OwnADate);
    if (own.dated)
        return own.date;
    if (ParentId < 1)
        return ProgramState::MaxDate;
    DayNumber result = 0;
    Trap("cEvent - GetMaximumADate", [&] {
        EventWalks::Trail trail("cEvent - GetMaximumADate");
        trail.Enter(EventWalks::RowKind::Event, Id);
        std::optional<DayNumber> found;
        int goalId = 0;
        EventWalks::Upward walk;
        walk.FileName = FileName;
        walk.ParentId = ParentId;
        walk.ParentType = ParentType;
        walk.Event = [&](cEvent& ancestor) {
            const OwnLimit limit = ownLimit(ancestor, LimitDate::RecurrenceEnd);
            if (limit.dated)
                found = limit.date;
        };
        // The goals above hand on their own limit.
        walk.Stop = [&](int id, short type) {
            if (type == ItemTypeCode::Objective || type == ItemTypeCode::Goal)
                goalId = id;
            return found || goalId > 0;
        };
        EventWalks::WalkUp(walk, trail);
        if (goalId > 0) {
            cGoal goal;
            goal.SetDefaults();
            goal.FileName = FileName;
            goal.Id = goalId;
            goal.Load();
            found = goal.GetMaximumADate();
        }
        // A loop, a missing ancestor or a link to no item ends the walk
        // without a date: nothing above binds.
        result = trail.LoopsReported() > 0 ? 0 : found.value_or(ProgramState::MaxDate);
    });
    return result;
}
