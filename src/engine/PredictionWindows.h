#pragma once
// The windows the calendar's predictions run over, and the gates that
// decide whether they run at all, as plain functions of the calendar date
// C, today T and the month.
//
//   a week's days          [C's Sunday, Saturday]                  always
//   day and column views   [C, C]                                 C > T
//   week's tasks           [later of C's Sunday and T, Saturday]   Saturday >= T
//   week's appointments    [C's Sunday, Saturday]                  Saturday > T
//   busy days of a month   [later of the 1st and T, last day]      last day >= T
//
// Weeks run Sunday to Saturday whatever the locale.

#include "services/DayNumber.h"

struct PredictionWindow {
    DayNumber First = 0;
    DayNumber Last = 0;  // also the horizon of every walk
    bool Runs = false;

    bool operator==(const PredictionWindow&) const = default;
};

namespace PredictionWindows {

DayNumber SundayOnOrBefore(DayNumber day);

// Every day of the calendar date's week, Sunday to Saturday: what a week's
// lists read their stored rows over, and what the week windows below are
// cut from. Always runs.
PredictionWindow Week(DayNumber calendarDate);

PredictionWindow Day(DayNumber calendarDate, DayNumber today);
PredictionWindow WeekTasks(DayNumber calendarDate, DayNumber today);
PredictionWindow WeekAppointments(DayNumber calendarDate, DayNumber today);
PredictionWindow BusyDays(int year, int month, DayNumber today);

} // namespace PredictionWindows
