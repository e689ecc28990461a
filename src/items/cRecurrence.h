#pragma once
// One row of Recurrences: the repeating pattern of a recurring task or
// appointment with its end rule (the RecurrencePattern it is made of), its
// start time and duration, and its performance tracking, with a few values
// the row does not store (FileName, EventStyle, Mode, RecurrenceString and
// the editor's flags). The engine (src/engine) keeps its stored occurrences
// in step with the pattern; the members that do so call into it.

#include "items/RecurrencePattern.h"
#include "services/DayNumber.h"

#include <QString>
#include <optional>

namespace db {
template <class Row>
class RowMap;
}

class cRecurrence : public RecurrencePattern {
public:
    // --- Stored columns, named as in the table; the pattern's in RecurrencePattern ---
    int Id = 0;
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

    const RecurrencePattern& Pattern() const { return *this; }

    // --- Record ---
    // The stored columns other than Id, in the order a row is read.
    static const db::RowMap<cRecurrence>& Columns();
    void SetDefaults();
    void SetStartTimeMinutes(short minutes);
    short StartTimeMinutes() const;
    void Load();
    void LoadFromEventId();
    // Adds the object as a new row, takes its Id and stores the first
    // occurrences (InitializeOccurrences) while its handle is still open.
    void AddToDatabase();
    // Writes every field into the row with key Id, then rebuilds the
    // occurrences the change affects by the stored event's style; a missing
    // row beeps and changes nothing.
    void Update();

    // --- Readable description ---
    void BuildRecurrenceString();

    // --- End date and occurrence count (engine/cRecurrenceEndDate.cpp) ---
    // How a range is derived. A stored recurrence walks to its NumOccurrences
    // within the calendar; the recurrence dialog walks to the count as typed
    // (2.5 reaches the third date) within the dates the program plans for,
    // and counts as its fields read while the user is still typing.
    struct DateRangeRules {
        double Count = 0;      // the end date is the Count-th date, rounded up
        DayNumber Horizon = 0; // the last date that walk may reach
        // End date: an interval below 1 counts every week or month, and
        // every N days ends on the start.
        bool IntervalBelowOneWalks = false;
        // Count: every N days counts its start even when the end lies before it.
        bool StartAlwaysCounts = false;
        // Preset "None": the count up to the end date shown is taken again.
        bool RecountWithoutEnd = true;
    };
    DateRangeRules StoredRangeRules() const;

    // Re-derives SDate from its preset, then ADate or NumOccurrences by the end rule.
    void CalcDateRangeInfo();
    void CalcDateRangeInfo(const DateRangeRules& rules);
    // ADate = the count-th pattern date from SDate; SDate for a count of 0 or
    // less. A pattern that selects no date keeps ADate; a count the walk does
    // not reach by the horizon is reported (error 5) and keeps it too.
    void CalcEndDate(double count, DayNumber horizon, bool intervalBelowOneWalks = false);
    // NumOccurrences = the number of pattern dates from SDate to ADate.
    void CalcNumOccurrences(bool startAlwaysCounts = false);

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
    // event theNewId of theFilename, dated today, with its occurrences.
    Copy CopyTo(int theNewId, const QString& theFilename) const;

    // --- Archiving and deleting (engine/cRecurrenceArchive.cpp) ---
    // Removes the occurrences that are not settled (dated or standing for a
    // date today or later, or still active); nothing in a file without them.
    void Archive();
    // Rebuilds the pending occurrences from today, by EventStyle.
    void Unarchive();
    // Removes the Recurrences row of EventId and its occurrences.
    void Delete();

    // --- Occurrence engine (engine/cRecurrenceOccurrences.cpp) ---
    // Each hands the recurrence to its job in engine/Occurrences.h; the ones
    // that store report their own failures and go on with the next date.

    // After the row was first stored: a task's next task occurrence, or one
    // occurrence for each pattern date up to today (also an archived task).
    void InitializeOccurrences();
    // Stores one occurrence on the date; with checkExistence, nothing when a
    // row stands for that pattern date already.
    void InitializeOccurrence(DayNumber date, bool checkExistence);
    // After a change, for an appointment: clears the unsettled rows and
    // stores the pattern dates up to today from today (fromToday) or from
    // after the last settled occurrence. Deleted and exception occurrences
    // whose date the pattern still holds stay, and keep their dates.
    void UpdateOccurrences(bool fromToday);
    // The same clearing for a task, then its next task occurrence.
    void UpdateTaskOccurrences(bool fromToday);
    // The latest ADate among the event's rows; SDate - 1 when none.
    DayNumber WhatIsDateOfLastOccurrence();
    // At the day's first login, for an appointment: the pattern dates after
    // lastLoginDate up to today that have no row yet.
    void CreateOccurrencesSinceLastLogin(DayNumber lastLoginDate);
    // The first pattern date after the date within the end rule (MaxDate
    // for one that never ends); -1 when there is none or the search failed.
    DayNumber FindDateOfNextTaskOccurrence(DayNumber after);
    // Stores the task's next task occurrence on the first pattern date after
    // the date that holds no deleted or settled row; an active row there
    // becomes the next one. Nothing while an active one is pending.
    void CreateNextTaskOccurrence(DayNumber after);

private:
    // Update's rebuild of the occurrences, by the stored event's style.
    void RebuildOccurrencesAfterChange();
};
