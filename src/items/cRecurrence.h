#pragma once
// One row of Recurrences: the repeating pattern of a recurring task or
// appointment, its end rule, start time and duration, and its performance
// tracking, with a few values the row does not store (FileName, EventStyle,
// Mode, RecurrenceString and the editor's flags).

#include "services/DayNumber.h"
#include "services/WeekdaySet.h"

#include <QString>

namespace db {
template <class Row>
class RowMap;
}

class cRecurrence {
public:
    // --- Stored columns, named as in the table ---
    int Id = 0;
    int EventId = 0;
    short RecStyle = 0;        // 1 daily, 2 weekly, 3 monthly, 4 yearly
    short RecSubStyle = 0;     // 1 every N days, 2 every weekday, 4 monthly on days,
                               // 5 monthly on the nth weekday, 6 yearly on a date,
                               // 7 yearly on the nth weekday of a month
    short ADateStyle = 0;      // end rule: 2 after a count, 3 on ADate, 4 by ADatePreset
    short SDatePreset = 0;
    short ADatePreset = 0;     // with end rule 4, 0 means the recurrence never ends
    DayNumber CreateDate = 0;
    DayNumber SDate = 0;
    DayNumber ADate = 0;
    int STime = 0;             // 15-minute slot, 1 = midnight
    int Duration = 0;          // minutes
    int NumOccurrences = 0;
    short Every = 0;
    WeekdaySet Weekdays;       // DoSun .. DoSat: the days of a weekly pattern
    short MonthStyle = 0;
    QString MonthDOM;          // monthly schedule text ("01, 15, Last Day")
    short MonthWOM = 0;        // 1 First .. 4 Fourth, 5 Last
    short MonthDOW = 0;        // 1 Sunday .. 7 Saturday, 8 weekday, 9 weekend day
    short YearStyle = 0;
    short YearDOM = 0;         // stored as its decimal digits in a text column
    short YearWOM = 0;
    short YearDOW = 0;
    short YearMonth = 0;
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
    // Adds the object as a new row and takes its Id.
    void AddToDatabase();
    // Writes every field into the row with key Id.
    void Update();

    // --- Readable description ---
    void BuildRecurrenceString();

    // --- End date and occurrence count ---
    // Re-derives SDate from its preset, then ADate or NumOccurrences by the end rule.
    void CalcDateRangeInfo();
    // ADate = the NumOccurrences-th pattern date from SDate.
    void CalcEndDate();
    // NumOccurrences = the number of pattern dates from SDate to ADate.
    void CalcNumOccurrences();

    // Whether the walk runs to its horizon whatever ADate holds.
    bool NeverEnds() const { return ADateStyle == 4 && ADatePreset == 0; }
};
