// The statement of the stored occurrences past due (PastDueOccurrences.h).

#include "engine/PastDueOccurrences.h"

#include "items/cOccurrence.h"
#include "platform/db/RowMap.h"
#include "schema/ItemTypes.h"

#include <QStringList>

namespace Occurrences {

// Builds the statement's text and bound values without running it. One style expression serves
// both the Style column and the kind filter, so a row whose event is gone passes as a task and is
// reported as one.
PastDueStatement PastDue(DayNumber today, bool tasks, bool appointments, const QString& extraColumns,
                         const QString& extraJoins)
{
    Q_ASSERT(tasks || appointments);
    const QString style = QStringLiteral("COALESCE(ev.EventStyle, %1)").arg(ItemTypeCode::Task);
    QStringList kinds;
    if (tasks)
        kinds << QStringLiteral("%1 = %2").arg(style).arg(ItemTypeCode::Task);
    if (appointments)
        kinds << QStringLiteral("%1 = %2").arg(style).arg(ItemTypeCode::Appointment);
    PastDueStatement statement;
    // The five texts go in with one arg call, so a percent mark inside extraColumns or extraJoins
    // is not taken for a placeholder.
    statement.Sql =
        QStringLiteral("SELECT %1, ev.Id AS EventFound, %2 AS Style, ev.ParentId AS EventParent, %3 FROM Occurrences o "
                       "LEFT JOIN Events ev ON ev.Id = o.EventId%4 WHERE o.ADate < ? AND o.Status = ? "
                       "AND o.IsDeleted = 0 AND (%5) ORDER BY o.ADate, o.PriorityId, o.Id")
            .arg(cOccurrence::Columns().selectList(QStringLiteral("o")), style, extraColumns, extraJoins,
                 kinds.join(QStringLiteral(" OR ")));
    // Bound in the order of the question marks: date, then status.
    statement.Params = {today, int(ItemStatus::Active)};
    return statement;
}

} // namespace Occurrences
