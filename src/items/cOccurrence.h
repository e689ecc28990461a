#pragma once
// One row of Occurrences: one occurrence of a recurring task or appointment,
// found by Id, or by its event and pattern date (EventId with OrigADate).
// ADate is where it stands now; it differs from OrigADate once moved. The
// object holds a copy of the row; every operation opens FileName by itself.

#include "schema/ItemTypes.h"
#include "services/DayNumber.h"

#include <QString>

namespace db {
template <class Row>
class RowMap;
}

class cOccurrence {
public:
    // --- Not stored ---
    // The row found by the last OccAlreadyExists asked with its flag true.
    int OccAlreadyExistsId = 0;
    QString FileName;
    bool WasCancelled = false;  // the occurrence editor's outcome

    // --- Stored columns, named as in the table ---
    DayNumber ArchiveDate = 0;
    bool IsNextTaskOccurrence = false;
    bool IsSDate = false;       // SDate is the occurrence's own start date
    DayNumber SDate = 0;
    bool ExportedToPalm = false;
    bool ExportedToOutlook = false;
    bool ExportedToAct = false;
    int PriorityId = 0;
    bool IsDeleted = false;     // a tombstone that keeps its pattern date from returning
    int ItemColor = 0;          // 0x00BBGGRR
    float ActualContribution = 0;
    float ContributionGoal = 0;
    QString ContributionQuestion;
    bool ContributionMade = false;
    bool PerformanceTrack = false;
    short Status = 0;           // ItemStatus
    int Duration = 0;           // minutes
    int STime = 0;              // TimeSlot
    DayNumber ADate = 0;        // the date it stands on now
    DayNumber OrigADate = 0;    // the pattern date it stands for
    DayNumber CreateDate = 0;
    QString Contents;           // column Event
    short OccStyle = 0;         // 3 task, 4 appointment
    int EventId = 0;
    bool IsException = false;   // edited apart from its recurrence
    int Id = 0;                 // 0 before storing, -1 after a Load that found no row

    // --- Record (cOccurrence.cpp) ---
    // The stored columns other than Id, in the order a row is read.
    static const db::RowMap<cOccurrence>& Columns();
    // Opens the occurrence editor to add this filled occurrence; true when
    // the user confirmed (the editor stored it).
    bool AddFromRecurrence();
    // Whether the event EventId has a row standing for the pattern date
    // ADate (whatever its kind, wherever it was moved). With rememberId the
    // first such row by Id goes into OccAlreadyExistsId. One query.
    bool OccAlreadyExists(bool rememberId);
    void SetStartTimeMinutes(short minutes);
    short StartTimeMinutes() const;
    void Load();
    // Opens the occurrence editor on this loaded occurrence; true when the
    // user confirmed (the editor stored it).
    bool Edit();
    // Every stored field to the values of a new occurrence dated today;
    // FileName, WasCancelled and OccAlreadyExistsId stay.
    void SetDefaults();
    // Writes the row with key Id; answers whether it was written (a missing
    // row beeps).
    bool Update();
    void Delete();
    void AddToDatabase();
    // The occurrence sent to the handheld's exchange database (with its
    // event's kind and notes), Outlook or ACT!, then flagged as there
    // (ItemExportPort).
    void ExportToPalm();
    void ExportToOutlook();
    void ExportToAct();

private:
    bool RunEditor(EditorMode mode);
};
