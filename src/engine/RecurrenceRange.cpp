#include "engine/RecurrenceRange.h"

#include "engine/PatternWalk.h"
#include "items/DatePresets.h"
#include "items/cRecurrence.h"
#include "services/cKVError.h"

namespace RecurrenceRange {

Rules StoredRules(const cRecurrence& recurrence)
{
    Rules rules;
    rules.Count = recurrence.Pattern.NumOccurrences;
    rules.Horizon = CalendarEndDate;
    return rules;
}

void CalcDateRangeInfo(cRecurrence& recurrence)
{
    CalcDateRangeInfo(recurrence, StoredRules(recurrence));
}

void CalcDateRangeInfo(cRecurrence& recurrence, const Rules& rules)
{
    RecurrencePattern& p = recurrence.Pattern;
    p.SDate = DateFromPreset(recurrence.SDatePreset, recurrence.CreateDate, recurrence.CreateDate, p.SDate);
    switch (p.ADateStyle) {
    case 2:
        CalcEndDate(p, rules.Count, rules.Horizon, rules.IntervalBelowOneWalks);
        break;
    case 3:
        CalcNumOccurrences(p, rules.StartAlwaysCounts);
        break;
    case 4:
        if (p.ADatePreset == 0 && !rules.RecountWithoutEnd)
            break;
        // "Today" is the day the recurrence was made, not a day counted from its start.
        p.ADate = DateFromPreset(p.ADatePreset, p.SDate, recurrence.CreateDate, p.ADate);
        CalcNumOccurrences(p, rules.StartAlwaysCounts);
        break;
    default:
        break;
    }
}

void CalcEndDate(RecurrencePattern& pattern, double count, DayNumber horizon, bool intervalBelowOneWalks)
{
    Trap("frmRecurrence.CalcEndDate",
         [&] { pattern.ADate = PatternWalk::EndDateFromCount(pattern, count, horizon, intervalBelowOneWalks); });
}

void CalcNumOccurrences(RecurrencePattern& pattern, bool startAlwaysCounts)
{
    Trap("frmRecurrence.CalcNumOccurrences",
         [&] { pattern.NumOccurrences = PatternWalk::CountToEndDate(pattern, startAlwaysCounts); });
}

} // namespace RecurrenceRange
