#pragma once
// The calendar window's predictions: the occurrences its recurring
// appointments and tasks will have but that are not stored, for the day,
// column and week views and for the task list. Each is one run of the
// prediction frame over its own window, styles and trace label, with the
// "Filter Calendar" box as its caller read it; the appointments become
// view items (PredictedViewItem), the tasks rows of the task sort list
// (TaskListRows, appended to SortList through one opening of the sort
// file). They read CalendarCurrentDate and TodayDate from the program state
// and store nothing in the routine. When they run (the gates of
// PredictionWindows) is their caller's decision, and so is emptying the
// view or the sort list beforehand.
//
//   day view appointments     CalendarCurrentDate            items "R 17"
//   column view appointments  CalendarCurrentDate            items "R 17" in the column of GetObjId
//   week view appointments    the shown week, Sunday on       items "R 17" on their dates
//   day tasks                 CalendarCurrentDate            rows "R17"
//   week tasks                from the later of the week's Sunday and today to its Saturday
//
// A failure is shown once under the prediction's label and ends it; what
// it has added stays. The flag given as appAdded (the window's note of an
// appointment typed into a view) is cleared after every item added.

#include "calendar/CalendarItemTarget.h"

namespace CalendarPredictions {

void PredictDayViewAppointmentRecurrences(CalendarItemTarget& dayView, bool filterTicked, bool& appAdded);
void PredictColumnViewAppointmentRecurrences(CalendarItemTarget& columnView, bool filterTicked, bool& appAdded);
// The week runs from the view's first shown date, which its loader sets to
// the Sunday on or before CalendarCurrentDate, for seven days.
void PredictWeekViewAppointmentRecurrences(CalendarItemTarget& weekView, DayNumber firstShownDate,
                                           bool filterTicked, bool& appAdded);
void PredictDayViewTaskRecurrences(bool filterTicked);
void PredictWeekViewTaskRecurrences(bool filterTicked);

} // namespace CalendarPredictions
