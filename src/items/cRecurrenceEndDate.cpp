// End date from a count, count from an end date, and the start and end dates
// of a copied recurrence, all on the one pattern walk: a count of N must give
// N stored occurrences.

#include "items/PatternWalk.h"
#include "items/cRecurrence.h"
#include "services/cKVError.h"

namespace {

[[noreturn]] void pastCalendarEnd()
{
    throw AppError(5, QStringLiteral("Invalid procedure call or argument: the date lies past 31 December 9999."));
}

DayNumber checked(long long day)
{
    if (day > CalendarEndDate)
        pastCalendarEnd();
    return DayNumber(day);
}

// The date a DatePreset gives, counted from base; presets without a date of
// their own (0 None, 4, 17 custom date, unknown codes) leave current as it is.
DayNumber presetDate(short preset, DayNumber base, DayNumber current)
{
    // Month and year steps of a date near the calendar's end would leave it.
    const auto months = [base](int n) {
        if (Days::Year(base) + (Days::Month(base) - 1 + n) / 12 > 9999)
            pastCalendarEnd();
        return Days::AddMonths(base, n);
    };
    switch (preset) {
    case 1: return base;
    case 2: return checked(base + 1LL);
    case 3: return checked(base + 7LL);
    case 5: return months(1);
    case 6: return Days::LastOfMonth(base);
    case 7: return checked(base + 60LL);
    case 8: return checked(base + 90LL);
    case 9: return months(6);
    case 10: return months(12);
    case 11: return Days::Make(Days::Year(base), 12, 31);
    case 12: return months(36);
    case 13: return months(60);
    case 14: return months(120);
    case 15: return months(180);
    case 16: return months(240);
    default: return current;
    }
}

} // namespace

void cRecurrence::CalcDateRangeInfo()
{
    SDate = presetDate(SDatePreset, CreateDate, SDate);
    switch (ADateStyle) {
    case 2:
        CalcEndDate();
        break;
    case 3:
        CalcNumOccurrences();
        break;
    case 4:
        // "Today" is the day the recurrence was made, not a day counted from its start.
        ADate = ADatePreset == 1 ? CreateDate : presetDate(ADatePreset, SDate, ADate);
        CalcNumOccurrences();
        break;
    default:
        break;
    }
}

void cRecurrence::CalcEndDate()
{
    Trap("frmRecurrence.CalcEndDate", [&] {
        if (NumOccurrences <= 0 || !PatternCursor::IsKnownKind(*this)) {
            ADate = SDate;
            return;
        }
        PatternCursor cursor = PatternCursor::WithoutEndRule(*this, SDate, PatternWalk::LastDayTextFor(*this));
        // A pattern without dates never reaches its count; it is refused at
        // once rather than walked to the end of the calendar.
        if (cursor.selectsNothing())
            throw AppError(5, QStringLiteral("Invalid procedure call or argument: the pattern selects no date."));
        int count = 0;
        DayNumber date = SDate;
        while (count < NumOccurrences && cursor.next(date))
            ++count;
        if (count < NumOccurrences)
            pastCalendarEnd();
        ADate = date;
    });
}

void cRecurrence::CalcNumOccurrences()
{
    Trap("frmRecurrence.CalcNumOccurrences", [&] {
        // ADate is the horizon under every end rule, also when the
        // recurrence never ends.
        PatternCursor cursor(*this, SDate, ADate, PatternWalk::LastDayTextFor(*this));
        int count = 0;
        DayNumber date = 0;
        while (cursor.next(date))
            ++count;
        NumOccurrences = count;
    });
}
