// The questions a goal or an event asks of the chain above it: the
// objective at its top, whether an item lies on it, and the latest date it
// allows. Each climbs from the item's own link with a trail of its own,
// which reports a loop under the item's trace label.

#include "items/ItemHierarchy.h"

#include "items/cEvent.h"
#include "items/cGoal.h"
#include "platform/db/Database.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"

namespace ItemHierarchy {

int GetObjId(const cGoal& goal)
{
    if (goal.ParentId <= 0)
        return goal.Id;
    int result = 0;
    EventWalks::Trail trail("cGoal - GetObjId");
    Trap(trail.Label(), [&] {
        if (goal.Id > 0)
            trail.Enter(EventWalks::RowKind::Goal, goal.Id);
        const Ended top = ObjectiveAbove(goal.FileName, {goal.ParentId, ItemTypeCode::Goal}, trail, StoredLink);
        // A missing goal answers -1, the Id its load leaves; a loop 0.
        if (top.How == End::Stopped)
            result = top.At.Id;
        else if (top.How == End::MissingRow)
            result = -1;
    });
    return result;
}

int GetObjId(const cEvent& event)
{
    int objective = 0;
    EventWalks::Trail trail("cEvent - GetObjId");
    Trap(trail.Label(), [&] {
        trail.Enter(EventWalks::RowKind::Event, event.Id);
        const Ended top = ObjectiveAbove(event.FileName, {event.ParentId, event.ParentType}, trail, StoredLink);
        // A missing goal answers the -1 its load leaves; a missing event, a
        // link to no item and a loop end the walk at the top of the routine.
        if (top.How == End::Stopped)
            objective = top.At.Id;
        else if (top.How == End::MissingRow && RowKindOf(top.At.Kind) == EventWalks::RowKind::Goal)
            objective = -1;
    });
    // Nothing is filed under a looped chain either.
    return objective == 0 ? RoutineObjId : objective;
}

bool IsAncestor(const cGoal& goal, int theGoalId)
{
    bool result = false;
    EventWalks::Trail trail("cGoal - IsAncestor");
    Trap(trail.Label(), [&] {
        db::Database d = db::Database::open(goal.FileName);
        if (goal.Id == theGoalId) {
            result = true;
            return;
        }
        if (goal.Id > 0)
            trail.Enter(EventWalks::RowKind::Goal, goal.Id);
        const auto reached = [&](const ItemRef& at) { return at.Id == theGoalId; };
        // Only the parent link is read of each goal; a missing row or a Null
        // ends the walk at the top.
        const auto parentOf = [&](const ItemRef& at) {
            const int parent = d.scalar(QStringLiteral("SELECT ParentId FROM Goals WHERE Id = ?"), {at.Id}).toInt();
            return Step{Step::Next, {parent, ItemTypeCode::Goal}};
        };
        const Ended end = Climb(goal.FileName, {goal.ParentId, ItemTypeCode::Goal}, trail, reached, parentOf);
        result = end.How == End::Stopped;
    });
    return result;
}

bool IsAncestor(const cEvent& event, int theEventId)
{
    if (event.Id == theEventId)
        return true;
    if (event.ParentType != ItemTypeCode::Task && event.ParentType != ItemTypeCode::Appointment)
        return false;
    bool found = false;
    EventWalks::Trail trail("cEvent - IsAncestor");
    Trap(trail.Label(), [&] {
        // The trees ask this while an item is dragged: the file stays open
        // over the walk, so each step shares its connection.
        db::Database held = db::Database::open(event.FileName);
        trail.Enter(EventWalks::RowKind::Event, event.Id);
        Upward walk;
        walk.FileName = event.FileName;
        walk.ParentId = event.ParentId;
        walk.ParentType = event.ParentType;
        // The walk ends at the first goal: no event lies above a goal.
        walk.Stop = [&](int id, short type) {
            if (type == ItemTypeCode::Objective || type == ItemTypeCode::Goal)
                return true;
            found = id == theEventId;
            return found;
        };
        WalkUp(walk, trail);
    });
    // A chain that comes back to itself counts as reaching the event, so
    // that nothing is dropped into it.
    return found || trail.LoopsReported() > 0;
}

DayNumber GetMaximumADate(const cGoal& goal)
{
    if (goal.IsDated())
        return goal.ADate;
    if (goal.ParentId <= 0)
        return ::ProgramState::MaxDate;
    DayNumber result = 0;
    EventWalks::Trail trail("cGoal - GetMaximumADate");
    Trap(trail.Label(), [&] {
        if (goal.Id > 0)
            trail.Enter(EventWalks::RowKind::Goal, goal.Id);
        result = LimitAbove(goal.FileName, {goal.ParentId, ItemTypeCode::Goal}, trail, ::ProgramState::MaxDate);
    });
    return result;
}

DayNumber GetMaximumADate(const cEvent& event)
{
    const Limit own = LimitOf(event, false);
    if (own.Dated)
        return own.Date;
    if (event.ParentId < 1)
        return ::ProgramState::MaxDate;
    DayNumber result = 0;
    EventWalks::Trail trail("cEvent - GetMaximumADate");
    Trap(trail.Label(), [&] {
        trail.Enter(EventWalks::RowKind::Event, event.Id);
        result = LimitAbove(event.FileName, {event.ParentId, event.ParentType}, trail, ::ProgramState::MaxDate);
    });
    return result;
}

} // namespace ItemHierarchy
