// The performance record of a tracked recurrence (PerformanceRecords.h).

#include "engine/PerformanceRecords.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"

namespace Occurrences {

// Reads one event's stored rows in two ways: the contributions are gathered into a list, while the
// full records go to a callback as each is read. Here a row whose ContributionMade is Null is left
// out, since a comparison with Null is not true.
std::vector<ContributionMade> ContributionsMade(db::Database& routine, int eventId)
{
    std::vector<ContributionMade> made;
    db::Query q(routine,
                QStringLiteral("SELECT ADate, ContributionGoal, ActualContribution FROM Occurrences "
                               "WHERE EventId = ? AND ContributionMade <> 0 AND IsDeleted = 0 "
                               "ORDER BY ADate, Id"),
                {eventId});
    while (q.next())
        made.push_back({DayNumber(q.toInt(0)), float(q.toDouble(1)), float(q.toDouble(2))});
    return made;
}

void ForEachPerformanceRecord(db::Database& routine, int eventId, DayNumber today,
                              const std::function<void(const cOccurrence&)>& each)
{
    if (!routine.hasTable(QStringLiteral("Occurrences")))
        return;
    const auto& map = cOccurrence::Columns();
    // With today at 100, a row dated 100 is listed whatever its contribution, one dated 101 only
    // if its contribution is made. Today is bound twice, once for each date test.
    db::Query q(routine,
                QStringLiteral("SELECT %1 FROM Occurrences o WHERE o.EventId = ? "
                               "AND COALESCE(o.IsDeleted, 0) = 0 "
                               "AND (o.ADate <= ? OR (o.ADate > ? AND o.ContributionMade <> 0)) "
                               "ORDER BY o.ADate, o.Id")
                    .arg(map.selectList(QStringLiteral("o"))),
                {eventId, today, today});
    while (q.next()) {
        // A new object for each row keeps a Null column from showing the previous row's value.
        cOccurrence o;
        qint64 key = 0;
        map.read(q, 0, o, key);
        // The map hands the key back separately, so the Id is set here.
        o.Id = qint32(key);
        each(o);
    }
}

} // namespace Occurrences
