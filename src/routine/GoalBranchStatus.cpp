// Status cascades of an objective or goal: marking it completed or not
// completed carries down to its active supporting items and everything
// deeper, activating it carries up to every ancestor goal, and a branch can
// take one status, priority or colour as a whole.

#include "routine/GoalBranch.h"

#include "items/BranchValues.h"
#include "items/EventWalks.h"
#include "items/ItemHierarchy.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "routine/EventBranch.h"
#include "services/ProgramState.h"

using EventWalks::RowKind;
using EventWalks::Trail;

namespace {

constexpr char kBranchStatusLabel[] = "cGoal - BranchStatus";
constexpr char kActiveSupportLabel[] = "cGoal - BranchActiveSupportItemsStatus";
constexpr char kUpdateDescendantsLabel[] = "cGoal - UpdateDescendants";
constexpr char kMakeParentsActiveLabel[] = "cGoal - BranchMakeParentsActive";
constexpr char kPriorityLabel[] = "cGoal - BranchPriority";
constexpr char kColorLabel[] = "cGoal - BranchColor";

} // namespace

void GoalBranch::BranchUpcomingStatus(int /*status*/)
{
    // A goal has no upcoming items of its own to change.
}

void GoalBranch::MarkAsNotCompleted() { Finish(ItemStatus::NotCompleted); }
void GoalBranch::MarkAsCompleted() { Finish(ItemStatus::Completed); }

void GoalBranch::Finish(int status)
{
    // A goal already of that status keeps its date and its branch.
    if (m_goal.Status == status)
        return;
    m_goal.Status = short(status);
    m_goal.ArchiveDate = ProgramState::current().TodayDate;
    m_goal.Update();
    BranchActiveSupportItemsStatus(status);
}

void GoalBranch::Activate()
{
    // Written also when it was active: an inactive ancestor still changes.
    m_goal.Status = ItemStatus::Active;
    m_goal.Update();
    BranchMakeParentsActive();
}

void GoalBranch::BranchActiveSupportItemsStatus(int status)
{
    Trail trail(kActiveSupportLabel);
    trail.Enter(RowKind::Goal, m_goal.Id);
    // Below a supporting event its own walk holds the same filter for its
    // first level; below a child goal everything takes the status.
    BranchValues::GiveToActiveBelow(
        m_goal.FileName, m_goal.Id, ItemTypeCode::Goal, status, trail,
        [status](cEvent& e) { EventBranch(e).BranchActiveSupportItemsStatus(status); },
        [&](cGoal& g) { GoalBranch(g).BranchStatus(status, trail); });
}

void GoalBranch::BranchStatus(int status)
{
    Trail trail(kBranchStatusLabel);
    trail.Enter(RowKind::Goal, m_goal.Id);
    BranchStatus(status, trail);
}

void GoalBranch::BranchStatus(int status, Trail& trail)
{
    // Below each supporting event the event's own walk goes on, with a trail
    // and a label of its own.
    BranchValues::GiveBelow(m_goal.FileName, m_goal.Id, ItemTypeCode::Goal, BranchValues::Field::Status, status, trail,
                            [status](cEvent& e) { EventBranch(e).BranchStatus(status); });
}

void GoalBranch::UpdateDescendants()
{
    Trail trail(kUpdateDescendantsLabel);
    trail.Enter(RowKind::Goal, m_goal.Id);
    UpdateDescendants(trail);
}

void GoalBranch::UpdateDescendants(Trail& trail)
{
    // The status held in memory, saved or not, spreads over the branch; each
    // supporting event passes on the status it has just been given, in a
    // walk of its own.
    BranchValues::GiveBelow(m_goal.FileName, m_goal.Id, ItemTypeCode::Goal, BranchValues::Field::Status, m_goal.Status,
                            trail,
                            [](cEvent& e) { EventBranch(e).UpdateDescendants(); });
}

void GoalBranch::BranchMakeParentsActive()
{
    Trail trail(kMakeParentsActiveLabel);
    trail.Enter(RowKind::Goal, m_goal.Id);
    ItemHierarchy::ActivateAbove(m_goal.FileName, {m_goal.ParentId, ItemTypeCode::Goal}, trail);
}

void GoalBranch::BranchPriority(int priorityId)
{
    BranchValues::GiveToBranch({m_goal.FileName, ItemTypeCode::Goal, m_goal.Id}, BranchValues::Field::Priority,
                               priorityId, kPriorityLabel);
}

void GoalBranch::BranchColor(int color)
{
    BranchValues::GiveToBranch({m_goal.FileName, ItemTypeCode::Goal, m_goal.Id}, BranchValues::Field::Color, color,
                               kColorLabel);
}
