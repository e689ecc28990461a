#pragma once
// The loaders of the calendar's day, column and week views: each sets up
// the title and all three views (so a refresh empties every view), then
// adds the stored appointments of its dates by priority, then their stored
// occurrences, then, when its dates lie after today, the view's predictions
// (CalendarPredictions). They read CalendarCurrentDate and TodayDate from
// the program state and the open routine's file and preferences, and store
// nothing.
//
//   view    title key            date pattern           dates                 predicts when
//   day     "frmCal.DayView"     "dddd, MMMM dd, yyyy"  the calendar date     today < the date
//   column  "frmCal.ColumnView"  "dddd, MMM dd, yyyy"   the calendar date     today < the date
//   week    "frmCal.WeekView"    "dddd, MMM dd, yyyy"   its Sunday to Saturday today < the Saturday
//
// Every item carries its own date; the column view's items go into the
// column of their event's objective (GetObjId), the routine's own column
// for an event with no goal above it. An item whose objective has no column
// (the filter off and the objective not shown in the calendar, or the
// filter on and its ShowInCalendar Null) gets a column of its own at the
// end, captioned with the objective's title.
//
// The stored appointments and occurrences are read with their rows before
// any item is added, the occurrences with their events in one read
// (Occurrences::StoredIn); the routine stays open across the loader, so the
// filter's walks and the predictions share its connection. An occurrence
// whose event is gone is passed over with a beep. A failure is reported
// once under the loader's label and ends it, with what it added left in
// place. The flag given as appAdded is cleared after every item considered,
// shown or not.

#include "calendar/CalendarViewControls.h"

namespace CalendarViewLoader {

// The time scrolled to the top of every view: 15 minutes before prime time,
// 0 when prime time starts at 15 or earlier.
int TopTime(int primeTimeStart);
// The Sunday on or before the date.
DayNumber WeekStart(DayNumber date);
// The title of the view on the date: its name, " - ", the date in the
// view's pattern with the names of the user's locale.
QString Title(CalendarViewKind view, DayNumber date);

// The title, then each view emptied and given the preferences' settings;
// the column view loses its columns too.
void SetUpViews(CalendarViewControls& views, CalendarViewKind titleOf);

void LoadDayViewAppointments(CalendarViewControls& views, bool filterTicked, bool& appAdded);
void LoadColumnViewAppointments(CalendarViewControls& views, bool filterTicked, bool& appAdded);
void LoadWeekViewAppointments(CalendarViewControls& views, bool filterTicked, bool& appAdded);

// The loader of the view: the day view's for any number but 2 and 3.
void LoadView(short view, CalendarViewControls& views, bool filterTicked, bool& appAdded);

} // namespace CalendarViewLoader
