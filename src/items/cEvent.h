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
    // Answers whether the row was written (a missing row beeps).
    bool Update();
    void Load();
    void LoadUsingImportId() {}
    // Show the task and appointment editor; true when the user confirmed
    // and the editor stored the event.
    bool Edit();
    // Adds the event as a new row (ImportId stays Null) and takes its Id. A
    // first failure is tried once more; a second passes to the caller.
    void AddToDatabase();
    bool Add();

    // The commands that work on the event with its branch or its ancestors
    // are EventBranch's (routine/EventBranch.h); the questions about the
    // items above it are ItemHierarchy's.

    // Takes a recurrence's description, cut to the column's 255 characters.
    void TakeRecurrenceString(const QString& description);

    // The events directly under this event whose ParentType is theOldType
    // get theNewType (after the event changed between task and appointment).
    void ChangeParentTypeOfSupportingEvents(int theOldType, int theNewType);

    // The event's recurrence, loaded and given the event's style.
    cRecurrence LoadedRecurrence() const;

    // The event sent to the handheld's exchange database, Outlook or ACT!,
    // then flagged as there (ItemExportPort).
    void ExportToPalm();
    void ExportToOutlook();
    void ExportToAct();

private:
    bool RunEditor(EditorMode mode);
};
