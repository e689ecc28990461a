#include "engine/PredictionWindows.h"

#include <QtGlobal>
#include <algorithm>

namespace {

// A window whose gate lets it run holds at least its first day: the frame
// reads the stored occurrences of [First, Last] and walks up to Last, and a
// reversed window would do neither. Each gate below is exactly the window's
// test for emptiness.
PredictionWindow checked(const PredictionWindow& window)
{
    Q_ASSERT(!window.Runs || window.First <= window.Last);
    return window;
}

} // namespace

namespace PredictionWindows {

DayNumber SundayOnOrBefore(DayNumber day)
{
    return day - (Days::Weekday(day) - Days::Sunday);
}

PredictionWindow Week(DayNumber calendarDate)
{
    const DayNumber sunday = SundayOnOrBefore(calendarDate);
    return checked({sunday, sunday + 6, true});
}

PredictionWindow Day(DayNumber calendarDate, DayNumber today)
{
    return checked({calendarDate, calendarDate, calendarDate > today});
}

// Today is in the window on every day of its week, its Saturday included:
// a gate that closed on the Saturday would drop that day's task.
PredictionWindow WeekTasks(DayNumber calendarDate, DayNumber today)
{
    const PredictionWindow week = Week(calendarDate);
    return checked({std::max(week.First, today), week.Last, week.Last >= today});
}

// Every shown day, those before today included: an appointment's rows up
// to today are stored, and a stored row holds its date back.
PredictionWindow WeekAppointments(DayNumber calendarDate, DayNumber today)
{
    const PredictionWindow week = Week(calendarDate);
    return checked({week.First, week.Last, week.Last > today});
}

PredictionWindow BusyDays(int year, int month, DayNumber today)
{
    const DayNumber first = Days::Make(year, month, 1);
    const DayNumber last = Days::LastOfMonth(first);
    return checked({std::max(first, today), last, last >= today});
}

} // namespace PredictionWindows
