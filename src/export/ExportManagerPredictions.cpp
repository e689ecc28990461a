// The export manager's predicted rows: the occurrences of recurring items
// that no row stores yet, appended below the stored rows of each list from
// the prediction frame's runs (ExportPredictions).

#include "export/ExportManager.h"

#include "export/ExportPredictions.h"

namespace {

void appendTo(ExportGrid& grid, const std::vector<ExportPredictedRow>& rows)
{
    for (const ExportPredictedRow& r : rows)
        grid.Append(ExportGridRow::Write(r.Exported, r.Text, r.DateText, r.Key, r.SecondKey, r.Date));
}

} // namespace

void ExportManager::PredictDayAppointmentRecurrences()
{
    appendTo(ssAppointments, ExportPredictions::PredictDayAppointmentRecurrences(pubCurDate, pubFilter));
}

void ExportManager::PredictDayTaskRecurrences()
{
    appendTo(ssTasks, ExportPredictions::PredictDayTaskRecurrences(pubCurDate, pubFilter));
}

void ExportManager::PredictWeekAppointmentRecurrences()
{
    appendTo(ssAppointments, ExportPredictions::PredictWeekAppointmentRecurrences(pubCurDate, pubFilter));
}

void ExportManager::PredictWeekTaskRecurrences()
{
    appendTo(ssTasks, ExportPredictions::PredictWeekTaskRecurrences(pubCurDate, pubFilter));
}
