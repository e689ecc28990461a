// Status cascades of a task or appointment: marking it completed or not
// completed carries down its branch, activating it carries up to every
// ancestor, and a branch can take one status as a whole.

#include "items/cEvent.h"

#include "items/BranchValues.h"
#include "items/EventWalks.h"
#include "items/ItemHierarchy.h"
#include "items/cEnhancement.h"
#include "items/cGoal.h"
#include "services/ProgramState.h"

using EventWalks::Downward;
using EventWalks::Failures;
using EventWalks::RowKind;
using EventWalks::Trail;

namespace {

constexpr char kBranchStatusLabel[] = "cEvent - BranchStatus";
constexpr char kUpdateDescendantsLabel[] = "cEvent - UpdateDescendants";
constexpr char kMakeParentsActiveLabel[] = "cEvent - BranchMakeParentsActive";
// The upcoming walk shows no failure of its own; this names a loop only.
constexpr char kUpcomingLabel[] = "cEvent - BranchUpcomingStatus";

Downward below(const cEvent& event)
{
    Downward level;
    level.FileName = event.FileName;
    level.ParentId = event.Id;
    level.ParentType = event.EventStyle;
    return level;
}

} // namespace

void cEvent::MarkAsCompleted()
{
    Status = ItemStatus::Completed;
    ArchiveDate = ProgramState::current().TodayDate;
    Update();
    BranchActiveSupportItemsStatus(ItemStatus::Completed);
}

void cEvent::MarkAsNotCompleted()
{
    Status = ItemStatus::NotCompleted;
    ArchiveDate = ProgramState::current().TodayDate;
    Update();
    BranchActiveSupportItemsStatus(ItemStatus::NotCompleted);
}

void cEvent::Activate()
{
    Status = ItemStatus::Active;
    Update();
    BranchMakeParentsActive();
}

void cEvent::BranchActiveSupportItemsStatus(int status)
{
    Trail trail(kBranchStatusLabel);
    trail.Enter(RowKind::Event, Id);
    // Only the first level keeps its finished items; below each supporting
    // event, changed or not, everything takes the status.
    BranchValues::GiveToActiveBelow(FileName, Id, EventStyle, status, trail,
                                    [&](cEvent& e) { e.BranchStatus(status, trail); });
}

void cEvent::BranchStatus(int status)
{
    Trail trail(kBranchStatusLabel);
    trail.Enter(RowKind::Event, Id);
    BranchStatus(status, trail);
}

void cEvent::BranchStatus(int status, Trail& trail)
{
    BranchValues::GiveBelow(FileName, Id, EventStyle, BranchValues::Field::Status, status, trail);
}

void cEvent::BranchUpcomingStatus(int status)
{
    Trail trail(kUpcomingLabel, Failures::RetriedOnce);
    trail.Enter(RowKind::Event, Id);
    BranchUpcomingStatus(status, trail);
}

void cEvent::BranchUpcomingStatus(int status, Trail& trail)
{
    Downward level = below(*this);
    // Upcoming: due today or later, whatever the status; or undated and of
    // none of the status given, completed and not completed.
    level.EventCondition = QStringLiteral("(ADate >= ? AND ADatePreset <> ?) "
                                          "OR (ADatePreset = ? AND Status <> ? AND Status <> ? AND Status <> ?)");
    level.EventValues = {ProgramState::current().TodayDate, int(DatePreset::None), int(DatePreset::None), status,
                         int(ItemStatus::Completed), int(ItemStatus::NotCompleted)};
    level.Question = [&](cEnhancement& q) {
        q.Status = short(status);
        q.Update();
    };
    level.Event = [&](cEvent& e) {
        e.Status = short(status);
        e.Update();
        e.BranchUpcomingStatus(status, trail);
    };
    EventWalks::WalkDown(level, trail);
}

void cEvent::UpdateDescendants()
{
    Trail trail(kUpdateDescendantsLabel);
    trail.Enter(RowKind::Event, Id);
    UpdateDescendants(trail);
}

void cEvent::UpdateDescendants(Trail& trail)
{
    // The status held in memory, saved or not, spreads over the branch.
    BranchValues::GiveBelow(FileName, Id, EventStyle, BranchValues::Field::Status, Status, trail);
}

void cEvent::BranchMakeParentsActive()
{
    Trail trail(kMakeParentsActiveLabel);
    trail.Enter(RowKind::Event, Id);
    ItemHierarchy::ActivateAbove(FileName, {ParentId, ParentType}, trail);
}
