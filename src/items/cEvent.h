#pragma once
// One row of Events: a task (EventStyle 3) or an appointment (4) under a
// goal, under another event or at the top of its file, held as a copy of its
// row. Every operation opens FileName by itself and closes it again. Use:
// SetDefaults, set FileName, then set Id and Load, or fill the fields and
// AddToDatabase; after changing fields, Update writes the row back.

#include "schema/ItemTypes.h"
#include "services/DayNumber.h"

#include <QString>

namespace db {
template <class Row>
class RowMap;
}
class cRecurrence;
namespace EventWalks {
class Trail;
}

class cEvent {
public:
    // --- Stored columns, named as in the table ---
    bool IsArchived = false;
    short SDatePreset = 0;      // DatePreset of the start date
    DayNumber SDate = 0;
    bool ExportedToPalm = false;
    bool ExportedToOutlook = false;
    bool ExportedToAct = false;
    QString Notes;
    bool ExpandInGoalTree = false;
    short ADatePreset = 0;      // DatePreset; 0 means no due date, ADate does not count
    int ItemColor = 0;          // 0x00BBGGRR
    DayNumber ArchiveDate = 0;  // day of archiving, completion or marking not completed
    QString RecurrenceString;   // readable description of the recurrence
    int PriorityId = 0;
    QString ImportId;           // "0" for every event the program makes
    short Status = 0;           // ItemStatus
    bool IsRecurrence = false;  // its pattern is the Recurrences row with EventId = Id
    int Duration = 0;           // minutes
    int STime = 0;              // TimeSlot
    DayNumber ADate = 0;        // due date of a task, date of an appointment
    DayNumber CreateDate = 0;   // the presets count from it
    QString Contents;           // column Event
    short ParentType = 0;       // ItemTypeCode of the parent: 0 (or 8) top, 2 goal, 3, 4 event
    int ParentId = 0;           // 0 at the top of the file
    short EventStyle = 0;       // 3 task, 4 appointment
    int Id = 0;                 // 0 before storing, -1 after a Load that found no row

    // --- Not stored ---
    bool WasCancelled = false;  // the editor's outcome
    QString FileName;

    bool IsDated() const { return ADatePreset != DatePreset::None; }

    // --- Record, presets and editing (cEvent.cpp) ---
    // The stored columns other than Id, in the order a row is read.
    static const db::RowMap<cEvent>& Columns();
    // ADate from ADatePreset, counted from CreateDate (Today from TodayDate).
    void SetADateFromPreset();
    // SDate from SDatePreset, counted from CreateDate as well.
    void SetSDateFromPreset();
    void SetStartTimeMinutes(short minutes);
    short StartTimeMinutes() const;
    // Every field but WasCancelled to the values of a new task dated today;
    // STime is the open routine's prime-time start.
    void SetDefaults();
    // Writes the row with key Id; CreateDate is never written back.
    void Update();
    void Load();
    void LoadUsingImportId() {}
    // Show the task and appointment editor; true when the user confirmed
    // and the editor stored the event.
    bool Edit();
    // Adds the event as a new row (ImportId stays Null) and takes its Id. A
    // first failure is tried once more; a second passes to the caller.
    void AddToDatabase();
    bool Add();

    // --- Branch walks: status, archive, priority, colour, removal ---
    // Each works on the event as it stands in memory (loaded, with its
    // FileName) and visits every item below or above it through its own
    // object; a loop in the parent links ends a walk with one report.
    // Costs, for each item of the branch: one read of the ids below it (a
    // query each for events and questions), one load and one save, all on
    // the one opening of the file the walk holds; a recurring event adds
    // the reads and writes of its recurrence and occurrences.
    //
    // Status (cEventBranchStatus.cpp). The mark operations stamp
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
    // Every item below takes the Status this object holds.
    void UpdateDescendants();
    void BranchMakeParentsActive();

    // Archive (cEventArchive.cpp). Archive stamps the event and its whole
    // branch with today and archives every recurrence among them; Unarchive
    // clears the event's flag and those of its ancestors. Recurrences of
    // active events are rebuilt from today when they come out.
    void Archive();
    void Unarchive();
    void BranchArchive(bool archiveStatus);
    void BranchUnarchiveParents();
    // Clears the flag and saves; an active recurring event that was archived
    // has its pending occurrences rebuilt from today. One that was not keeps
    // every occurrence row: a rebuild would drop its past open occurrences.
    void ComeOutOfArchive();

    // Priority and colour of everything below (cEventBranchValues.cpp).
    void BranchPriority(int priorityId);
    void BranchColor(int color);

    // Removal (cEventDelete.cpp), bottom-up: the branch, the recurrence with
    // its occurrences, the row. Delete asks first; both answer whether the
    // event's row was removed. A missing row beeps and removes nothing.
    bool Delete();
    bool RemoveMe();
    void RemoveDescendants();

    // --- Place in the hierarchy: parent rules (cEventParentRules.cpp), date
    // moves (cEventDates.cpp), ancestry and moving (cEventMove.cpp), copying
    // (cEventCopy.cpp). Every walk keeps the ids it reached and ends, with
    // one report, where the parent links come back to one of them. ---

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
    // The latest due date in the event's branch, starting from its own ADate
    // and looking through undated children; 0 after a failure.
    DayNumber ChildsLongestAdate();
    // What the event adds to the branch of the item above it: a recurring
    // event's end date when its end has a preset, a dated event's ADate, and
    // otherwise ChildsLongestAdate.
    DayNumber DateForItemAbove();
    // The latest date allowed below the event: its own date when it is dated
    // (by its recurrence's end preset when recurring), else that of the
    // nearest dated ancestor, else MaxDate.
    DayNumber GetMaximumADate();
    // Set ADate (a recurring event's end date, description and occurrences
    // too, even for an unchanged date), store the event, then raise every
    // earlier ancestor (Extend) or pull in every later or undated item below
    // (Shorten).
    void ExtendADate(DayNumber theExtendedADate);
    void ShortenADate(DayNumber theShortenedADate);
    // Takes a recurrence's description, cut to the column's 255 characters.
    void TakeRecurrenceString(const QString& description);

    // GetMaximumADate, GetObjId, IsAncestor and ExtendADate climb the chain
    // above the event (ItemHierarchy): costs one row read per level.
    // The objective at the top of the event's branch; RoutineObjId when no
    // goal lies above it, when a parent type is not 1 to 4, or on a loop;
    // -1 when a parent goal is missing.
    int GetObjId();
    // Whether theEventId is this event or one of the events above it; true
    // on a loop, so nothing is dropped into a looped chain.
    bool IsAncestor(int theEventId);
    // Moves the event under the item of a tree key ("z0", "G12", "T5",
    // "A7") through the parent rules and the date moves they ask for; false
    // when refused. A key whose rest is not a number throws.
    bool MoveTo(const QString& theParent);

    struct Copied {
        bool Stored = false;
        int Id = 0;  // the copy's new Id
    };
    // Copies the stored event (and its recurrence) under a parent of
    // theFilename; with IncludeSupport its branch too. IsFirst starts a copy
    // operation and sets the first-copy marker; an event met again as that
    // first copy is not copied. The copy's date is pulled in to the new
    // parent's limit. Nothing is stored when the parent check refuses.
    // Costs one load and one insert for each event and question copied,
    // with the recurrence's row and the parent rules' walks above the new
    // parent; the target file is opened per row.
    Copied CopyTo(int theParentId, short theParentType, const QString& theFilename, bool IsFirst,
                  bool IncludeSupport);
    // Copies the events (each with its branch) and questions directly under
    // this event under the copy theNewId of theFilename.
    void CopySupportTo(int theNewId, const QString& theFilename);
    // The events directly under this event whose ParentType is theOldType
    // get theNewType (after the event changed between task and appointment).
    void ChangeParentTypeOfSupportingEvents(int theOldType, int theNewType);

    // The event's recurrence, loaded and given the event's style.
    cRecurrence LoadedRecurrence() const;

private:
    bool RunEditor(EditorMode mode);

    // The walks' levels below the first, sharing the rows reached.
    void BranchStatus(int status, EventWalks::Trail& trail);
    void BranchUpcomingStatus(int status, EventWalks::Trail& trail);
    void UpdateDescendants(EventWalks::Trail& trail);
    void Archive(EventWalks::Trail& trail);
    void BranchArchive(bool archiveStatus, EventWalks::Trail& trail);
    bool RemoveMe(EventWalks::Trail& trail);
    void RemoveDescendants(EventWalks::Trail& trail);
};
