// End date from a count, count from an end date, and the start and end dates
// of a copied recurrence, all on the one pattern walk: a count of N must give
// N stored occurrences.

#include "engine/PatternWalk.h"
#include "items/cRecurrence.h"
#include "items/DatePresets.h"
#include "services/cKVError.h"

namespace {

[[noreturn]] void pastCalendarEnd()
{
    throw AppError(5, QStringLiteral("Invalid procedure call or argument: the date lies past 31 December 9999."));
}

} // namespace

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
