#pragma once
// One row of Recurrences: the repeating pattern of a recurring task or
// appointment with its end rule (its RecurrencePattern), its start time and
// duration, and its performance tracking, with a few values the row does not
// store (FileName, EventStyle, Mode, RecurrenceString and the editor's
// flags). The row is stored here; its occurrences are the engine's
// (src/engine), which the callers run on it, in the same opening of the file
// where the store hands them over.

#include "items/RecurrencePattern.h"
#include "services/DayNumber.h"

#include <QString>
#include <functional>

namespace db {
template <class Row>
class RowMap;
}

class cRecurrence {
public:
    // --- Stored columns, named as in the table ---
    int Id = 0;
    RecurrencePattern Pattern;
    int EventId = 0;
    short SDatePreset = 0;
    DayNumber CreateDate = 0;
    int STime = 0;             // 15-minute slot, 1 = midnight
    int Duration = 0;          // minutes
    short MonthStyle = 0;
    short YearStyle = 0;
    bool PerformanceTrack = false;
    QString ContributionQuestion;
    float ContributionGoal = 0;
    short ContributionStyle = 0;
    float IncreaseRate = 0;
    short IncreaseStyle = 0;
    short IncreaseFrom = 0;
    float DestinationGoal = 0;
    short NumberStyle = 0;
    float MinContribution = 0;
    float MaxContribution = 0;
    DayNumber LastDatePerformed = 0;
    DayNumber LastResultUpdate = 0;  // column LastResultUpDate

    // --- Not stored ---
    QString FileName;
    short EventStyle = 0;      // 3 task, 4 appointment; set by the caller
    short Mode = 0;
    QString RecurrenceString;
    bool WasCancelled = false;
    bool WasRemoved = false;

    // --- Record ---
    // The stored columns other than Id, in the order a row is read.
    static const db::RowMap<cRecurrence>& Columns();
    void SetDefaults();
    void SetStartTimeMinutes(short minutes);
    short StartTimeMinutes() const;
    void Load();
    void LoadFromEventId();
    // The Id of event `eventId`'s Recurrences row in the file, 0 for none.
    // Throws what the file throws.
    static qint32 StoredIdFor(const QString& fileName, qint32 eventId);

    // What a caller does with the stored row in the same opening of the file,
    // so that the row and what follows from it are committed together: the
    // engine's job on its occurrences (Occurrences::Initialize after an add,
    // RebuildAfterChange after an update, RemoveAll after a removal). Empty
    // for none.
    using FollowUp = std::function<void(const cRecurrence&)>;
    // Adds the object as a new row and takes its Id, then runs `then`; a
    // failure is reported and runs nothing more.
    void AddToDatabase(const FollowUp& then);
    // Writes every field into the row with key Id, then runs `then`; a
    // missing row beeps and changes nothing.
    void Update(const FollowUp& then);
    // Removes the Recurrences row of EventId, then runs `then`.
    void Delete(const FollowUp& then);

    // --- Readable description ---
    void BuildRecurrenceString();

    // --- Storing and editing (cRecurrenceStoring.cpp) ---
    // The recurrence dialog on this object, in add or edit mode; it changes
    // the object only. The caller reads WasCancelled and WasRemoved.
    void Add();
    void Edit();
    // What a copy made by CopyTo is: its row's Id and its description,
    // built from its recomputed dates, for the copied event to store.
    struct Copy {
        int Id = -1;
        QString RecurrenceString;
        // The stored copy's dates, which the copied event takes as its own.
        DayNumber SDate = 0;
        DayNumber ADate = 0;
        short SDatePreset = 0;
        short ADatePreset = 0;
    };
    // Stores a copy of this recurrence (loaded by Id from FileName) for the
    // event theNewId of theFilename, dated today: `deriveDates` re-derives
    // its dates from their presets before it is stored (the engine's
    // RecurrenceRange::CalcDateRangeInfo), and `then` follows the store (the
    // engine's Occurrences::Initialize, its first occurrences).
    Copy CopyTo(int theNewId, const QString& theFilename, const std::function<void(cRecurrence&)>& deriveDates,
                const FollowUp& then) const;
};
