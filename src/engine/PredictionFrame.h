#pragma once
// The frame that every prediction of the calendar and of the export runs:
// the active, unarchived recurring events of the asked styles, each with its
// first recurrence, read in one query; the calendar filter; the one pattern
// walk over the window; and every pattern date of the window that no stored
// occurrence holds back, handed to the caller's sink with the event and its
// recurrence. What differs between the views (styles, window, filter, sink,
// trace label) is the caller's.
//
//     PredictionRun run;
//     run.TraceLabel = "frmCalendar - PredictWeekViewTaskRecurrences";
//     run.EventStyles = {ItemTypeCode::Task};
//     const PredictionWindow window = PredictionWindows::WeekTasks(calendarDate, today);
//     run.First = window.First;
//     run.Last = window.Last;
//     run.Filter = CalendarFilter::ForViews(boxTicked);
//     if (window.Runs)
//         PredictionFrame::Run(run, [&](const PredictedEvent& e, DayNumber date) { ... });
//
// The cost follows the number of events and the length of the window: each
// walk seeks to the window's first day, and the stored occurrences of the
// window are read once. The patterns are read in one statement per run, or
// once for a whole refresh while a PredictionRefresh lives (on a window's
// keep, once for as long as the routine is not changed); the texts in one
// more, for the events handed out only.

#include "engine/CalendarFilter.h"
#include "engine/PredictedEvent.h"
#include "services/DayNumber.h"

#include <functional>
#include <vector>

struct PredictionRun {
    // The label a failure is reported under, verbatim.
    const char* TraceLabel = "";
    // EventStyle codes: 3 tasks, 4 appointments.
    std::vector<short> EventStyles;
    // The window, both days included; Last is the horizon of every walk.
    DayNumber First = 0;
    DayNumber Last = 0;
    CalendarFilter Filter;
    // Whether the sink reads the events' texts (Contents, Notes); without,
    // they are not read and may be empty.
    bool WithTexts = true;
};

// Handed each predicted date, in the order of the events' Ids and, within an
// event, of the dates. A failure it throws ends the run like the frame's own.
using PredictionSink = std::function<void(const PredictedEvent& event, DayNumber date)>;

namespace PredictionFrame {

// Runs the prediction over the open routine, which it keeps open for the
// whole run so that the loads of the filter share its connection (a caller
// that holds the routine open lends its connection and its prepared
// statements). An event
// whose Recurrences row is missing has no pattern and is left out. A failure
// (opening the routine, reading the stored occurrences or an event's row,
// the sink) is reported under the trace label and ends the run: what the
// sink was handed stays, no later event is walked. Answers whether the run
// reached its end.
bool Run(const PredictionRun& run, const PredictionSink& sink);

} // namespace PredictionFrame
