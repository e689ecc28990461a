// The chain of items above a task or appointment: the objective at its top,
// whether an event lies on it, and moving the event under another item.

#include "items/cEvent.h"

#include "items/cGoal.h"
#include "items/EventBranch.h"
#include "items/EventWalks.h"
#include "items/TreeNodeKey.h"
#include "platform/db/Database.h"
#include "schema/ItemTypes.h"
#include "services/cKVError.h"

int cEvent::GetObjId()
{
    int objective = 0;
    Trap("cEvent - GetObjId", [&] {
        EventWalks::Trail trail("cEvent - GetObjId");
        trail.Enter(EventWalks::RowKind::Event, Id);
        int goalId = 0;
        EventWalks::Upward walk;
        walk.FileName = FileName;
        walk.ParentId = ParentId;
        walk.ParentType = ParentType;
        // The events above only lead on; the first goal names the objective.
        walk.Stop = [&](int id, short type) {
            if (type == ItemTypeCode::Objective || type == ItemTypeCode::Goal)
                goalId = id;
            return goalId > 0;
        };
        // A missing event, a link to no item and a loop end the walk at the
        // top of the routine.
        EventWalks::WalkUp(walk, trail);
        if (goalId > 0 && trail.LoopsReported() == 0) {
            cGoal goal;
            goal.SetDefaults();
            goal.FileName = FileName;
            goal.Id = goalId;
            goal.Load();
            // A missing goal answers the -1 its load leaves.
            objective = goal.GetObjId();
        }
    });
    // A loop of goals answers 0 as well: nothing is filed under a looped chain.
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
        EventWalks::Upward walk;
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
        EventWalks::WalkUp(walk, trail);
    });
    // A chain that comes back to itself counts as reaching the event, so
    // that nothing is dropped into it.
    return found || trail.LoopsReported() > 0;
}

bool cEvent::MoveTo(const QString& theParent)
{
    const TreeNodeKey key = TreeNodeKey::Read(theParent);
    short type = ItemTypeCode::None;
    if (key.Letter() == QChar(TreeNodeLetter::Goal))
        type = ItemTypeCode::Goal;
    else if (key.Letter() == QChar(TreeNodeLetter::Task))
        type = ItemTypeCode::Task;
    else if (key.Letter() == QChar(TreeNodeLetter::Appointment))
        type = ItemTypeCode::Appointment;
    const int id = key.Id();

    // The check refuses a parent from the event's own branch as well.
    const ParentCheckResult answer = CanThisBeMyParent(id, type, FileName, false);
    if (answer == ParentCheckResult::Refused)
        return false;
    ParentId = id;
    ParentType = type;
    // Stores a date the check moved as well.
    Update();
    if (answer == ParentCheckResult::ShortenBelow)
        ShortenADate(ADate);
    else if (answer == ParentCheckResult::ExtendAbove)
        ExtendADate(ADate);
    return true;
}
