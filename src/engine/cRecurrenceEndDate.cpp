// A recurrence's end date from its count, its count from its end date, and
// both re-derived from the presets, on the one pattern walk: a count of N
// must give N stored occurrences.

#include "engine/PatternWalk.h"
#include "items/DatePresets.h"
#include "items/cRecurrence.h"
#include "services/cKVError.h"

cRecurrence::DateRangeRules cRecurrence::StoredRangeRules() const
{
    DateRangeRules rules;
    rules.Count = NumOccurrences;
    rules.Horizon = CalendarEndDate;
    return rules;
}

void cRecurrence::CalcDateRangeInfo()
{
    CalcDateRangeInfo(StoredRangeRules());
}

void cRecurrence::CalcDateRangeInfo(const DateRangeRules& rules)
{
    SDate = DateFromPreset(SDatePreset, CreateDate, CreateDate, SDate);
    switch (ADateStyle) {
    case 2:
        CalcEndDate(rules.Count, rules.Horizon, rules.IntervalBelowOneWalks);
        break;
    case 3:
        CalcNumOccurrences(rules.StartAlwaysCounts);
        break;
    case 4:
        if (ADatePreset == 0 && !rules.RecountWithoutEnd)
            break;
        // "Today" is the day the recurrence was made, not a day counted from its start.
        ADate = DateFromPreset(ADatePreset, SDate, CreateDate, ADate);
        CalcNumOccurrences(rules.StartAlwaysCounts);
        break;
    default:
        break;
    }
}

void cRecurrence::CalcEndDate(double count, DayNumber horizon, bool intervalBelowOneWalks)
{
    Trap("frmRecurrence.CalcEndDate",
         [&] { ADate = PatternWalk::EndDateFromCount(*this, count, horizon, intervalBelowOneWalks); });
}

void cRecurrence::CalcNumOccurrences(bool startAlwaysCounts)
{
    Trap("frmRecurrence.CalcNumOccurrences",
         [&] { NumOccurrences = PatternWalk::CountToEndDate(*this, startAlwaysCounts); });
}
