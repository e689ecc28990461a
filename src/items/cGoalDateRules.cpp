// The date rules of a goal hierarchy: a goal is due no later than its
// nearest dated ancestor allows, and no earlier than the latest date in its
// own branch. The walks gather the ids below a goal and close the file
// before they visit them, so each item is loaded and saved by its own object.

#include "items/cGoal.h"

#include "items/LoopGuard.h"
#include "items/EventBranch.h"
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
        return ::Goal::MaxDate;
    DayNumber result = 0;
    Trap("cGoal - GetMaximumADate", [&] {
        LoopGuard visited("Goals");
        if (Id > 0)
            visited.enter(Id);
        // The nearest dated ancestor decides; those above it are not read.
        for (int p = ParentId; p > 0;) {
            visited.enter(p);
            const cGoal ancestor = LoadedGoal(p);
            if (ancestor.IsDated()) {
                result = ancestor.ADate;
                return;
            }
            p = ancestor.ParentId;
        }
        result = ::Goal::MaxDate;
    });
    return result;
}

DayNumber cGoal::ChildsLongestAdate()
{
    LoopGuard visited("Goals");
    return ChildsLongestAdate(visited);
}

DayNumber cGoal::ChildsLongestAdate(LoopGuard& visited)
{
    DayNumber result = 0;
    Trap("cGoal - ChildsLongestADate", [&] {
        visited.enter(Id);
        // An undated goal still stores an ADate, and it counts here.
        DayNumber longest = ADate;
        const ItemsBelow below = itemsBelow(FileName, Id);
        for (int id : below.goals) {
            cGoal child = LoadedGoal(id);
            // A dated child stands for its whole branch.
            const DayNumber date = child.IsDated() ? child.ADate : child.ChildsLongestAdate(visited);
            if (date > longest)
                longest = date;
        }
        for (int id : below.events) {
            cEvent event = EventBranch::Loaded(FileName, id);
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
    LoopGuard visited("Goals");
    ExtendADate(theExtendedADate, visited);
}

void cGoal::ExtendADate(DayNumber theExtendedADate, LoopGuard& visited)
{
    Trap("cGoal - ExtendADate", [&] {
        visited.enter(Id);
        ADate = theExtendedADate;
        Update();
        if (ParentId <= 0)
            return;
        cGoal parent = LoadedGoal(ParentId);
        // Dated or not, an earlier parent is raised.
        if (parent.ADate < theExtendedADate)
            parent.ExtendADate(theExtendedADate, visited);
    });
}

void cGoal::ShortenADate(DayNumber theShortenedADate)
{
    LoopGuard visited("Goals");
    ShortenADate(theShortenedADate, visited);
}

void cGoal::ShortenADate(DayNumber theShortenedADate, LoopGuard& visited)
{
    Trap("cGoal - ShortenADate", [&] {
        visited.enter(Id);
        ADate = theShortenedADate;
        Update();
        const ItemsBelow below = itemsBelow(FileName, Id);
        // Depth first: each child goal's branch before the next, then the events.
        for (int id : below.goals) {
            cGoal child = LoadedGoal(id);
            if (!child.IsDated() || child.ADate > theShortenedADate)
                child.ShortenADate(theShortenedADate, visited);
        }
        for (int id : below.events) {
            cEvent event = EventBranch::Loaded(FileName, id);
            // A recurring event is judged by its own date, not its recurrence's.
            if (event.Id > 0 && (!event.IsDated() || event.ADate > theShortenedADate))
                event.ShortenADate(theShortenedADate);
        }
    });
}
