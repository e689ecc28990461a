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
    EventWalks::Downward level;
    level.FileName = fileName;
    level.ParentId = parentId;
    level.ParentType = parentType;
    level.Question = [&](cEnhancement& q) { Give(q, field, value); };
    level.Event = [&](cEvent& e) {
        Give(e, field, value);
        if (belowEvent)
            belowEvent(e);
        else
            GiveBelow(e.FileName, e.Id, e.EventStyle, field, value, trail);
    };
    if (parentType == ItemTypeCode::Goal) {
        level.Goal = [&](cGoal& g) {
            Give(g, field, value);
            GiveBelow(g.FileName, g.Id, ItemTypeCode::Goal, field, value, trail, belowEvent);
        };
    }
    EventWalks::WalkDown(level, trail);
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
