/*
 * Streams the top-level rows of Goals to a callback one at a time while the query is open, so
 * nothing is gathered first and an exception from the callback ends the read.
 */
#include "items/ObjectiveList.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace ObjectiveList {

void ForEach(const QString& routineFile, const std::function<void(const Row&)>& each)
{
    db::Database d = db::Database::open(routineFile);
    // Title compares without regard to case (the column is NOCASE).
    db::Query q(d, QStringLiteral("SELECT Id, Title, ShowInCalendar FROM Goals WHERE ParentId = 0 "
                                  "ORDER BY PriorityId, Title"));
    const int id = q.column(QStringLiteral("Id"));
    const int title = q.column(QStringLiteral("Title"));
    const int shown = q.column(QStringLiteral("ShowInCalendar"));
    while (q.next()) {
        // Only a Null title skips the row; an empty one is still handed out.
        if (q.isNull(title))
            continue;
        each({q.toInt(id), q.text(title), !q.isNull(shown) && q.toBool(shown)});
    }
}

} // namespace ObjectiveList
