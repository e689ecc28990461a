// Copying an objective or goal into the same or another file: its row, its
// resources, challenges and requirements and, on request, its whole branch.

#include "routine/GoalBranch.h"

#include "items/EventWalks.h"
#include "items/GoalListRow.h"
#include "items/ItemHierarchy.h"
#include "items/ItemRef.h"
#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "routine/EventBranch.h"
#include "platform/db/BatchHold.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"
#include "services/modFuncs.h"

#include <utility>
#include <vector>

using EventWalks::RowKind;
using EventWalks::Trail;

namespace {

constexpr char kCopyToLabel[] = "cGoal - CopyTo";

// The latest due date the new parent allows, read in the target file; an
// objective is never limited.
DayNumber parentLimit(int theParentId, const QString& theFilename)
{
    if (theParentId <= 0)
        return ProgramState::MaxDate;
    cGoal parent = LoadItem<cGoal>(theFilename, theParentId);
    return ItemHierarchy::GetMaximumADate(parent);
}

// Whether the goal is the first copy of the running copy operation, met
// again while its own branch is copied in its own file. The marker names
// the file the first copy went into, so a goal of another file with the
// same Id is copied like any other.
bool isFirstCopy(const cGoal& g, const QString& theFilename)
{
    const FirstCopyMarker& marker = ProgramState::current().FirstCopy;
    return marker.CopyItemId == g.Id
           && (marker.CopyItemType == ItemTypeCode::Objective || marker.CopyItemType == ItemTypeCode::Goal)
           && modFuncs::IsSameFile(theFilename, g.FileName) && modFuncs::IsSameFile(marker.FileName, g.FileName);
}

} // namespace

BranchCopied GoalBranch::CopyTo(int theParentId, const QString& theFilename, bool IsFirst, bool IncludeSupport)
{
    // A source branch whose links come back to a goal already met ends
    // there, with one report.
    Trail trail(kCopyToLabel, EventWalks::Failures::PassedOn);
    trail.Enter(RowKind::Goal, m_goal.Id);
    // The goal's row and its whole branch go into the target together: a
    // kill leaves no goal there without its branch. A cut removes its source
    // only after this hold has let go.
    const db::Database target = db::HoldForBatch(theFilename);
    return CopyTo(theParentId, theFilename, IsFirst, IncludeSupport, trail);
}

BranchCopied GoalBranch::CopyTo(int theParentId, const QString& theFilename, bool IsFirst, bool IncludeSupport,
                                  Trail& trail)
{
    BranchCopied result;
    FirstCopyMarker& marker = ProgramState::current().FirstCopy;
    // A marker left by an earlier copy operation must not stop this one.
    if (IsFirst)
        marker = {};
    // The copy starts as the stored row, not as this object's unsaved state.
    cGoal copy = LoadItem<cGoal>(m_goal.FileName, m_goal.Id);
    if (copy.Id < 0)
        return result;
    const DayNumber limit = parentLimit(theParentId, theFilename);

    if (!IsFirst && isFirstCopy(m_goal, theFilename))
        return result;

    // In copy mode only the state rules can refuse, after their message.
    if (GoalBranch(copy).CanThisBeMyParent(theParentId, theFilename, true) != ParentCheckResult::Accepted)
        return result;

    copy.ParentId = theParentId;
    if (!BranchCopy::AddCopy(copy, theFilename, kCopyToLabel,
                             QStringLiteral("The copy of the goal was not stored: the file gave it no Id.")))
        return result;
    result = {true, copy.Id};
    CopyRORsTo(copy.Id, theFilename);
    if (IsFirst)
        marker = {theFilename, copy.Id, ItemTypeCode::Goal};
    if (IncludeSupport)
        CopySupportTo(copy.Id, theFilename, trail);

    // The fit comes after the branch, which is in the target file by now.
    BranchCopy::FitUnderParent<GoalBranch>(copy, limit);
    return result;
}

void GoalBranch::CopySupportTo(int theNewId, const QString& theFilename)
{
    Trail trail(kCopyToLabel, EventWalks::Failures::PassedOn);
    trail.Enter(RowKind::Goal, m_goal.Id);
    CopySupportTo(theNewId, theFilename, trail);
}

void GoalBranch::CopySupportTo(int theNewId, const QString& theFilename, Trail& trail)
{
    EventWalks::Downward level;
    level.FileName = m_goal.FileName;
    level.ParentId = m_goal.Id;
    level.ParentType = ItemTypeCode::Goal;
    level.GoalsFirst = true;
    level.ItemOrder = EventWalks::Order::EventsFirst;
    level.Goal = [&](cGoal& child) { GoalBranch(child).CopyTo(theNewId, theFilename, false, true, trail); };
    level.Event = [&](cEvent& e) { EventBranch(e).CopyTo(theNewId, ItemTypeCode::Goal, theFilename, false, true); };
    level.Question = [&](cEnhancement& q) { q.CopyTo(theNewId, ItemTypeCode::Goal, theFilename); };
    EventWalks::WalkDown(level, trail);
}

void GoalBranch::CopyRORsTo(int theNewId, const QString& theFilename) const
{
    Trap("cGoal - CopyRORsTo", [&] {
        std::vector<std::pair<GoalList, GoalListRow>> rows;
        {
            db::Database source = db::Database::open(m_goal.FileName);
            for (const GoalList list : GoalListRow::AllLists)
                GoalListRow::ReadList(source, list, m_goal.Id,
                                      [&](qint64, const GoalListRow& row) { rows.emplace_back(list, row); });
        }
        db::Database target = db::Database::open(theFilename);
        for (auto& [list, row] : rows) {
            row.GoalId = theNewId;
            GoalListRow::Columns(list).insert(target, row);
        }
    });
}
