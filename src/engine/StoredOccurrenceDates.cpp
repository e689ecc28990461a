#include "engine/StoredOccurrenceDates.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "schema/ItemTypes.h"

#include <QStringList>

StoredOccurrenceDates StoredOccurrenceDates::Read(db::Database& routine, const std::vector<short>& eventStyles,
                                                  DayNumber first, DayNumber last)
{
    StoredOccurrenceDates dates;
    if (eventStyles.empty() || first > last)
        return dates;
    QStringList marks;
    QVariantList params;
    for (const short style : eventStyles) {
        marks << QStringLiteral("?");
        params << int(style);
    }
    params << int(ItemStatus::Active) << first << last;
    // Driven by the recurrences along their EventId index, each event's rows
    // looked up on the (EventId, OrigADate) index: the cost follows the
    // recurring events and the window, not every task and appointment nor
    // the rows before the window. CROSS JOIN keeps that order: left to
    // itself the engine walks every row of Events first. An event with two
    // Recurrences rows gives its rows twice, which the set keeps once.
    db::Query q(routine,
                QStringLiteral("SELECT o.EventId, o.OrigADate FROM Recurrences r CROSS JOIN Events e ON e.Id = r.EventId "
                               "JOIN Occurrences o ON o.EventId = r.EventId "
                               "WHERE e.EventStyle IN (%1) AND e.Status = ? AND e.IsArchived = 0 "
                               "AND e.IsRecurrence <> 0 AND o.OrigADate >= ? AND o.OrigADate <= ?")
                    .arg(marks.join(QStringLiteral(", "))),
                params);
    while (q.next())
        dates.m_pairs.insert(key(q.toInt(0), q.toInt(1)));
    return dates;
}
