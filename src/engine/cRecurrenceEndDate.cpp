// A recurrence's end date from its count, its count from its end date, and
// both re-derived from the presets, on the one pattern walk: a count of N
// must give N stored occurrences.

#include "engine/PatternWalk.h"
#include "items/DatePresets.h"
#include "items/cRecurrence.h"
#include "services/cKVError.h"

void cRecurrence::CalcDateRangeInfo()
{
    SDate = DateFromPreset(SDatePreset, CreateDate, CreateDate, SDate);
    switch (ADateStyle) {
    case 2:
        CalcEndDate();
        break;
    case 3:
        CalcNumOccurrences();
        break;
    case 4:
        // "Today" is the day the recurrence was made, not a day counted from its start.
        ADate = DateFromPreset(ADatePreset, SDate, CreateDate, ADate);
        CalcNumOccurrences();
        break;
    default:
        break;
    }
}

void cRecurrence::CalcEndDate()
{
    Trap("frmRecurrence.CalcEndDate", [&] { ADate = PatternWalk::EndDateFromCount(*this); });
}

void cRecurrence::CalcNumOccurrences()
{
    Trap("frmRecurrence.CalcNumOccurrences", [&] { NumOccurrences = PatternWalk::CountToEndDate(*this); });
}
