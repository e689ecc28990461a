#pragma once
// A recurrence's end date from its count, its count from its end date, and
// both re-derived from the presets, on the one pattern walk: a count of N
// must give N stored occurrences.

#include "services/DayNumber.h"

class cRecurrence;
struct RecurrencePattern;

namespace RecurrenceRange {

// How a range is derived. A stored recurrence walks to its NumOccurrences
// within the calendar; the recurrence dialog walks to the count as typed
// (2.5 reaches the third date) within the dates the program plans for, and
// counts as its fields read while the user is still typing.
struct Rules {
    double Count = 0;      // the end date is the Count-th date, rounded up
    DayNumber Horizon = 0; // the last date that walk may reach
    // End date: an interval below 1 counts every week or month, and every
    // N days ends on the start.
    bool IntervalBelowOneWalks = false;
    // Count: every N days counts its start even when the end lies before it.
    bool StartAlwaysCounts = false;
    // Preset "None": the count up to the end date shown is taken again.
    bool RecountWithoutEnd = true;
    // A count the walk does not reach by the horizon is reported (error 5);
    // otherwise it only keeps the end date, for the caller to tell.
    bool ReportsUnreachedCount = true;
};
// The rules of a stored recurrence.
Rules StoredRules(const cRecurrence& recurrence);

// Re-derives SDate from its preset, then ADate or NumOccurrences by the end
// rule; without rules, by those of a stored recurrence. False when the end
// date was walked from a count that the walk does not reach by the horizon.
bool CalcDateRangeInfo(cRecurrence& recurrence);
bool CalcDateRangeInfo(cRecurrence& recurrence, const Rules& rules);
// ADate = the count-th pattern date from SDate; SDate for a count of 0 or
// less. A pattern that selects no date keeps ADate; a count the walk does
// not reach by the horizon is reported (error 5) and keeps it too.
// False for a count not reached, or a failure.
bool CalcEndDate(RecurrencePattern& pattern, double count, DayNumber horizon, bool intervalBelowOneWalks = false);
// NumOccurrences = the number of pattern dates from SDate to ADate.
void CalcNumOccurrences(RecurrencePattern& pattern, bool startAlwaysCounts = false);

} // namespace RecurrenceRange
