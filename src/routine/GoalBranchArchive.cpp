// Archiving an objective or goal takes it out of the active views with its
// whole branch, the recurrences below included; unarchiving brings it back
// with every archived goal above it, and a branch can be unarchived as a
// whole, the recurrences of its archived active events rebuilt from today.

#include "routine/GoalBranch.h"

#include "items/EventWalks.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "routine/EventBranch.h"
#include "services/ProgramState.h"

using EventWalks::RowKind;
using EventWalks::Trail;

namespace {

constexpr char kBranchArchiveLabel[] = "cGoal - BranchArchive";
constexpr char kUnarchiveParentsLabel[] = "cGoal - BranchUnarchiveParents";

} // namespace

void GoalBranch::Unarchive()
{
    m_goal.IsArchived = false;
    m_goal.Update();
    BranchUnarchiveParents();
}

void GoalBranch::Archive()
{
    Trail trail(kBranchArchiveLabel);
    trail.Enter(RowKind::Goal, m_goal.Id);
    // Archived again, also when it was before: today's date.
    m_goal.IsArchived = true;
    m_goal.ArchiveDate = ProgramState::current().TodayDate;
    m_goal.Update();
    BranchArchive(true, trail);
}

void GoalBranch::BranchArchive(bool archiveStatus)
{
    Trail trail(kBranchArchiveLabel);
    trail.Enter(RowKind::Goal, m_goal.Id);
    BranchArchive(archiveStatus, trail);
}

void GoalBranch::BranchArchive(bool archiveStatus, Trail& trail)
{
    const DayNumber today = ProgramState::current().TodayDate;
    // One walk over the goals of the branch; each supporting event takes its
    // own branch in a walk of its own.
    EventWalks::Downward branch;
    branch.FileName = m_goal.FileName;
    branch.ParentId = m_goal.Id;
    branch.ParentType = ItemTypeCode::Goal;
    branch.BelowEvents = false;
    // A goal's own question is stamped when archived (an event's keeps its
    // date); unarchiving keeps the date either way.
    branch.Question = [&](cEnhancement& q) {
        q.IsArchived = archiveStatus;
        if (archiveStatus)
            q.ArchiveDate = today;
        q.Update();
    };
    branch.Event = [&](cEvent& e) {
        if (archiveStatus) {
            // Stamps, saves, archives its recurrence and its own branch.
            EventBranch(e).Archive();
            return;
        }
        EventBranch event(e);
        event.ComeOutOfArchive();
        event.BranchArchive(false);
    };
    branch.Goal = [&](cGoal& g) {
        g.IsArchived = archiveStatus;
        // Archived again, also when it was before: today's date.
        if (archiveStatus)
            g.ArchiveDate = today;
        g.Update();
    };
    EventWalks::WalkBranch(branch, trail);
}

void GoalBranch::BranchUnarchiveParents()
{
    Trail trail(kUnarchiveParentsLabel);
    trail.Enter(RowKind::Goal, m_goal.Id);
    // A goal's ancestors are goals only.
    EventBranch::UnarchiveAbove(m_goal.FileName, m_goal.ParentId, ItemTypeCode::Goal, trail);
}
