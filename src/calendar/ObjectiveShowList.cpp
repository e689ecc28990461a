#include "calendar/ObjectiveShowList.h"

#include "items/ItemRef.h"
#include "items/cGoal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/cKVError.h"

namespace ObjectiveShowList {

std::vector<ObjectiveShowRow> Objectives(const QString& routineFile)
{
    std::vector<ObjectiveShowRow> rows;
    Trap("frmObjShowInCalendar - LoadObjectiveList", [&] {
        db::Database d = db::Database::open(routineFile);
        // Title compares without regard to case (the column is NOCASE).
        db::Query q(d, QStringLiteral("SELECT Id, Title, ShowInCalendar FROM Goals WHERE ParentId = 0 "
                                      "ORDER BY PriorityId, Title"));
        const int id = q.column(QStringLiteral("Id"));
        const int title = q.column(QStringLiteral("Title"));
        const int shown = q.column(QStringLiteral("ShowInCalendar"));
        while (q.next()) {
            if (q.isNull(title))
                continue;
            rows.push_back({q.toInt(id), q.text(title), !q.isNull(shown) && q.toBool(shown)});
        }
    });
    return rows;
}

void WriteMarks(const QString& routineFile, const std::vector<ObjectiveShowRow>& rows)
{
    for (const ObjectiveShowRow& row : rows) {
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
