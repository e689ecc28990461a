#pragma once
// One row of Events: a task (EventStyle 3) or an appointment (4) under a
// goal, under another event or at the top of its file, held as a copy of its
// row. Every operation opens FileName by itself and closes it again. Use:
// SetDefaults, set FileName, then set Id and Load, or fill the fields and
// AddToDatabase; after changing fields, Update writes the row back.

#include "items/ItemTypes.h"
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

    // --- Occurrence counts (cEventOccurrenceCounts.cpp) ---
    // The event's stored occurrences due today or earlier, read from the
    // event's own file (0 for a file without occurrences); deleted ones are
    // not counted. Come due is any status, then 3, 4 and 1.
    int GetNumberOccsComeDue();
    int GetNumberOccsCompleted();
    int GetNumberOccsNotCompleted();
    int GetNumberOccsPastDue();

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

    // Priority and colour of everything below (cEventBranchValues.cpp).
    void BranchPriority(int priorityId);
    void BranchColor(int color);

    // Removal (cEventDelete.cpp), bottom-up: the branch, the recurrence with
    // its occurrences, the row. Delete asks first; both answer whether the
    // event's row was removed. A missing row beeps and removes nothing.
    bool Delete();
    bool RemoveMe();
    void RemoveDescendants();

private:
    bool RunEditor(EditorMode mode);
    int CountOccurrences(short status);

    // The walks' levels below the first, sharing the rows reached.
    void BranchStatus(int status, EventWalks::Trail& trail);
    void BranchUpcomingStatus(int status, EventWalks::Trail& trail);
    void UpdateDescendants(EventWalks::Trail& trail);
    void Archive(EventWalks::Trail& trail);
    void BranchArchive(bool archiveStatus, EventWalks::Trail& trail);
    void BranchPriority(int priorityId, EventWalks::Trail& trail);
    void BranchColor(int color, EventWalks::Trail& trail);
    bool RemoveMe(EventWalks::Trail& trail);
    void RemoveDescendants(EventWalks::Trail& trail);
    // The event's recurrence, loaded and given the event's style.
    cRecurrence LoadedRecurrence() const;
};
