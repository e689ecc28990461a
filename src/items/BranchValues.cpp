/*
 * Gives one priority, colour or status to the items below a goal or event, by handing EventWalks
 * callbacks that set and save each row. GiveToBranch starts a trail of its own and covers the
 * whole branch through GiveBelow. GiveToActiveBelow changes active rows only and leaves deeper
 * levels to the functions it is given.
 */
#include "items/BranchValues.h"

#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "items/EventWalks.h"
#include "schema/ItemTypes.h"

namespace BranchValues {

namespace {

template <class Item>
void Give(Item& item, Field field, int value)
{
    switch (field) {
    case Field::Priority:
        item.PriorityId = value;
        break;
    case Field::Color:
        item.ItemColor = value;
        break;
    case Field::Status:
        item.Status = short(value);
        break;
    }
    // Saves even a row that already held the value.
    item.Update();
}

template <class Item>
void giveIfActive(Item& item, int status)
{
    if (item.Status != ItemStatus::Active)
        return;
    item.Status = short(status);
    item.Update();
}


} // namespace

void GiveBelow(const QString& fileName, int parentId, short parentType, Field field, int value,
               EventWalks::Trail& trail, const EventWalk& belowEvent)
{
    // One walk over the whole branch, unless each event's branch is left to
    // belowEvent.
    EventWalks::Downward top;
    top.FileName = fileName;
    top.ParentId = parentId;
    top.ParentType = parentType;
    // With belowEvent given, the walk must stay out of the events' branches, or their items would
    // be handled twice.
    top.BelowEvents = !belowEvent;
    top.Question = [&](cEnhancement& q) { Give(q, field, value); };
    top.Event = [&](cEvent& e) {
        Give(e, field, value);
        if (belowEvent)
            belowEvent(e);
    };
    if (parentType == ItemTypeCode::Goal)
        top.Goal = [&](cGoal& g) { Give(g, field, value); };
    EventWalks::WalkBranch(top, trail);
}

void GiveToBranch(const ItemRef& item, Field field, int value, const char* label)
{
    // An objective is walked as a goal, so its child goals are reached too; other kinds keep their
    // own type.
    const bool goal = item.Kind == ItemTypeCode::Goal || item.Kind == ItemTypeCode::Objective;
    EventWalks::Trail trail(label);
    trail.Enter(goal ? EventWalks::RowKind::Goal : EventWalks::RowKind::Event, item.Id);
    GiveBelow(item.File, item.Id, goal ? short(ItemTypeCode::Goal) : item.Kind, field, value, trail);
}

void GiveToActiveBelow(const QString& fileName, int parentId, short parentType, int status,
                       EventWalks::Trail& trail, const EventWalk& belowEvent, const GoalWalk& belowGoal)
{
    EventWalks::Downward level;
    level.FileName = fileName;
    level.ParentId = parentId;
    level.ParentType = parentType;
    level.Question = [&](cEnhancement& q) { giveIfActive(q, status); };
    level.Event = [&](cEvent& e) {
        giveIfActive(e, status);
        // Called untested, so belowEvent must not be empty: an empty std::function throws. Only
        // belowGoal may be left out.
        belowEvent(e);
    };
    if (belowGoal) {
        level.Goal = [&](cGoal& g) {
            giveIfActive(g, status);
            belowGoal(g);
        };
    }
    EventWalks::WalkDown(level, trail);
}

} // namespace BranchValues
