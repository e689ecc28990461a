#include "items/BranchValues.h"

#include "items/EventWalks.h"
#include "items/ItemTypes.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"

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

} // namespace

void GiveBelow(const QString& fileName, int parentId, short parentType, Field field, int value,
               EventWalks::Trail& trail)
{
    EventWalks::Downward level;
    level.FileName = fileName;
    level.ParentId = parentId;
    level.ParentType = parentType;
    level.Question = [&](cEnhancement& q) { Give(q, field, value); };
    level.Event = [&](cEvent& e) {
        Give(e, field, value);
        GiveBelow(e.FileName, e.Id, e.EventStyle, field, value, trail);
    };
    if (parentType == ItemTypeCode::Goal) {
        level.Goal = [&](cGoal& g) {
            Give(g, field, value);
            GiveBelow(g.FileName, g.Id, ItemTypeCode::Goal, field, value, trail);
        };
    }
    EventWalks::WalkDown(level, trail);
}

} // namespace BranchValues
