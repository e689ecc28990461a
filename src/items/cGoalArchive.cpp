// Archiving an objective or goal takes it out of the active views with its
// whole branch, the recurrences below included; unarchiving brings it back
// with every archived goal above it, and a branch can be unarchived as a
// whole, the recurrences of its archived active events rebuilt from today.

#include "items/cGoal.h"

#include "items/EventWalks.h"
#include "items/ItemHierarchy.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cRecurrence.h"
#include "services/ProgramState.h"

using EventWalks::RowKind;
using EventWalks::Trail;

namespace {

constexpr char kBranchArchiveLabel[] = "cGoal - BranchArchive";
constexpr char kUnarchiveParentsLabel[] = "cGoal - BranchUnarchiveParents";

} // namespace

void cGoal::Unarchive()
{
    IsArchived = false;
    Update();
    BranchUnarchiveParents();
}

void cGoal::Archive()
{
    Trail trail(kBranchArchiveLabel);
    trail.Enter(RowKind::Goal, Id);
    Archive(trail);
}

void cGoal::Archive(Trail& trail)
{
    // Archived again, also when it was before: today's date.
    IsArchived = true;
    ArchiveDate = ProgramState::current().TodayDate;
    Update();
    BranchArchive(true, trail);
}

void cGoal::BranchArchive(bool archiveStatus)
{
    Trail trail(kBranchArchiveLabel);
    trail.Enter(RowKind::Goal, Id);
    BranchArchive(archiveStatus, trail);
}

void cGoal::BranchArchive(bool archiveStatus, Trail& trail)
{
    const DayNumber today = ProgramState::current().TodayDate;
    EventWalks::Downward level;
    level.FileName = FileName;
    level.ParentId = Id;
    level.ParentType = ItemTypeCode::Goal;
    // A goal's own question is stamped when archived (an event's keeps its
    // date); unarchiving keeps the date either way.
    level.Question = [&](cEnhancement& q) {
        q.IsArchived = archiveStatus;
        if (archiveStatus)
            q.ArchiveDate = today;
        q.Update();
    };
    level.Event = [&](cEvent& e) {
        if (archiveStatus) {
            // Stamps, saves, archives its recurrence and its own branch.
            e.Archive();
            return;
        }
        e.ComeOutOfArchive();
        e.BranchArchive(false);
    };
    level.Goal = [&](cGoal& g) {
        if (archiveStatus) {
            g.Archive(trail);
            return;
        }
        g.IsArchived = false;
        g.Update();
        g.BranchArchive(false, trail);
    };
    EventWalks::WalkDown(level, trail);
}

void cGoal::BranchUnarchiveParents()
{
    Trail trail(kUnarchiveParentsLabel);
    trail.Enter(RowKind::Goal, Id);
    ItemHierarchy::Upward walk;
    walk.FileName = FileName;
    walk.ParentId = ParentId;
    walk.ParentType = ItemTypeCode::Goal;
    // Only the archived ancestors are saved; statuses and dates stay.
    walk.Goal = [](cGoal& g) {
        if (g.IsArchived) {
            g.IsArchived = false;
            g.Update();
        }
    };
    ItemHierarchy::WalkUp(walk, trail);
}
