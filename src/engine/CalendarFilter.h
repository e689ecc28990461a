#pragma once
// Whether the calendar shows an item, by the "Filter Calendar" box and the
// objective at the top of the item's branch. The views (day, column, week,
// task list) and the busy days of the month calendar ask it, each with the
// state of the box as it reads it; a stored occurrence is shown by the
// verdict on its event.
//
//   box not ticked                      shown
//   objective 1 .. 9999998              the objective's flag (a row not found
//                                        keeps its default, true)
//   RoutineObjId (9999999)              the views: CalendarShowRoutineCol;
//                                        the busy days: never
//   0 or less, above 9999999            never

#include "items/cGoal.h"

#include <QString>

class cEvent;

struct CalendarFilter {
    // Items with no goal above them.
    enum class RoutineItems { ByPreference, Never };

    bool BoxTicked = false;
    bool ShowRoutineColumn = false;  // CalendarShowRoutineCol, as the caller read it
    RoutineItems Routine = RoutineItems::ByPreference;
    // The objective's flag that decides; the calendar's own unless a caller
    // filters by another.
    bool cGoal::*ObjectiveFlag = &cGoal::ShowInCalendar;

    // The views' filter, with CalendarShowRoutineCol of the open routine.
    static CalendarFilter ForViews(bool boxTicked);
    // The busy days' variant: items with no goal above them never shown.
    static CalendarFilter ForBusyDays(bool boxTicked);

    // The verdict for an item under the objective; the objective's row of
    // file is read only when the box is ticked and the id names one.
    bool ShowsObjective(int objectiveId, const QString& file) const;
    // The verdict for the event; its objective is looked up only when the
    // box is ticked.
    bool Shows(cEvent& event) const;
};
