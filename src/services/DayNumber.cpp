#include "services/DayNumber.h"

namespace Days {

namespace {
const QDate& epoch()
{
    static const QDate d(1899, 12, 30);
    return d;
}
} // namespace

DayNumber FromDate(const QDate& date)
{
    return date.isValid() ? DayNumber(epoch().daysTo(date)) : 0;
}

QDate ToDate(DayNumber day)
{
    return epoch().addDays(day);
}

DayNumber Make(int year, int month, int day)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return 0;
    return FromDate(first.addDays(qBound(1, day, first.daysInMonth()) - 1));
}

int Year(DayNumber day) { return ToDate(day).year(); }
int Month(DayNumber day) { return ToDate(day).month(); }
int DayOfMonth(DayNumber day) { return ToDate(day).day(); }

int Weekday(DayNumber day)
{
    // Qt counts Monday 1 .. Sunday 7.
    return ToDate(day).dayOfWeek() % 7 + 1;
}

int DaysInMonth(DayNumber day) { return ToDate(day).daysInMonth(); }

bool IsWeekend(DayNumber day)
{
    const int w = Weekday(day);
    return w == Sunday || w == Saturday;
}

DayNumber FirstOfMonth(DayNumber day)
{
    return day - DayOfMonth(day) + 1;
}

DayNumber LastOfMonth(DayNumber day)
{
    return FirstOfMonth(day) + DaysInMonth(day) - 1;
}

DayNumber AddMonths(DayNumber day, int months)
{
    return FromDate(ToDate(day).addMonths(months));
}

DayNumber AddYears(DayNumber day, int years)
{
    return FromDate(ToDate(day).addYears(years));
}

} // namespace Days
