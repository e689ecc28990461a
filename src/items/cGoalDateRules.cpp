// The date rules of a goal hierarchy: a goal is due no later than its
// nearest dated ancestor allows, and no earlier than the latest date in its
// own branch. The walks gather the ids below a goal and close the file
// before they visit them, so each item is loaded and saved by its own object.

#include "items/cGoal.h"

#include "items/EventWalks.h"
#include "items/ItemHierarchy.h"
#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/Goal.h"
#include "services/cKVError.h"

#include <vector>

namespace {

struct ItemsBelow {
    std::vector<int> goals;   // child goals
    std::vector<int> events;  // tasks and appointments hung under the goal
};

std::vector<int> idsOf(db::Query q)
{
    std::vector<int> ids;
    while (q.next())
        ids.push_back(q.toInt(0));
    return ids;
}

ItemsBelow itemsBelow(const QString& file, int goalId)
{
    db::Database d = db::Database::open(file);
    ItemsBelow below;
    below.goals = idsOf(db::Query(d, QStringLiteral("SELECT Id FROM Goals WHERE ParentId = ? ORDER BY Id"), {goalId}));
    below.events = idsOf(db::Query(d, QStringLiteral("SELECT Id FROM Events WHERE ParentId = ? AND ParentType = ? ORDER BY Id"),
                                   {goalId, int(ItemTypeCode::Goal)}));
    return below;
}

} // namespace

DayNumber cGoal::GetMaximumADate()
{
    if (IsDated())
        return ADate;
    if (ParentId <= 0)
        return ::ProgramState::MaxDate;
    DayNumber result = 0;
    EventWalks::Trail trail("cGoal - GetMaximumADate");
    Trap(trail.Label(), [&] {
        if (Id > 0)
            trail.Enter(EventWalks::RowKind::Goal, Id);
        result = ItemHierarchy::LimitAbove(FileName, {ParentId, ItemTypeCode::Goal}, trail, ::ProgramState::MaxDate);
    });
    return result;
}

DayNumber cGoal::ChildsLongestAdate()
{
    EventWalks::Trail trail("cGoal - ChildsLongestADate");
    return ChildsLongestAdate(trail);
}

DayNumber cGoal::ChildsLongestAdate(EventWalks::Trail& trail)
{
    DayNumber result = 0;
    Trap(trail.Label(), [&] {
        if (!trail.Enter(EventWalks::RowKind::Goal, Id))
            return;
        // An undated goal still stores an ADate, and it counts here.
        DayNumber longest = ADate;
        const ItemsBelow below = itemsBelow(FileName, Id);
        for (int id : below.goals) {
            cGoal child = LoadItem<cGoal>(FileName, id);
            // A dated child stands for its whole branch.
            const DayNumber date = child.IsDated() ? child.ADate : child.ChildsLongestAdate(trail);
            if (date > longest)
                longest = date;
        }
        for (int id : below.events) {
            cEvent event = LoadItem<cEvent>(FileName, id);
            if (event.Id < 0)
                continue;
            const DayNumber date = event.DateForItemAbove();
            if (date > longest)
                longest = date;
        }
        result = longest;
    });
    return result;
}

void cGoal::ExtendADate(DayNumber theExtendedADate)
{
    EventWalks::Trail trail("cGoal - ExtendADate");
    Trap(trail.Label(), [&] {
        ADate = theExtendedADate;
        Update();
        // The goal itself is not entered: the walk ends at the first item
        // that is not earlier, and the goal no longer is.
        ItemHierarchy::RaiseAbove(FileName, {ParentId, ItemTypeCode::Goal}, theExtendedADate, trail, {});
    });
}

void cGoal::ShortenADate(DayNumber theShortenedADate)
{
    EventWalks::Trail trail("cGoal - ShortenADate");
    ShortenADate(theShortenedADate, trail);
}

void cGoal::ShortenADate(DayNumber theShortenedADate, EventWalks::Trail& trail)
{
    Trap(trail.Label(), [&] {
        if (!trail.Enter(EventWalks::RowKind::Goal, Id))
            return;
        ADate = theShortenedADate;
        Update();
        const ItemsBelow below = itemsBelow(FileName, Id);
        // Depth first: each child goal's branch before the next, then the events.
        for (int id : below.goals) {
            cGoal child = LoadItem<cGoal>(FileName, id);
            if (!child.IsDated() || child.ADate > theShortenedADate)
                child.ShortenADate(theShortenedADate, trail);
        }
        for (int id : below.events) {
            cEvent event = LoadItem<cEvent>(FileName, id);
            // A recurring event is judged by its own date, not its recurrence's.
            if (event.Id > 0 && (!event.IsDated() || event.ADate > theShortenedADate))
                event.ShortenADate(theShortenedADate);
        }
    });
}
