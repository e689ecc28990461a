/*
 * Reads the objectives into rows for the dialog and writes their marks back, loading each goal
 * before its update so that the mark is set on the goal as stored.
 */
#include "calendar/ObjectiveShowList.h"

#include "items/ItemRef.h"
#include "items/ObjectiveList.h"
#include "items/cGoal.h"
#include "services/cKVError.h"

namespace ObjectiveShowList {

std::vector<ObjectiveShowRow> Objectives(const QString& routineFile, bool* whole)
{
    // Declared outside the trapped code, so the rows gathered before a failure survive it.
    std::vector<ObjectiveShowRow> rows;
    const bool read = Trap("frmObjShowInCalendar - LoadObjectiveList", [&] {
        ObjectiveList::ForEach(routineFile, [&](const ObjectiveList::Row& row) {
            rows.push_back({row.Id, row.Title, row.ShowInCalendar});
        });
    });
    if (whole)
        *whole = read;
    return rows;
}

void WriteMarks(const QString& routineFile, const std::vector<ObjectiveShowRow>& rows)
{
    for (const ObjectiveShowRow& row : rows) {
        // Id 0 names no stored goal, so the row is skipped before any load.
        if (row.Id == 0)
            continue;
        cGoal goal;
        LoadItem(ItemRef{routineFile, ItemTypeCode::Objective, row.Id}, goal);
        // A goal that could not be read in whole is never written back.
        if (goal.Id <= 0)
            continue;
        goal.ShowInCalendar = row.Shown;
        goal.Update();
    }
}

} // namespace ObjectiveShowList
