#pragma once
// Day numbers: whole days counted from 30 December 1899 (day 0), the one
// date representation of the program. Every conversion and every piece of
// calendar arithmetic goes through these functions.

#include <QDate>

using DayNumber = int;

// The last day the calendar can hold, 31 December 9999.
constexpr DayNumber CalendarEndDate = 2958465;

namespace Days {

// 1 Sunday .. 7 Saturday.
enum Weekday : int { Sunday = 1, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

DayNumber FromDate(const QDate& date);          // an invalid date gives 0
QDate ToDate(DayNumber day);
DayNumber Make(int year, int month, int day);   // a day past the month's end is clamped
int Year(DayNumber day);
int Month(DayNumber day);                       // 1..12
int DayOfMonth(DayNumber day);                  // 1..31
int Weekday(DayNumber day);                     // 1 Sunday .. 7 Saturday
int DaysInMonth(DayNumber day);
bool IsWeekend(DayNumber day);
DayNumber FirstOfMonth(DayNumber day);
DayNumber LastOfMonth(DayNumber day);
// Calendar steps; a day that the target month lacks becomes its last day
// (31 January + 1 month = 28 or 29 February; 29 February + 1 year = 28 February).
DayNumber AddMonths(DayNumber day, int months);
DayNumber AddYears(DayNumber day, int years);

} // namespace Days
