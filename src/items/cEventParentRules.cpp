// Where a task or appointment may stand: the shared parent rules with the
// event's own parent (a goal or another event), its branch's latest date and
// the limit that the items above it set.

#include "items/cEvent.h"

#include "items/EventWalks.h"
#include "items/ItemHierarchy.h"
#include "items/ItemRef.h"
#include "items/ParentRules.h"
#include "items/cGoal.h"
#include "items/cRecurrence.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"
#include "services/modFuncs.h"


namespace {

// Loads the proposed parent: a goal for type 2, an event for any other type.
ParentRules::ParentFacts readParent(int theParentId, short theParentType, const QString& theFilename,
                                    cEvent& parentEvent)
{
    if (theParentType == ItemTypeCode::Goal) {
        cGoal goal = LoadItem<cGoal>(theFilename, theParentId);
        return {goal.GetMaximumADate(), goal.Status, goal.IsArchived};
    }
    parentEvent = LoadItem<cEvent>(theFilename, theParentId);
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
    const ItemHierarchy::Limit own = ItemHierarchy::LimitOf(e, true);
    return own.Dated ? own.Date : childsLongestAdate(e, trail);
}

// The walk passes its failures on: a failure at one level answers 0 for
// that level, and the level above goes on with its next child.
DayNumber childsLongestAdate(cEvent& e, EventWalks::Trail& trail)
{
    DayNumber result = 0;
    Trap(trail.Label(), [&] {
        // An undated event still stores an ADate, and it counts here.
        DayNumber longest = e.ADate;
        EventWalks::Downward level = ItemHierarchy::DatedLevelBelow(e);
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
    const bool dated = ItemHierarchy::LimitOf(*this, false).Dated;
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
    const ItemHierarchy::Limit own = ItemHierarchy::LimitOf(*this, false);
    if (own.Dated)
        return own.Date;
    if (ParentId < 1)
        return ProgramState::MaxDate;
    DayNumber result = 0;
    EventWalks::Trail trail("cEvent - GetMaximumADate");
    Trap(trail.Label(), [&] {
        trail.Enter(EventWalks::RowKind::Event, Id);
        result = ItemHierarchy::LimitAbove(FileName, {ParentId, ParentType}, trail, ProgramState::MaxDate);
    });
    return result;
}
