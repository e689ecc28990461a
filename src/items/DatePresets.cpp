/*
 * Turns a preset code into a date through one switch. Steps by days or months go through two
 * helpers that test the calendar's end before they calculate, while the ends of the base's own
 * month and year are taken without that test.
 */
#include "items/DatePresets.h"

#include "platform/AppError.h"
#include "schema/ItemTypes.h"

namespace {

[[noreturn]] void pastCalendarEnd()
{
    throw AppError(5, QStringLiteral("Invalid procedure call or argument: the date lies past 31 December 9999."));
}

DayNumber days(DayNumber base, int n)
{
    // Adding in long long keeps a large n from overflowing before the comparison.
    if (base + (long long)n > CalendarEndDate)
        pastCalendarEnd();
    return base + n;
}

DayNumber months(DayNumber base, int n)
{
    // The zero-based month makes the division count the year ends crossed: 12 months from November
    // 9998 give (10 + 12) / 12 = 1, so year 9999 passes, while 12 months from January 9999 reach
    // 10000 and throw.
    if (Days::Year(base) + (Days::Month(base) - 1 + n) / 12 > 9999)
        pastCalendarEnd();
    return Days::AddMonths(base, n);
}

} // namespace

DayNumber DateFromPreset(short preset, DayNumber base, DayNumber today, DayNumber current)
{
    switch (preset) {
    case DatePreset::Today: return today;
    case DatePreset::Tomorrow: return days(base, 1);
    case DatePreset::OneWeek: return days(base, 7);
    case DatePreset::OneMonth: return months(base, 1);
    case DatePreset::EndOfMonth: return Days::LastOfMonth(base);
    case DatePreset::SixtyDays: return days(base, 60);
    case DatePreset::NinetyDays: return days(base, 90);
    case DatePreset::SixMonths: return months(base, 6);
    case DatePreset::OneYear: return months(base, 12);
    case DatePreset::EndOfYear: return Days::Make(Days::Year(base), 12, 31);
    case DatePreset::ThreeYears: return months(base, 36);
    case DatePreset::FiveYears: return months(base, 60);
    case DatePreset::TenYears: return months(base, 120);
    case DatePreset::FifteenYears: return months(base, 180);
    case DatePreset::TwentyYears: return months(base, 240);
    default: return current;  // None, 4, custom date and unknown codes
    }
}
