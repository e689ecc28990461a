// Archiving a task or appointment takes it out of the active views with its
// whole branch and trims its recurrence's pending occurrences; unarchiving
// brings it back with every archived item above it.

#include "routine/EventBranch.h"

#include "engine/Occurrences.h"
#include "items/EventWalks.h"
#include "items/ItemHierarchy.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "items/cRecurrence.h"
#include "services/ProgramState.h"

using EventWalks::RowKind;
using EventWalks::Trail;

namespace {

constexpr char kBranchArchiveLabel[] = "cEvent - BranchArchive";
constexpr char kUnarchiveParentsLabel[] = "cEvent - BranchUnarchiveParents";

// Archived again, also when it was before: today's date. Whatever the
// status, nothing of a finished event is still pending.
void archiveOne(cEvent& e)
{
    e.IsArchived = true;
    e.ArchiveDate = ProgramState::current().TodayDate;
    e.Update();
    if (e.IsRecurrence)
        Occurrences::Archive(e.LoadedRecurrence());
}

} // namespace

void EventBranch::Archive()
{
    Trail trail(kBranchArchiveLabel);
    trail.Enter(RowKind::Event, m_event.Id);
    archiveOne(m_event);
    BranchArchive(true, trail);
}

void EventBranch::Unarchive()
{
    ComeOutOfArchive();
    BranchUnarchiveParents();
}

void EventBranch::ComeOutOfArchive()
{
    const bool wasArchived = m_event.IsArchived;
    m_event.IsArchived = false;
    m_event.Update();
    if (wasArchived && m_event.IsRecurrence && m_event.Status == ItemStatus::Active)
        Occurrences::Unarchive(m_event.LoadedRecurrence());
}

void EventBranch::BranchArchive(bool archiveStatus)
{
    Trail trail(kBranchArchiveLabel);
    trail.Enter(RowKind::Event, m_event.Id);
    BranchArchive(archiveStatus, trail);
}

void EventBranch::BranchArchive(bool archiveStatus, Trail& trail)
{
    EventWalks::Downward branch;
    branch.FileName = m_event.FileName;
    branch.ParentId = m_event.Id;
    branch.ParentType = m_event.EventStyle;
    // A question keeps its ArchiveDate either way.
    branch.Question = [&](cEnhancement& q) {
        q.IsArchived = archiveStatus;
        q.Update();
    };
    branch.Event = [&](cEvent& e) {
        if (archiveStatus)
            archiveOne(e);
        else
            EventBranch(e).ComeOutOfArchive();
    };
    EventWalks::WalkBranch(branch, trail);
}

void EventBranch::BranchUnarchiveParents()
{
    Trail trail(kUnarchiveParentsLabel);
    trail.Enter(RowKind::Event, m_event.Id);
    UnarchiveAbove(m_event.FileName, m_event.ParentId, m_event.ParentType, trail);
}

void EventBranch::UnarchiveAbove(const QString& file, qint32 parentId, short parentType, Trail& trail)
{
    ItemHierarchy::Upward walk;
    walk.FileName = file;
    walk.ParentId = parentId;
    walk.ParentType = parentType;
    // Only the archived ancestors are saved; statuses and dates stay.
    walk.Goal = [](cGoal& g) {
        if (g.IsArchived) {
            g.IsArchived = false;
            g.Update();
        }
    };
    walk.Event = [](cEvent& e) {
        if (e.IsArchived)
            EventBranch(e).ComeOutOfArchive();
    };
    ItemHierarchy::WalkUp(walk, trail);
}
