#pragma once
// The commands that work on a task or appointment together with its branch
// (the events and success items below it) or its ancestors: status,
// priority and colour cascades, archiving with its recurrence's
// occurrences, the date rules, its place in the hierarchy, copying and
// removal. An EventBranch works on one event object, loaded with its
// FileName: the caller's, or one handed over that it holds itself.

#include "items/cEvent.h"
#include "routine/BranchCopy.h"
#include "schema/ItemTypes.h"
#include "services/DayNumber.h"

#include <QString>

#include <optional>
#include <utility>

namespace EventWalks {
class Trail;
}

class EventBranch {
public:
    explicit EventBranch(cEvent& event)
        : m_event(event)
    {
    }
    // Over a task or appointment the caller does not keep, such as a row just loaded: the
    // branch holds it.
    explicit EventBranch(cEvent&& event)
        : m_held(std::move(event))
        , m_event(*m_held)
    {
    }
    EventBranch(const EventBranch&) = delete;
    EventBranch& operator=(const EventBranch&) = delete;

    // Each walk works on the event as it stands in memory (loaded, with its
    // FileName) and visits every item below or above it through its own
    // object; a loop in the parent links ends a walk with one report.
    // Costs, for each item of the branch: one read of the ids below it (a
    // query each for events and questions), one load and one save, all on
    // the one opening of the file the walk holds; a recurring event adds
    // the reads and writes of its recurrence and occurrences.
    //
    // Status (EventBranchStatus.cpp). The mark operations stamp
    // ArchiveDate today, save, and give the status to the active items
    // directly below and to everything deeper; Activate saves status 1 and
    // makes every ancestor event and goal active.
    void MarkAsCompleted();
    void MarkAsNotCompleted();
    void Activate();
    // The downward walks change only what lies below the event.
    void BranchActiveSupportItemsStatus(int status);
    void BranchStatus(int status);
    // The questions and the upcoming supporting events (due today or later,
    // or undated and not yet of this status, completed or not completed),
    // level by level. Shows nothing: a failing step is tried once more, then
    // passes to the caller.
    void BranchUpcomingStatus(int status);
    // Every item below takes the Status the event holds.
    void UpdateDescendants();
    void BranchMakeParentsActive();
    // Priority and colour of everything below.
    void BranchPriority(int priorityId);
    void BranchColor(int color);

    // Archive (EventBranchArchive.cpp). Archive stamps the event and its
    // whole branch with today and archives every recurrence among them;
    // Unarchive clears the event's flag and those of its ancestors.
    // Recurrences of active events are rebuilt from today when they come out.
    void Archive();
    void Unarchive();
    void BranchArchive(bool archiveStatus);
    void BranchUnarchiveParents();
    // Clears the flag and saves; an active recurring event that was archived
    // has its pending occurrences rebuilt from today. One that was not keeps
    // every occurrence row: a rebuild would drop its past open occurrences.
    void ComeOutOfArchive();
    // Brings every archived goal and event from parentId of parentType
    // upward in file out of the archive, as Unarchive does for an event's
    // ancestors; the items that are not archived pass through unchanged.
    static void UnarchiveAbove(const QString& file, qint32 parentId, short parentType, EventWalks::Trail& trail);

    // Removal (EventBranchRemoval.cpp), bottom-up: the branch, the
    // recurrence with its occurrences, the row. Delete asks first and
    // removes the branch in one user action, all of it or nothing; both
    // answer whether the event's row was removed. A missing row beeps and
    // removes nothing.
    bool Delete();
    bool RemoveMe();
    void RemoveDescendants();

    // --- Place in the hierarchy: parent rules and moving
    // (EventBranchPlace.cpp), date moves (EventBranchDates.cpp), copying
    // (EventBranchCopy.cpp). Every walk keeps the ids it reached and ends,
    // with one report, where the parent links come back to one of them. The
    // questions about the items above the event (its objective, its
    // ancestors, the latest date they allow) are ItemHierarchy's. ---

    // Whether the event may stand under theParentId (0 or below: the top of
    // the file) of type theParentType (2 a goal, else an event) in
    // theFilename, and how the dates are to be repaired once it is stored
    // there. A parent event from the event's own branch is refused. May set
    // ADate in memory; never stores. isCopyMode leaves only the state rules.
    ParentCheckResult CanThisBeMyParent(int theParentId, short theParentType, const QString& theFilename,
                                        bool isCopyMode);
    // The same check with OK/Cancel questions for an appointment typed into
    // the calendar: ADate never changes, and an undated event is not asked
    // about its branch. A recurring event is dated by its recurrence's end.
    ParentCheckResult CanThisBeMyAppParent(int theParentId, short theParentType, const QString& theFilename,
                                           bool isCopyMode);
    // Moves the event under the item of a tree key ("z0", "G12", "T5",
    // "A7") through the parent rules and the date moves they ask for; false
    // when refused. A key whose rest is not a number throws.
    bool MoveTo(const QString& theParent);

    // The latest due date in the event's branch, starting from its own ADate
    // and looking through undated children; 0 after a failure.
    DayNumber ChildsLongestAdate();
    // What the event adds to the branch of the item above it: a recurring
    // event's end date when its end has a preset, a dated event's ADate, and
    // otherwise ChildsLongestAdate.
    DayNumber DateForItemAbove();
    // Set ADate (a recurring event's end date, description and occurrences
    // too, even for an unchanged date), store the event, then raise every
    // earlier ancestor (Extend) or pull in every later or undated item below
    // (Shorten).
    void ExtendADate(DayNumber theExtendedADate);
    void ShortenADate(DayNumber theShortenedADate);

    // Copies the stored event (and its recurrence) under a parent of
    // theFilename; with IncludeSupport its branch too. IsFirst starts a copy
    // operation and sets the first-copy marker; an event met again as that
    // first copy is not copied. The copy's date is pulled in to the new
    // parent's limit. Nothing is stored when the parent check refuses.
    // Costs one load and one insert for each event and question copied,
    // with the recurrence's row and the parent rules' walks above the new
    // parent; the target file is opened per row.
    BranchCopied CopyTo(int theParentId, short theParentType, const QString& theFilename, bool IsFirst,
                        bool IncludeSupport);
    // Copies the events (each with its branch) and questions directly under
    // the event under the copy theNewId of theFilename.
    void CopySupportTo(int theNewId, const QString& theFilename);

private:
    // MarkAsCompleted and MarkAsNotCompleted: status the finished one.
    void Finish(int status);
    // The walks' levels below the first, sharing the rows reached.
    void BranchStatus(int status, EventWalks::Trail& trail);
    void BranchUpcomingStatus(int status, EventWalks::Trail& trail);
    void UpdateDescendants(EventWalks::Trail& trail);
    void BranchArchive(bool archiveStatus, EventWalks::Trail& trail);
    bool RemoveMe(EventWalks::Trail& trail);
    void RemoveDescendants(EventWalks::Trail& trail);
    BranchCopied CopyTo(int theParentId, short theParentType, const QString& theFilename, bool IsFirst,
                        bool IncludeSupport, EventWalks::Trail& trail);
    void CopySupportTo(int theNewId, const QString& theFilename, EventWalks::Trail& trail);
    DayNumber ChildsLongestAdate(EventWalks::Trail& trail);
    DayNumber DateForItemAbove(EventWalks::Trail& trail);
    void ShortenADate(DayNumber theShortenedADate, EventWalks::Trail& trail);

    std::optional<cEvent> m_held;
    cEvent& m_event;
};
