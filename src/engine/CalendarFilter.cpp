/*
 * Answers whether the calendar shows an item from the id of the objective above it, checking the
 * box first so that an unticked one costs no lookup or load.
 */
#include "engine/CalendarFilter.h"

#include "items/ItemHierarchy.h"
#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "schema/ItemTypes.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"

CalendarFilter CalendarFilter::ForViews(bool boxTicked)
{
    CalendarFilter f;
    f.BoxTicked = boxTicked;
    f.ShowRoutineColumn = OpenRoutinePreferences().CalendarShowRoutineCol;
    return f;
}

CalendarFilter CalendarFilter::ForBusyDays(bool boxTicked)
{
    CalendarFilter f;
    // ShowRoutineColumn stays false here; Never alone already rules those items out.
    f.BoxTicked = boxTicked;
    f.Routine = RoutineItems::Never;
    return f;
}

bool CalendarFilter::ShowsObjective(int objectiveId, const QString& file) const
{
    if (!BoxTicked)
        return true;
    if (objectiveId > 0 && objectiveId < RoutineObjId) {
        // A row that cannot be read beeps and leaves the default flag.
        const cGoal objective = LoadItem<cGoal>(ItemRef{file, ItemTypeCode::Objective, objectiveId});
        // ObjectiveFlag is a pointer to member, so the caller chooses which flag of the loaded
        // objective is read.
        return objective.*ObjectiveFlag;
    }
    // Ids of 0 or less, or above RoutineObjId, fail the first comparison and are hidden.
    return objectiveId == RoutineObjId && Routine == RoutineItems::ByPreference && ShowRoutineColumn;
}

bool CalendarFilter::Shows(cEvent& event) const
{
    return !BoxTicked || ShowsObjective(ItemHierarchy::GetObjId(event), event.FileName);
}
