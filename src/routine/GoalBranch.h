#pragma once
// The commands that work on an objective or goal together with its branch
// (everything below it) or its ancestors: status, priority and colour
// cascades, archiving, the date rules, its place in the hierarchy, copying
// and removal. A GoalBranch works on one goal object, loaded with its
// FileName: the caller's, or one handed over that it holds itself.

#include "items/cGoal.h"
#include "routine/BranchCopy.h"
#include "schema/ItemTypes.h"
#include "services/DayNumber.h"

#include <QString>

#include <optional>
#include <utility>

namespace EventWalks {
class Trail;
}

class GoalBranch {
public:
    explicit GoalBranch(cGoal& goal)
        : m_goal(goal)
    {
    }
    // Over a goal the caller does not keep, such as a row just loaded: the
    // branch holds it.
    explicit GoalBranch(cGoal&& goal)
        : m_held(std::move(goal))
        , m_goal(*m_held)
    {
    }
    GoalBranch(const GoalBranch&) = delete;
    GoalBranch& operator=(const GoalBranch&) = delete;

    // --- Place in the hierarchy (GoalBranchPlace.cpp) ---
    // Whether the goal may stand under theParentId (0 or below: become an
    // objective) in theFilename, and how its dates are to be repaired. May
    // set ADate in memory; never saves.
    ParentCheckResult CanThisBeMyParent(int theParentId, const QString& theFilename, bool isCopyMode);
    // Whether goalID is this goal or one of its descendants.
    bool IsThisGoalInMyGoalBranch(int goalID);
    // Moves the goal (a fresh Load) under the goal of a tree key ("G12"), or
    // makes it an objective ("z0"), through the parent rules and the date
    // repair they ask for; false when refused, also for a parent from the
    // goal's own branch.
    bool MoveTo(const QString& theParent);

    // --- Date rules (GoalBranchDates.cpp) ---
    // The downward rules walk the branch level by level, one query for the
    // ids under each goal or event and one load for each item. The latest
    // date this goal allows below it is ItemHierarchy::GetMaximumADate.
    // The latest date found in this goal's branch, starting from its own ADate.
    DayNumber ChildsLongestAdate();
    // Sets ADate, saves, and raises every ancestor that is earlier.
    void ExtendADate(DayNumber theExtendedADate);
    // Sets ADate, saves, and pulls in every item below that is later or undated.
    void ShortenADate(DayNumber theShortenedADate);

    // --- Branch operations: walks, status, archive, removal ---
    // Each works on the goal as it stands in memory (loaded, with its
    // FileName) and visits every item below or above it through its own
    // object; the goal itself is written only by the commands. A loop in
    // the parent links ends a walk with one report; an item whose load
    // failed is passed over. Costs, for each item of the branch: one read of
    // the ids below it (a query each for goals, events and questions), one
    // load and one save; the upward walk one load per ancestor.
    //
    // The downward walks (GoalBranchStatus.cpp): the questions under the
    // goal, its supporting events with their own branches (through the
    // events' walks) and its child goals with theirs.
    void BranchPriority(int priorityId);
    void BranchColor(int color);
    void BranchStatus(int status);
    // Every item below takes the Status the goal holds.
    void UpdateDescendants();
    // Only the active items directly below take the status; everything
    // deeper takes it whatever it was.
    void BranchActiveSupportItemsStatus(int status);
    // The upward walk: every ancestor goal that is not active is saved active.
    void BranchMakeParentsActive();

    // Status commands (GoalBranchStatus.cpp). Each saves the goal first.
    // Marking stamps ArchiveDate today and carries the status to the active
    // items below; a goal already of that status is left as it is.
    // Activate makes the goal and its ancestors active. BranchUpcomingStatus
    // changes nothing for a goal.
    void BranchUpcomingStatus(int status);
    void MarkAsNotCompleted();
    void MarkAsCompleted();
    void Activate();

    // Archive (GoalBranchArchive.cpp). Archive stamps the goal and its whole
    // branch with today and archives the recurrences below; Unarchive clears
    // the goal's flag and those of its ancestors. BranchArchive(false)
    // clears every flag below and rebuilds the recurrences of the active
    // events that were archived; the others keep their occurrences.
    void Unarchive();
    void Archive();
    void BranchArchive(bool archiveStatus);
    void BranchUnarchiveParents();

    // Removal (GoalBranchRemoval.cpp), bottom-up: resources, challenges and
    // requirements, supporting events, questions and child goals with their
    // branches, the goal's row last, so a removal that fails part way keeps
    // the goal with what is still under it. Delete asks first, removes the
    // branch in one user action (all of it or, on a refused row, nothing)
    // and answers whether the user confirmed. RemoveMe and RemoveDescendants answer
    // whether everything was removed; a missing row beeps and removes nothing.
    bool Delete();
    bool RemoveMe();
    bool RemoveDescendants();

    // Copying (GoalBranchCopy.cpp). Adds the goal's resources, challenges
    // and requirements, as stored, to the goal theNewId of theFilename, each
    // table in its own order; every row is read before any is added, so a
    // copy within one file copies nothing twice. Texts travel as values,
    // quotes and all. A failure is reported; the rows added stay.
    void CopyRORsTo(int theNewId, const QString& theFilename) const;
    // Copies the child goals (each with its branch), then the supporting
    // events (each with its branch) and the questions of the goal under the
    // goal theNewId of theFilename. The ids are read before anything is
    // copied, so rows the copy adds are never visited.
    void CopySupportTo(int theNewId, const QString& theFilename);

    // Copies the stored goal with its resources, challenges and
    // requirements under the goal theParentId of theFilename (0 or below:
    // as an objective); with IncludeSupport its branch too. IsFirst starts
    // a copy operation and sets the first-copy marker; a goal of the target
    // file met again as that first copy is not copied, so a branch pasted
    // below itself is copied once. The copy's date (or its branch's) is
    // pulled in to the new parent's limit. Nothing is stored when the parent
    // check refuses. Failures other than the reported ones pass to the
    // caller. Costs one load and one insert for each goal, event, question,
    // resource, challenge and requirement copied, and the parent rules'
    // walks above the new parent.
    BranchCopied CopyTo(int theParentId, const QString& theFilename, bool IsFirst, bool IncludeSupport);

private:
    // MarkAsCompleted and MarkAsNotCompleted: status the finished one.
    void Finish(int status);
    // The walks' levels below the first, sharing the rows reached.
    void BranchStatus(int status, EventWalks::Trail& trail);
    void UpdateDescendants(EventWalks::Trail& trail);
    void BranchArchive(bool archiveStatus, EventWalks::Trail& trail);
    bool RemoveMe(EventWalks::Trail& trail);
    bool RemoveDescendants(EventWalks::Trail& trail);
    BranchCopied CopyTo(int theParentId, const QString& theFilename, bool IsFirst, bool IncludeSupport,
                        EventWalks::Trail& trail);
    void CopySupportTo(int theNewId, const QString& theFilename, EventWalks::Trail& trail);

    std::optional<cGoal> m_held;
    cGoal& m_goal;
};
