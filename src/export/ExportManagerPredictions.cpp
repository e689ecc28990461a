// The export manager's predicted rows. They add none yet: the export
// predictions fill these.

#include "export/ExportManager.h"

void ExportManager::PredictDayAppointmentRecurrences() {}

void ExportManager::PredictDayTaskRecurrences() {}

void ExportManager::PredictWeekAppointmentRecurrences() {}

void ExportManager::PredictWeekTaskRecurrences() {}
