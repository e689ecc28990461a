/*
 * Derives a recurrence's start date from its preset, then lets the end style choose which of end
 * date and count is computed from the other. The dates and counts come from PatternWalk; this code
 * picks the inputs and decides how a failure reaches the caller. Results are written into the
 * recurrence's own pattern.
 */
#include "engine/RecurrenceRange.h"

#include "engine/PatternWalk.h"
#include "items/DatePresets.h"
#include "items/cRecurrence.h"
#include "services/cKVError.h"

#include <optional>

namespace RecurrenceRange {

namespace {

// The end date from the count, keeping the old one without a word where
// the walk does not reach the count; other failures are reported.
bool quietEndDate(RecurrencePattern& pattern, const Rules& rules)
{
    // Starts true so that a walk that throws, which Trap reports, is not also returned as an
    // unreached count.
    bool reached = true;
    Trap("frmRecurrence.CalcEndDate", [&] {
        const std::optional<DayNumber> end =
            PatternWalk::EndDateWithin(pattern, rules.Count, rules.Horizon, rules.IntervalBelowOneWalks);
        reached = end.has_value();
        if (end)
            pattern.ADate = *end;
    });
    return reached;
}

} // namespace

Rules StoredRules(const cRecurrence& recurrence)
{
    // The flags keep their defaults, so an unreached count is reported and a preset of 0 is still
    // recounted.
    Rules rules;
    rules.Count = recurrence.Pattern.NumOccurrences;
    rules.Horizon = CalendarEndDate;
    return rules;
}

bool CalcDateRangeInfo(cRecurrence& recurrence)
{
    return CalcDateRangeInfo(recurrence, StoredRules(recurrence));
}

bool CalcDateRangeInfo(cRecurrence& recurrence, const Rules& rules)
{
    RecurrencePattern& p = recurrence.Pattern;
    // Must come first: the walks below start from SDate, so an old start would give a wrong end
    // date or count.
    p.SDate = DateFromPreset(recurrence.SDatePreset, recurrence.CreateDate, recurrence.CreateDate, p.SDate);
    switch (p.ADateStyle) {
    case 2:
        if (rules.ReportsUnreachedCount)
            return CalcEndDate(p, rules.Count, rules.Horizon, rules.IntervalBelowOneWalks);
        return quietEndDate(p, rules);
    case 3:
        CalcNumOccurrences(p, rules.StartAlwaysCounts);
        break;
    case 4:
        if (p.ADatePreset == 0 && !rules.RecountWithoutEnd)
            break;
        // "Today" is the day the recurrence was made, not a day counted from its start.
        p.ADate = DateFromPreset(p.ADatePreset, p.SDate, recurrence.CreateDate, p.ADate);
        // Counted after ADate is set, since the count runs up to it.
        CalcNumOccurrences(p, rules.StartAlwaysCounts);
        break;
    default:
        break;
    }
    return true;
}

bool CalcEndDate(RecurrencePattern& pattern, double count, DayNumber horizon, bool intervalBelowOneWalks)
{
    // ADate is assigned only once the walk has returned, so a walk that throws leaves the old end
    // date in place.
    return Trap("frmRecurrence.CalcEndDate",
                [&] { pattern.ADate = PatternWalk::EndDateFromCount(pattern, count, horizon, intervalBelowOneWalks); });
}

void CalcNumOccurrences(RecurrencePattern& pattern, bool startAlwaysCounts)
{
    Trap("frmRecurrence.CalcNumOccurrences",
         [&] { pattern.NumOccurrences = PatternWalk::CountToEndDate(pattern, startAlwaysCounts); });
}

} // namespace RecurrenceRange
