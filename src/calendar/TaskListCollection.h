#pragma once
// The collection of the calendar's task list: which stored tasks and stored
// task occurrences belong to the period the calendar shows, written as rows
// of SortList (TaskListRows), followed by the predicted occurrences of the
// recurring tasks (CalendarPredictions). The day and column views list the
// calendar date, the week view the Sunday-to-Saturday week holding it.
//
// The display (TaskListDisplay) reads the rows back in the order the user
// chose.

#include "services/DayNumber.h"

#include <QString>

namespace TaskListCollection {

// The period of one collection: d the calendar date, t today, s and e the
// Sunday and Saturday of d's week (read in week mode only).
struct Period {
    bool WeekMode = false;
    DayNumber CalendarDate = 0;
    DayNumber Today = 0;
    DayNumber Sunday = 0;
    DayNumber Saturday = 0;

    // Week mode for view 3 (the week view), day mode for any other view.
    static Period Of(short currentView, DayNumber calendarDate, DayNumber today);
};

// The list's title, "frmCal.TaskListTitle" with the routine's terms.
QString Title();

// Empties SortList and writes the period's rows into it: the stored tasks, then the stored
// task occurrences, each in the order of PriorityId, ADate and Id and by
// the calendar filter of the "Filter Calendar" box as the caller read it;
// then the predictions (day mode: a calendar date after today; week mode:
// the week gate). Both kinds are read with their rows before any row is
// written, the occurrences with their tasks in one read
// (Occurrences::StoredForTaskList); the routine and the sort file stay open
// for the whole collection, so the filter's walks and the appends of its
// rows share the two openings. A failure is
// reported once ("frmCalendar - LoadCalendarTasks") and ends the
// collection; the rows appended so far stay. Where the sort file fails, the
// rows go to memory, or are lost to be collected again (SortDatabase.h),
// and nothing is told. Answers whether it ran to its end.
bool LoadCalendarTasks(const Period& period, bool filterTicked);

} // namespace TaskListCollection
