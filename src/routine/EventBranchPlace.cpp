// Where a task or appointment may stand: the shared parent rules with the
// event's own parent (a goal or another event), its branch's latest date and
// the limit that the items above it set; and moving it under another item
// once the rules accept the place.

#include "routine/EventBranch.h"

#include "items/ItemHierarchy.h"
#include "items/ItemKinds.h"
#include "items/ItemRef.h"
#include "items/ParentRules.h"
#include "items/TreeNodeKey.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "services/modFuncs.h"

namespace {

// Loads the proposed parent: a goal for type 2, an event for any other type.
ParentRules::ParentFacts readParent(int theParentId, short theParentType, const QString& theFilename,
                                    cEvent& parentEvent)
{
    if (theParentType == ItemTypeCode::Goal) {
        const cGoal goal = LoadItem<cGoal>(theFilename, theParentId);
        return {ItemHierarchy::GetMaximumADate(goal), goal.Status, goal.IsArchived,
                [goal] { return ItemAction::Name(goal); }};
    }
    parentEvent = LoadItem<cEvent>(theFilename, theParentId);
    return {ItemHierarchy::GetMaximumADate(parentEvent), parentEvent.Status, parentEvent.IsArchived,
            [&parentEvent] { return ItemAction::Name(parentEvent); }};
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
                       && ItemHierarchy::IsAncestor(parentEvent, e.Id);
            },
        .branchLatest = [&] { return EventBranch(e).ChildsLongestAdate(); },
    };
    return ParentRules::Check(asking,
                              {e.Id, dated, e.ADate, e.Status, e.IsArchived, [&e] { return ItemAction::Name(e); }},
                              theParentId, isCopyMode, reading);
}

} // namespace

ParentCheckResult EventBranch::CanThisBeMyParent(int theParentId, short theParentType, const QString& theFilename,
                                                 bool isCopyMode)
{
    static const ParentRules::Asking asking{"cEvent.CanThisBeMyParent_", false};
    return check(m_event, asking, m_event.IsDated(), theParentId, theParentType, theFilename, isCopyMode);
}

ParentCheckResult EventBranch::CanThisBeMyAppParent(int theParentId, short theParentType, const QString& theFilename,
                                                    bool isCopyMode)
{
    static const ParentRules::Asking asking{"cEvent.CanThisBeMyAppParent_", true};
    const bool dated = ItemHierarchy::LimitOf(m_event, false).Dated;
    return check(m_event, asking, dated, theParentId, theParentType, theFilename, isCopyMode);
}

bool EventBranch::MoveTo(const QString& theParent)
{
    const TreeNodeKey key = TreeNodeKey::Read(theParent);
    // Only a goal, a task or an appointment is a parent; any other key
    // ("z0" among them) puts the event at the top of its file.
    short type = ItemKinds::TypeOfLetter(key.Letter());
    if (type != ItemTypeCode::Goal && !ItemKinds::IsEventLetter(key.Letter()))
        type = ItemTypeCode::None;
    const int id = key.Id();

    // The check refuses a parent from the event's own branch as well; the
    // move stores a date the check moved.
    return ParentRules::MoveAsChecked<EventBranch>(m_event, CanThisBeMyParent(id, type, m_event.FileName, false),
                                                   [&](cEvent& event) {
                                                       event.ParentId = id;
                                                       event.ParentType = type;
                                                   });
}
