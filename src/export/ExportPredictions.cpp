#include "export/ExportPredictions.h"

#include "engine/PredictionFrame.h"
#include "engine/PredictionWindows.h"
#include "export/ExportedPredictions.h"
#include "schema/ItemTypes.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"

namespace ExportPredictions {

namespace {

std::vector<ExportPredictedRow> Predict(const char* traceLabel, short style, const PredictionWindow& window,
                                        bool filterTicked)
{
    std::vector<ExportPredictedRow> rows;
    if (!window.Runs)
        return rows;
    PredictionRun run;
    run.TraceLabel = traceLabel;
    run.EventStyles = {style};
    run.First = window.First;
    run.Last = window.Last;
    run.Filter = Filter(filterTicked);
    // The window's links are read once, at the first predicted row, on the
    // connection the frame holds; a read that fails twice ends the run
    // under its label before any row.
    ExportedPredictions exported(OpenRoutinePort::current().FileName(),
                                 ExportPredictedRow::ExportTypeOf(OpenRoutinePreferences().ExportOptions),
                                 window.First, window.Last);
    PredictionFrame::Run(run, [&](const PredictedEvent& event, DayNumber date) {
        rows.push_back(ExportPredictedRow::Of(event, date, exported.Contains(event.Id, date)));
    });
    return rows;
}

DayNumber Today() { return ProgramState::current().TodayDate; }

} // namespace

CalendarFilter Filter(bool filterTicked)
{
    CalendarFilter filter = CalendarFilter::ForViews(filterTicked);
    filter.ObjectiveFlag = &cGoal::ShowInReports;
    return filter;
}

std::vector<ExportPredictedRow> PredictDayAppointmentRecurrences(DayNumber listedDate, bool filterTicked)
{
    return Predict("frmExporter - PredictDayAppointmentRecurrences", ItemTypeCode::Appointment,
                   PredictionWindows::Day(listedDate, Today()), filterTicked);
}

// The task run's label is the one its original reported under.
std::vector<ExportPredictedRow> PredictDayTaskRecurrences(DayNumber listedDate, bool filterTicked)
{
    return Predict("cEvent - Load", ItemTypeCode::Task, PredictionWindows::Day(listedDate, Today()), filterTicked);
}

std::vector<ExportPredictedRow> PredictWeekAppointmentRecurrences(DayNumber listedDate, bool filterTicked)
{
    return Predict("frmExporter - PredictWeekAppointmentRecurrences", ItemTypeCode::Appointment,
                   PredictionWindows::WeekAppointments(listedDate, Today()), filterTicked);
}

// From today on, as the calendar's week task list: a recurring task's dates
// before today are the pending occurrence's to carry, not rows to export.
std::vector<ExportPredictedRow> PredictWeekTaskRecurrences(DayNumber listedDate, bool filterTicked)
{
    return Predict("frmExporter - PredictWeekTaskRecurrences", ItemTypeCode::Task,
                   PredictionWindows::WeekTasks(listedDate, Today()), filterTicked);
}

} // namespace ExportPredictions
