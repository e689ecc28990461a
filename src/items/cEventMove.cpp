// The chain of items above a task or appointment: the objective at its top,
// whether an event lies on it, and moving the event under another item.

#include "items/cEvent.h"

#include "items/EventWalks.h"
#include "items/ItemHierarchy.h"
#include "items/ItemKinds.h"
#include "items/ParentRules.h"
#include "items/TreeNodeKey.h"
#include "platform/db/Database.h"
#include "services/cKVError.h"

int cEvent::GetObjId()
{
    int objective = 0;
    EventWalks::Trail trail("cEvent - GetObjId");
    Trap(trail.Label(), [&] {
        trail.Enter(EventWalks::RowKind::Event, Id);
        const ItemHierarchy::Ended top =
            ItemHierarchy::ObjectiveAbove(FileName, {ParentId, ParentType}, trail, ItemHierarchy::StoredLink);
        // A missing goal answers the -1 its load leaves; a missing event, a
        // link to no item and a loop end the walk at the top of the routine.
        if (top.How == ItemHierarchy::End::Stopped)
            objective = top.At.Id;
        else if (top.How == ItemHierarchy::End::MissingRow && ItemHierarchy::RowKindOf(top.At.Kind) == EventWalks::RowKind::Goal)
            objective = -1;
    });
    // Nothing is filed under a looped chain either.
    return objective == 0 ? RoutineObjId : objective;
}

bool cEvent::IsAncestor(int theEventId)
{
    if (Id == theEventId)
        return true;
    if (ParentType != ItemTypeCode::Task && ParentType != ItemTypeCode::Appointment)
        return false;
    bool found = false;
    EventWalks::Trail trail("cEvent - IsAncestor");
    Trap(trail.Label(), [&] {
        // The trees ask this while an item is dragged: the file stays open
        // over the walk, so each step shares its connection.
        db::Database held = db::Database::open(FileName);
        trail.Enter(EventWalks::RowKind::Event, Id);
        ItemHierarchy::Upward walk;
        walk.FileName = FileName;
        walk.ParentId = ParentId;
        walk.ParentType = ParentType;
        // The walk ends at the first goal: no event lies above a goal.
        walk.Stop = [&](int id, short type) {
            if (type == ItemTypeCode::Objective || type == ItemTypeCode::Goal)
                return true;
            found = id == theEventId;
            return found;
        };
        ItemHierarchy::WalkUp(walk, trail);
    });
    // A chain that comes back to itself counts as reaching the event, so
    // that nothing is dropped into it.
    return found || trail.LoopsReported() > 0;
}

bool cEvent::MoveTo(const QString& theParent)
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
    return ParentRules::MoveAsChecked(*this, CanThisBeMyParent(id, type, FileName, false), [&](cEvent& event) {
        event.ParentId = id;
        event.ParentType = type;
    });
}
