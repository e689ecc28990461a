// Archiving a task or appointment takes it out of the active views with its
// whole branch and trims its recurrence's pending occurrences; unarchiving
// brings it back with every archived item above it.

#include "items/cEvent.h"

#include "items/EventWalks.h"
#include "items/ItemHierarchy.h"
#include "items/RecurrenceEnginePort.h"
#include "items/cEnhancement.h"
#include "items/cGoal.h"
#include "items/cRecurrence.h"
#include "services/ProgramState.h"

using EventWalks::RowKind;
using EventWalks::Trail;

namespace {

constexpr char kBranchArchiveLabel[] = "cEvent - BranchArchive";
constexpr char kUnarchiveParentsLabel[] = "cEvent - BranchUnarchiveParents";

} // namespace

cRecurrence cEvent::LoadedRecurrence() const
{
    cRecurrence r;
    r.SetDefaults();
    r.FileName = FileName;
    r.EventId = Id;
    r.LoadFromEventId();
    // Not stored with the recurrence; rebuilding its occurrences needs it.
    r.EventStyle = EventStyle;
    return r;
}

void cEvent::Archive()
{
    Trail trail(kBranchArchiveLabel);
    trail.Enter(RowKind::Event, Id);
    Archive(trail);
}

void cEvent::Archive(Trail& trail)
{
    IsArchived = true;
    ArchiveDate = ProgramState::current().TodayDate;
    Update();
    // Whatever the status: nothing of a finished event is still pending.
    if (IsRecurrence)
        RecurrenceEnginePort::current().Archive(LoadedRecurrence());
    BranchArchive(true, trail);
}

void cEvent::Unarchive()
{
    ComeOutOfArchive();
    BranchUnarchiveParents();
}

void cEvent::ComeOutOfArchive()
{
    const bool wasArchived = IsArchived;
    IsArchived = false;
    Update();
    if (wasArchived && IsRecurrence && Status == ItemStatus::Active)
        RecurrenceEnginePort::current().Unarchive(LoadedRecurrence());
}

void cEvent::BranchArchive(bool archiveStatus)
{
    Trail trail(kBranchArchiveLabel);
    trail.Enter(RowKind::Event, Id);
    BranchArchive(archiveStatus, trail);
}

void cEvent::BranchArchive(bool archiveStatus, Trail& trail)
{
    EventWalks::Downward level;
    level.FileName = FileName;
    level.ParentId = Id;
    level.ParentType = EventStyle;
    // A question keeps its ArchiveDate either way.
    level.Question = [&](cEnhancement& q) {
        q.IsArchived = archiveStatus;
        q.Update();
    };
    level.Event = [&](cEvent& e) {
        if (archiveStatus) {
            // Archived again, also when it was before: today's date.
            e.Archive(trail);
            return;
        }
        e.ComeOutOfArchive();
        e.BranchArchive(false, trail);
    };
    EventWalks::WalkDown(level, trail);
}

void cEvent::BranchUnarchiveParents()
{
    Trail trail(kUnarchiveParentsLabel);
    trail.Enter(RowKind::Event, Id);
    ItemHierarchy::Upward walk;
    walk.FileName = FileName;
    walk.ParentId = ParentId;
    walk.ParentType = ParentType;
    // An ancestor that is not archived is passed through unchanged.
    walk.Goal = [](cGoal& g) {
        if (g.IsArchived) {
            g.IsArchived = false;
            g.Update();
        }
    };
    walk.Event = [](cEvent& e) {
        if (e.IsArchived)
            e.ComeOutOfArchive();
    };
    ItemHierarchy::WalkUp(walk, trail);
}
