// Status cascades of a task or appointment: marking it completed or not
// completed carries down its branch, activating it carries up to every
// ancestor, and a branch can take one status, priority or colour as a
// whole.

#include "routine/EventBranch.h"

#include "items/BranchValues.h"
#include "items/EventWalks.h"
#include "items/ItemHierarchy.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "services/ProgramState.h"

using EventWalks::Downward;
using EventWalks::Failures;
using EventWalks::RowKind;
using EventWalks::Trail;

namespace {

constexpr char kBranchStatusLabel[] = "cEvent - BranchStatus";
constexpr char kUpdateDescendantsLabel[] = "cEvent - UpdateDescendants";
constexpr char kMakeParentsActiveLabel[] = "cEvent - BranchMakeParentsActive";
constexpr char kPriorityLabel[] = "cEvent - BranchPriority";
constexpr char kColorLabel[] = "cEvent - BranchColor";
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

void EventBranch::MarkAsCompleted() { Finish(ItemStatus::Completed); }
void EventBranch::MarkAsNotCompleted() { Finish(ItemStatus::NotCompleted); }

void EventBranch::Finish(int status)
{
    m_event.Status = short(status);
    m_event.ArchiveDate = ProgramState::current().TodayDate;
    m_event.Update();
    BranchActiveSupportItemsStatus(status);
}

void EventBranch::Activate()
{
    m_event.Status = ItemStatus::Active;
    m_event.Update();
    BranchMakeParentsActive();
}

void EventBranch::BranchActiveSupportItemsStatus(int status)
{
    Trail trail(kBranchStatusLabel);
    trail.Enter(RowKind::Event, m_event.Id);
    // Only the first level keeps its finished items; below each supporting
    // event, changed or not, everything takes the status.
    BranchValues::GiveToActiveBelow(m_event.FileName, m_event.Id, m_event.EventStyle, status, trail,
                                    [&](cEvent& e) { EventBranch(e).BranchStatus(status, trail); });
}

void EventBranch::BranchStatus(int status)
{
    Trail trail(kBranchStatusLabel);
    trail.Enter(RowKind::Event, m_event.Id);
    BranchStatus(status, trail);
}

void EventBranch::BranchStatus(int status, Trail& trail)
{
    BranchValues::GiveBelow(m_event.FileName, m_event.Id, m_event.EventStyle, BranchValues::Field::Status, status,
                            trail);
}

void EventBranch::BranchUpcomingStatus(int status)
{
    Trail trail(kUpcomingLabel, Failures::RetriedOnce);
    trail.Enter(RowKind::Event, m_event.Id);
    BranchUpcomingStatus(status, trail);
}

void EventBranch::BranchUpcomingStatus(int status, Trail& trail)
{
    Downward level = below(m_event);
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
    };
    // Level by level, the same rule below each event changed.
    EventWalks::WalkBranch(level, trail);
}

void EventBranch::UpdateDescendants()
{
    Trail trail(kUpdateDescendantsLabel);
    trail.Enter(RowKind::Event, m_event.Id);
    UpdateDescendants(trail);
}

void EventBranch::UpdateDescendants(Trail& trail)
{
    // The status held in memory, saved or not, spreads over the branch.
    BranchValues::GiveBelow(m_event.FileName, m_event.Id, m_event.EventStyle, BranchValues::Field::Status,
                            m_event.Status, trail);
}

void EventBranch::BranchMakeParentsActive()
{
    Trail trail(kMakeParentsActiveLabel);
    trail.Enter(RowKind::Event, m_event.Id);
    ItemHierarchy::ActivateAbove(m_event.FileName, {m_event.ParentId, m_event.ParentType}, trail);
}

void EventBranch::BranchPriority(int priorityId)
{
    BranchValues::GiveToBranch({m_event.FileName, m_event.EventStyle, m_event.Id}, BranchValues::Field::Priority,
                               priorityId, kPriorityLabel);
}

void EventBranch::BranchColor(int color)
{
    BranchValues::GiveToBranch({m_event.FileName, m_event.EventStyle, m_event.Id}, BranchValues::Field::Color, color,
                               kColorLabel);
}
