// Status cascades of an objective or goal: marking it completed or not
// completed carries down to its active supporting items and everything
// deeper, activating it carries up to every ancestor goal, and a branch can
// take one status as a whole.

#include "items/cGoal.h"

#include "items/BranchValues.h"
#include "items/EventWalks.h"
#include "items/ItemHierarchy.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "services/ProgramState.h"

using EventWalks::RowKind;
using EventWalks::Trail;

namespace {

constexpr char kBranchStatusLabel[] = "cGoal - BranchStatus";
constexpr char kActiveSupportLabel[] = "cGoal - BranchActiveSupportItemsStatus";
constexpr char kUpdateDescendantsLabel[] = "cGoal - UpdateDescendants";
constexpr char kMakeParentsActiveLabel[] = "cGoal - BranchMakeParentsActive";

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
    // Below a supporting event its own walk holds the same filter for its
    // first level; below a child goal everything takes the status.
    BranchValues::GiveToActiveBelow(
        FileName, Id, ItemTypeCode::Goal, status, trail,
        [status](cEvent& e) { e.BranchActiveSupportItemsStatus(status); },
        [&](cGoal& g) { g.BranchStatus(status, trail); });
}

void cGoal::BranchStatus(int status)
{
    Trail trail(kBranchStatusLabel);
    trail.Enter(RowKind::Goal, Id);
    BranchStatus(status, trail);
}

void cGoal::BranchStatus(int status, Trail& trail)
{
    // Below each supporting event the event's own walk goes on, with a trail
    // and a label of its own.
    BranchValues::GiveBelow(FileName, Id, ItemTypeCode::Goal, BranchValues::Field::Status, status, trail,
                            [status](cEvent& e) { e.BranchStatus(status); });
}

void cGoal::UpdateDescendants()
{
    Trail trail(kUpdateDescendantsLabel);
    trail.Enter(RowKind::Goal, Id);
    UpdateDescendants(trail);
}

void cGoal::UpdateDescendants(Trail& trail)
{
    // The status held in memory, saved or not, spreads over the branch; each
    // supporting event passes on the status it has just been given, in a
    // walk of its own.
    BranchValues::GiveBelow(FileName, Id, ItemTypeCode::Goal, BranchValues::Field::Status, Status, trail,
                            [](cEvent& e) { e.UpdateDescendants(); });
}

void cGoal::BranchMakeParentsActive()
{
    Trail trail(kMakeParentsActiveLabel);
    trail.Enter(RowKind::Goal, Id);
    ItemHierarchy::ActivateAbove(FileName, {ParentId, ItemTypeCode::Goal}, trail);
}
