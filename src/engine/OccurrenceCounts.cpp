#include "engine/OccurrenceCounts.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "schema/ItemTypes.h"

namespace OccurrenceCounts {

namespace {

bool anyRow(db::Database& d, const QString& where, DayNumber day)
{
    return d.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Occurrences WHERE %1)").arg(where), {day}).toInt()
        != 0;
}

} // namespace

ByStatus Before(db::Database& routine, DayNumber theDay)
{
    // The occurrences' pages are read once, over the whole history.
    const db::PassingRead history(routine);
    // The completed and the not completed are counted in their ranges of the
    // index on the status and the date. The active ones (an occurrence nobody
    // marks stays active) are what is left of the whole table once the rows
    // not yet past, the other statuses and those two are taken away: SQLite
    // counts a whole table from the pages of an index without stepping
    // through its entries, and the rest are short ranges.
    const auto count = [&routine](const QString& where, const QVariantList& params) {
        return routine.scalar(QStringLiteral("SELECT COUNT(*) FROM Occurrences") + where, params).toLongLong();
    };
    const int active = ItemStatus::Active;
    const int completed = ItemStatus::Completed;
    const int notCompleted = ItemStatus::NotCompleted;
    const QString beforeOfStatus = QStringLiteral(" WHERE Status = ? AND ADate < ?");
    ByStatus c;
    c.Completed = count(beforeOfStatus, {completed, theDay});
    c.NotCompleted = count(beforeOfStatus, {notCompleted, theDay});
    // Before is a date before theDay, in the order of the date index: no
    // date, a text and a later date are not.
    const qint64 notBefore = count(QStringLiteral(" WHERE ADate IS NULL OR ADate >= ?"), {theDay});
    // Every status other than the three counted, in the order of the status
    // index (a fraction falls between them, a text after them). The plus
    // keeps the date index out: its range before the day is the whole
    // history, where the status index holds a few short ranges.
    const qint64 otherBefore = count(QStringLiteral(" WHERE (Status IS NULL OR Status < ? OR (Status > ? AND Status < ?) "
                                                    "OR (Status > ? AND Status < ?) OR Status > ?) AND +ADate < ?"),
                                     {active, active, completed, completed, notCompleted, notCompleted, theDay});
    c.Active = count(QString(), {}) - notBefore - otherBefore - c.Completed - c.NotCompleted;
    Q_ASSERT(c.Active >= 0);
    return c;
}

ByStatus Before(db::Database& routine, DayNumber theDay, const std::function<bool(int eventId)>& counted)
{
    const db::PassingRead history(routine);
    ByStatus c;
    for (db::Query q(routine, QStringLiteral("SELECT EventId, Status FROM Occurrences WHERE ADate < ? ORDER BY Id"),
                     {theDay});
         q.next();) {
        if (!counted(q.toInt(0)))
            continue;
        switch (q.toInt(1)) {
        case ItemStatus::Active: ++c.Active; break;
        case ItemStatus::Completed: ++c.Completed; break;
        case ItemStatus::NotCompleted: ++c.NotCompleted; break;
        default: break;
        }
    }
    return c;
}

bool AnyActiveBefore(db::Database& routine, DayNumber theDay)
{
    return anyRow(routine, QStringLiteral("ADate < ? AND Status = 1 AND IsDeleted = 0"), theDay);
}

bool AnyActiveOn(db::Database& routine, DayNumber theDay)
{
    return anyRow(routine, QStringLiteral("ADate = ? AND Status = 1 AND IsDeleted = 0"), theDay);
}

} // namespace OccurrenceCounts
