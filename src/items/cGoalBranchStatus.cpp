// Status cascades of an objective or goal: marking it completed or not
// completed carries down to its active supporting items and everything
// deeper, activating it carries up to every ancestor goal, and a branch can
// take one status as a whole.

#include "items/cGoal.h"

#include "items/EventWalks.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "services/ProgramState.h"

using EventWalks::Downward;
using EventWalks::RowKind;
using EventWalks::Trail;

namespace {

constexpr char kBranchStatusLabel[] = "cGoal - BranchStatus";
constexpr char kActiveSupportLabel[] = "cGoal - BranchActiveSupportItemsStatus";
constexpr char kUpdateDescendantsLabel[] = "cGoal - UpdateDescendants";
constexpr char kMakeParentsActiveLabel[] = "cGoal - BranchMakeParentsActive";

Downward below(const cGoal& goal)
{
    Downward level;
    level.FileName = goal.FileName;
    level.ParentId = goal.Id;
    level.ParentType = ItemTypeCode::Goal;
    return level;
}

} // namespace

void cGoal::BranchUpcomingStatus(int /*status*/)
{
    // A goal has no upcoming items of its own to change.
}

void cGoal::MarkAsNotCompleted()
{
    if (Status == ItemStatus::NotCompleted)
        return;
    Status = ItemStatus::NotCompleted;
    ArchiveDate = ProgramState::current().TodayDate;
    Update();
    BranchActiveSupportItemsStatus(ItemStatus::NotCompleted);
}

void cGoal::MarkAsCompleted()
{
    if (Status == ItemStatus::Completed)
        return;
    Status = ItemStatus::Completed;
    ArchiveDate = ProgramState::current().TodayDate;
    Update();
    BranchActiveSupportItemsStatus(ItemStatus::Completed);
}

void cGoal::Activate()
{
    // Written also when it was active: an inactive ancestor still changes.
    Status = ItemStatus::Active;
    Update();
    BranchMakeParentsActive();
}

void cGoal::BranchActiveSupportItemsStatus(int status)
{
    Trail trail(kActiveSupportLabel);
    trail.Enter(RowKind::Goal, Id);
    Downward level = below(*this);
    // The filter holds for the first level only; below every supporting
    // event and child goal, changed or not, the walk goes on.
    level.Question = [&](cEnhancement& q) {
        if (q.Status == ItemStatus::Active) {
            q.Status = short(status);
            q.Update();
        }
    };
    level.Event = [&](cEvent& e) {
        if (e.Status == ItemStatus::Active) {
            e.Status = short(status);
            e.Update();
        }
        e.BranchActiveSupportItemsStatus(status);
    };
    level.Goal = [&](cGoal& g) {
        if (g.Status == ItemStatus::Active) {
            g.Status = short(status);
            g.Update();
        }
        g.BranchStatus(status, trail);
    };
    EventWalks::WalkDown(level, trail);
}

void cGoal::BranchStatus(int status)
{
    Trail trail(kBranchStatusLabel);
    trail.Enter(RowKind::Goal, Id);
    BranchStatus(status, trail);
}

void cGoal::BranchStatus(int status, Trail& trail)
{
    Downward level = below(*this);
    level.Question = [&](cEnhancement& q) {
        q.Status = short(status);
        q.Update();
    };
    level.Event = [&](cEvent& e) {
        e.Status = short(status);
        e.Update();
        e.BranchStatus(status);
    };
    level.Goal = [&](cGoal& g) {
        g.Status = short(status);
        g.Update();
        g.BranchStatus(status, trail);
    };
    EventWalks::WalkDown(level, trail);
}

void cGoal::UpdateDescendants()
{
    Trail trail(kUpdateDescendantsLabel);
    trail.Enter(RowKind::Goal, Id);
    UpdateDescendants(trail);
}

void cGoal::UpdateDescendants(Trail& trail)
{
    // The status held in memory, saved or not, spreads over the branch;
    // each child goal passes on the status it has just been given.
    const short status = Status;
    Downward level = below(*this);
    level.Question = [&](cEnhancement& q) {
        q.Status = status;
        q.Update();
    };
    level.Event = [&](cEvent& e) {
        e.Status = status;
        e.Update();
        e.UpdateDescendants();
    };
    level.Goal = [&](cGoal& g) {
        g.Status = status;
        g.Update();
        g.UpdateDescendants(trail);
    };
    EventWalks::WalkDown(level, trail);
}

void cGoal::BranchMakeParentsActive()
{
    Trail trail(kMakeParentsActiveLabel);
    trail.Enter(RowKind::Goal, Id);
    EventWalks::Upward walk;
    walk.FileName = FileName;
    walk.ParentId = ParentId;
    walk.ParentType = ItemTypeCode::Goal;
    // Only the inactive ancestors are saved; archive flags and dates stay.
    walk.Goal = [](cGoal& g) {
        if (g.Status != ItemStatus::Active) {
            g.Status = ItemStatus::Active;
            g.Update();
        }
    };
    EventWalks::WalkUp(walk, trail);
}
