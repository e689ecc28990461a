#pragma once
// The export manager's predicted rows: the occurrences its recurring
// appointments and tasks will have on the listed day or week but that are
// not stored, each with its export state for the routine's target
// (ExportPredictedRow). Each is one run of the prediction frame over its own
// window, style and trace label, filtered by the calendar's filter box as the
// calendar handed it to the window, but on the objectives' ShowInReports.
//
//   day appointments    [D, D]                                   D > today
//   day tasks           [D, D]                                   D > today
//   week appointments   [D's Sunday, Saturday]                   Saturday > today
//   week tasks          [later of D's Sunday and today, Saturday] Saturday >= today
//
// D is the listed date (pubCurDate); today is TodayDate of the program
// state. A run whose gate is shut gives no row, so a loader may call it
// whatever the date. The rows come in the order of the events' Ids and,
// within an event, of the dates; the window appends them after its stored
// rows. A failure is shown once under the run's label and ends it; the rows
// made before it are answered. Nothing is written to the routine.

#include "engine/CalendarFilter.h"
#include "export/ExportPredictedRow.h"

#include <vector>

namespace ExportPredictions {

std::vector<ExportPredictedRow> PredictDayAppointmentRecurrences(DayNumber listedDate, bool filterTicked);
std::vector<ExportPredictedRow> PredictDayTaskRecurrences(DayNumber listedDate, bool filterTicked);
std::vector<ExportPredictedRow> PredictWeekAppointmentRecurrences(DayNumber listedDate, bool filterTicked);
std::vector<ExportPredictedRow> PredictWeekTaskRecurrences(DayNumber listedDate, bool filterTicked);

// The runs' filter: the calendar's, with the routine's items shown by
// CalendarShowRoutineCol, but deciding by the objective's ShowInReports.
CalendarFilter Filter(bool filterTicked);

} // namespace ExportPredictions
