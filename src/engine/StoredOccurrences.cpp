// The stored occurrences of a window with their events (StoredOccurrences.h).

#include "engine/StoredOccurrences.h"

#include "items/ItemRows.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "schema/ItemTypes.h"

#include <unordered_map>

namespace Occurrences {

namespace {

// The occurrence's columns, then its event's, found by the event's key; an
// event that is gone reads as Nulls.
QString SelectWhole()
{
    return QStringLiteral("SELECT %1, %2 FROM Occurrences o LEFT JOIN Events e ON e.Id = o.EventId ")
        .arg(cOccurrence::Columns().selectList(QStringLiteral("o")), cEvent::Columns().selectList(QStringLiteral("e")));
}

const QString& SelectDatesAndLinks()
{
    static const QString sql = QStringLiteral(
        "SELECT o.Id, o.EventId, o.ADate, o.Status, e.Id, e.ParentId, e.ParentType "
        "FROM Occurrences o LEFT JOIN Events e ON e.Id = o.EventId ");
    return sql;
}

void SetEventGone(StoredOccurrence& row, const QString& file)
{
    // As a load that finds no row leaves it.
    row.Event.SetDefaults();
    row.Event.FileName = file;
    row.Event.Id = -1;
}

std::vector<StoredOccurrence> ReadWhole(db::Database& routine, const QString& where, const QVariantList& params)
{
    const QString file = routine.path();
    const int eventFirst = cOccurrence::Columns().width();
    // Every row of an event carries the same event: its columns are read at
    // its first row and copied after.
    std::unordered_map<int, cEvent> events;
    std::vector<StoredOccurrence> rows;
    db::Query q(routine, SelectWhole() + where, params);
    while (q.next()) {
        StoredOccurrence& row = rows.emplace_back();
        ReadItemRow(q, 0, file, row.Occurrence);
        row.EventFound = !q.isNull(eventFirst);
        if (!row.EventFound) {
            SetEventGone(row, file);
            continue;
        }
        const int eventId = q.toInt(eventFirst);
        const auto known = events.find(eventId);
        if (known != events.end()) {
            row.Event = known->second;
        } else {
            ReadItemRow(q, eventFirst, file, row.Event);
            events.emplace(eventId, row.Event);
        }
    }
    return rows;
}

std::vector<StoredOccurrence> ReadDatesAndLinks(db::Database& routine, const QString& where,
                                                const QVariantList& params)
{
    const QString file = routine.path();
    std::vector<StoredOccurrence> rows;
    db::Query q(routine, SelectDatesAndLinks() + where, params);
    while (q.next()) {
        StoredOccurrence& row = rows.emplace_back();
        row.Occurrence.FileName = file;
        row.Occurrence.Id = q.toInt(0);
        row.Occurrence.EventId = q.toInt(1);
        row.Occurrence.ADate = q.toInt(2);
        row.Occurrence.Status = short(q.toInt(3));
        row.Event.FileName = file;
        row.EventFound = !q.isNull(4);
        row.Event.Id = row.EventFound ? q.toInt(4) : -1;
        row.Event.ParentId = q.toInt(5);
        row.Event.ParentType = short(q.toInt(6));
    }
    return rows;
}

} // namespace

std::vector<StoredOccurrence> StoredIn(db::Database& routine, DayNumber first, DayNumber last, StoredKind kind,
                                       StoredDetail detail)
{
    Q_ASSERT(first <= last);
    QVariantList params;
    QString styles;
    switch (kind) {
    case StoredKind::Tasks:
        styles = QStringLiteral("o.OccStyle = ?");
        params << int(ItemTypeCode::Task);
        break;
    case StoredKind::Appointments:
        styles = QStringLiteral("o.OccStyle = ?");
        params << int(ItemTypeCode::Appointment);
        break;
    case StoredKind::Both:
        styles = QStringLiteral("o.OccStyle IN (?, ?)");
        params << int(ItemTypeCode::Task) << int(ItemTypeCode::Appointment);
        break;
    }
    params << first << last;
    const QString where =
        QStringLiteral("WHERE %1 AND o.ADate >= ? AND o.ADate <= ? AND o.IsDeleted = 0 ORDER BY o.Id").arg(styles);
    return detail == StoredDetail::Whole ? ReadWhole(routine, where, params)
                                         : ReadDatesAndLinks(routine, where, params);
}

std::vector<StoredOccurrence> StoredForTaskList(db::Database& routine, DayNumber first, DayNumber last,
                                                DayNumber today)
{
    Q_ASSERT(first <= last);
    // Bound by number: ?1 the task style, ?2 the active status, ?3 the
    // window's first day, ?4 its last, ?5 today, ?6 whether the window is
    // one day.
    static const QString where = QStringLiteral(
        "WHERE o.OccStyle = ?1 AND ((o.SDate <= ?4) AND "
        "((o.Status = ?2 AND o.IsNextTaskOccurrence <> 0 AND o.ADate < ?5 AND (?3 <= ?5 AND ?4 >= ?5)) OR "
        "(o.Status = ?2 AND o.IsNextTaskOccurrence <> 0 AND o.ADate >= ?3) OR "
        "(o.Status <> ?2 AND o.IsNextTaskOccurrence <> 0 AND ((o.ADate >= ?3 AND o.ADate <= ?4) OR "
        "(o.ArchiveDate >= ?3 AND o.ArchiveDate <= ?4))) OR "
        "(o.IsNextTaskOccurrence = 0 AND ((o.ADate >= ?3 AND o.ADate <= ?4) OR "
        "(o.ArchiveDate >= ?3 AND o.ArchiveDate <= ?4)) AND (?6 = 0 OR ?3 > ?5)))) "
        "AND o.IsDeleted = 0 ORDER BY o.PriorityId, o.ADate, o.Id");
    return ReadWhole(routine, where,
                     {int(ItemTypeCode::Task), int(ItemStatus::Active), first, last, today, first == last ? 1 : 0});
}

} // namespace Occurrences
