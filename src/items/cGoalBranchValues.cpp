// A new priority or colour of an objective or goal given to everything
// below it, at every depth, whatever each item's status or archive flag.

#include "items/cGoal.h"

#include "items/EventWalks.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"

using EventWalks::RowKind;
using EventWalks::Trail;

namespace {

constexpr char kPriorityLabel[] = "cGoal - BranchPriority";
constexpr char kColorLabel[] = "cGoal - BranchColor";

} // namespace

void cGoal::BranchPriority(int priorityId)
{
    Trail trail(kPriorityLabel);
    trail.Enter(RowKind::Goal, Id);
    BranchPriority(priorityId, trail);
}

void cGoal::BranchPriority(int priorityId, Trail& trail)
{
    EventWalks::Downward level;
    level.FileName = FileName;
    level.ParentId = Id;
    level.ParentType = ItemTypeCode::Goal;
    level.Question = [&](cEnhancement& q) {
        q.PriorityId = priorityId;
        q.Update();
    };
    level.Event = [&](cEvent& e) {
        e.PriorityId = priorityId;
        e.Update();
        e.BranchPriority(priorityId);
    };
    level.Goal = [&](cGoal& g) {
        g.PriorityId = priorityId;
        g.Update();
        g.BranchPriority(priorityId, trail);
    };
    EventWalks::WalkDown(level, trail);
}

void cGoal::BranchColor(int color)
{
    Trail trail(kColorLabel);
    trail.Enter(RowKind::Goal, Id);
    BranchColor(color, trail);
}

void cGoal::BranchColor(int color, Trail& trail)
{
    EventWalks::Downward level;
    level.FileName = FileName;
    level.ParentId = Id;
    level.ParentType = ItemTypeCode::Goal;
    level.Question = [&](cEnhancement& q) {
        q.ItemColor = color;
        q.Update();
    };
    level.Event = [&](cEvent& e) {
        e.ItemColor = color;
        e.Update();
        e.BranchColor(color);
    };
    level.Goal = [&](cGoal& g) {
        g.ItemColor = color;
        g.Update();
        g.BranchColor(color, trail);
    };
    EventWalks::WalkDown(level, trail);
}
