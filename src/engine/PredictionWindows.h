#pragma once
// The windows the calendar's predictions run over, and the gates that
// decide whether they run at all, as plain functions of the calendar date
// C, today T and the month.
//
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

PredictionWindow Day(DayNumber calendarDate, DayNumber today);
PredictionWindow WeekTasks(DayNumber calendarDate, DayNumber today);
PredictionWindow WeekAppointments(DayNumber calendarDate, DayNumber today);
PredictionWindow BusyDays(int year, int month, DayNumber today);

} // namespace PredictionWindows
