// The stored occurrences of a window with their events (StoredOccurrences.h).

#include "engine/StoredOccurrences.h"

#include "items/ItemRows.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "schema/ItemTypes.h"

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

// The columns a list shows of an occurrence, and its event's links.
const std::vector<size_t>& ListedColumns()
{
    static const std::vector<size_t> part =
        cOccurrence::Columns().part({"Event", "ADate", "ExportedToPalm", "ExportedToOutlook", "ExportedToAct"});
    return part;
}

const std::vector<size_t>& ListedLinks()
{
    static const std::vector<size_t> part = cEvent::Columns().part({"ParentId", "ParentType"});
    return part;
}

// The columns the calendar's views show of an occurrence.
const std::vector<size_t>& ShownColumns()
{
    static const std::vector<size_t> part = cOccurrence::Columns().part(
        {"Event", "ADate", "STime", "Duration", "Status", "IsException", "PerformanceTrack", "ItemColor"});
    return part;
}

// The occurrence's key and the given columns, then its event's links.
QString SelectPart(const std::vector<size_t>& columns)
{
    return QStringLiteral("SELECT %1, %2 FROM Occurrences o LEFT JOIN Events e ON e.Id = o.EventId ")
        .arg(cOccurrence::Columns().selectList(QStringLiteral("o"), columns),
             cEvent::Columns().selectList(QStringLiteral("e"), ListedLinks()));
}

const QString& SelectOf(StoredDetail detail)
{
    static const QString whole = SelectWhole();
    static const QString listed = SelectPart(ListedColumns());
    static const QString shown = SelectPart(ShownColumns());
    switch (detail) {
    case StoredDetail::Whole: return whole;
    case StoredDetail::DatesAndLinks: return SelectDatesAndLinks();
    case StoredDetail::Listed: return listed;
    case StoredDetail::Shown: return shown;
    }
    return whole;
}

} // namespace

StoredCursor::StoredCursor(db::Database& routine, const QString& where, const QVariantList& params,
                           StoredDetail detail)
    : m_query(routine, SelectOf(detail) + where, params)
    , m_detail(detail)
    , m_file(routine.path())
{
}

bool StoredCursor::Next()
{
    if (!m_query.next())
        return false;
    StoredOccurrence& row = m_row;
    if (m_detail == StoredDetail::DatesAndLinks) {
        row.Occurrence.FileName = m_file;
        row.Occurrence.Id = m_query.toInt(0);
        row.Occurrence.EventId = m_query.toInt(1);
        row.Occurrence.ADate = m_query.toInt(2);
        row.Occurrence.Status = short(m_query.toInt(3));
        row.Event.FileName = m_file;
        row.EventFound = !m_query.isNull(4);
        row.Event.Id = row.EventFound ? m_query.toInt(4) : -1;
        row.Event.ParentId = m_query.toInt(5);
        row.Event.ParentType = short(m_query.toInt(6));
        return true;
    }
    if (m_detail == StoredDetail::Listed) {
        ReadPart(ListedColumns());
        return true;
    }
    if (m_detail == StoredDetail::Shown) {
        ReadPart(ShownColumns());
        return true;
    }
    const int eventFirst = cOccurrence::Columns().width();
    ReadItemRow(m_query, 0, m_file, row.Occurrence);
    row.EventFound = !m_query.isNull(eventFirst);
    if (!row.EventFound) {
        // As a load that finds no row leaves it.
        row.Event.SetDefaults();
        row.Event.FileName = m_file;
        row.Event.Id = -1;
        return true;
    }
    const int eventId = m_query.toInt(eventFirst);
    const auto known = m_events.find(eventId);
    if (known != m_events.end()) {
        row.Event = known->second;
    } else {
        ReadItemRow(m_query, eventFirst, m_file, row.Event);
        m_events.emplace(eventId, row.Event);
    }
    return true;
}

void StoredCursor::ReadPart(const std::vector<size_t>& columns)
{
    StoredOccurrence& row = m_row;
    row.Occurrence.SetDefaults();
    row.Occurrence.FileName = m_file;
    qint64 key = 0;
    cOccurrence::Columns().readPart(m_query, 0, row.Occurrence, key, columns);
    row.Occurrence.Id = qint32(key);
    ReadEventLinks(1 + int(columns.size()));
}

void StoredCursor::ReadEventLinks(int first)
{
    StoredOccurrence& row = m_row;
    row.Event.SetDefaults();
    row.Event.FileName = m_file;
    row.EventFound = !m_query.isNull(first);
    qint64 eventKey = -1;
    if (row.EventFound)
        cEvent::Columns().readPart(m_query, first, row.Event, eventKey, ListedLinks());
    row.Event.Id = qint32(eventKey);
}

std::vector<StoredOccurrence> StoredCursor::ReadAll()
{
    // A row of dates and links keeps a new object's other values; any
    // other row is read afresh by each Next, so it is moved out.
    std::vector<StoredOccurrence> rows;
    while (Next()) {
        if (m_detail == StoredDetail::DatesAndLinks)
            rows.push_back(m_row);
        else
            rows.push_back(std::move(m_row));
    }
    return rows;
}


StoredCursor StoredIn(db::Database& routine, DayNumber first, DayNumber last, StoredKind kind, StoredDetail detail)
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
    return StoredCursor(routine, where, params, detail);
}

StoredCursor StoredForTaskList(db::Database& routine, DayNumber first, DayNumber last, DayNumber today)
{
    Q_ASSERT(first <= last);
    // Bound by number: ?1 the task style, ?2 the active status, ?3 the
    // window's first day, ?4 its last, ?5 today, ?6 whether the window is
    // one day. The active pending rows of the tasks, and the other rows on
    // a day of the window or settled on one. Each branch is found through an
    // index: the pending rows by state and kind among the tasks' next
    // occurrences, the rest by their date or by the day they were settled.
#define VANTREL_SETTLED_TASK_ROW \
    "o.OccStyle = ?1 AND ((o.Status <> ?2 AND o.IsNextTaskOccurrence <> 0) OR " \
    "(o.IsNextTaskOccurrence = 0 AND (?6 = 0 OR ?3 > ?5)))"
    static const QString where = QStringLiteral(
        "WHERE o.IsDeleted = 0 AND o.SDate <= ?4 AND ("
        "(o.Status = ?2 AND o.OccStyle = ?1 AND o.IsNextTaskOccurrence <> 0 AND "
        "((o.ADate < ?5 AND (?3 <= ?5 AND ?4 >= ?5)) OR o.ADate >= ?3)) OR "
        "(o.ADate >= ?3 AND o.ADate <= ?4 AND " VANTREL_SETTLED_TASK_ROW ") OR "
        "(o.ArchiveDate >= ?3 AND o.ArchiveDate <= ?4 AND " VANTREL_SETTLED_TASK_ROW ")) "
        "ORDER BY o.PriorityId, o.ADate, o.Id");
#undef VANTREL_SETTLED_TASK_ROW
    return StoredCursor(routine, where,
                        {int(ItemTypeCode::Task), int(ItemStatus::Active), first, last, today, first == last ? 1 : 0},
                        StoredDetail::Whole);
}

} // namespace Occurrences
