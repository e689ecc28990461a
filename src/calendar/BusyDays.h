#pragma once
// The busy days of the month calendar: the answer to its request for the
// day colours of the month it shows. Nothing is done while the routine's
// ShowBusyDays is off. Otherwise the month is reset (Saturdays and Sundays
// light grey, the other days the calendar's own colour), then coloured:
//
//   a day holding a stored task or appointment with a due date, not
//   recurring and not archived, or a stored occurrence that is not a
//   tombstone                                               busy
//   such a day before today holding an active one             past due
//   a day from today on holding a predicted occurrence of an
//   active, unarchived recurring task or appointment          busy
//
// A past-due colour is never taken back. The stored items are read by date
// in two queries (Events, then Occurrences with their events), the
// predictions through the prediction frame over the later of the 1st and
// today to the month's last day. Every item passes the busy-day variant of
// the calendar filter: with the box ticked, only items under an objective
// shown in the calendar.
//
// A failure is reported once under "frmCalendar - LoadDayInfo" and ends
// the answer; the colours set so far stay.

#include "calendar/DayColorTarget.h"

namespace BusyDays {

inline constexpr const char* kTraceLabel = "frmCalendar - LoadDayInfo";
inline constexpr qint32 kWeekendColour = 0x00D4D4D4;

struct Colours {
    qint32 EventExists = 0x00FFC0C0;
    qint32 PastDue = 0x00C0C0FF;
};

// Colours the days of month (1 to 12) of year in days, over the open
// routine, with TodayDate from the program state. Answers whether it ran
// to its end (true too when busy days are off).
bool LoadDayInfo(DayColorTarget& days, int month, int year, bool filterTicked, const Colours& colours);

} // namespace BusyDays
