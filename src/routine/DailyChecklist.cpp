#include "routine/DailyChecklist.h"

#include "engine/OccurrenceCounts.h"
#include "journal/cJournal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "routine/SupportCountsOfOpening.h"
#include "schema/ItemTypes.h"
#include "services/Goal.h"

#include <initializer_list>

namespace DailyChecklist {

namespace {

bool anyRow(db::Database& d, const QString& sql, const QVariantList& params)
{
    return d.scalar(QStringLiteral("SELECT EXISTS (%1)").arg(sql), params).toInt() != 0;
}

// The queries of one test, asked in order until one finds a row.
bool noneHasRows(db::Database& d, std::initializer_list<QString> queries, const QVariantList& params)
{
    for (const QString& sql : queries) {
        if (anyRow(d, sql, params))
            return false;
    }
    return true;
}

} // namespace

bool ArePastDueItemsManaged(const QString& theFile, DayNumber theToday)
{
    // Archived items are left out, as the past-due list leaves them out;
    // occurrences have no archive flag. A recurring task or appointment
    // counts only through its stored occurrences, asked last.
    db::Database d = db::Database::open(theFile);
    return noneHasRows(
        d,
        {QStringLiteral("SELECT 1 FROM Goals WHERE ParentId = 0 AND ADatePreset <> 0 AND ADate < ? "
                        "AND Status = 1 AND IsArchived = 0"),
         QStringLiteral("SELECT 1 FROM Goals WHERE ParentId > 0 AND ADatePreset <> 0 AND ADate < ? "
                        "AND Status = 1 AND IsArchived = 0"),
         QStringLiteral("SELECT 1 FROM Events WHERE EventStyle = 3 AND ADatePreset <> 0 AND IsRecurrence = 0 "
                        "AND ADate < ? AND Status = 1 AND IsArchived = 0"),
         QStringLiteral("SELECT 1 FROM Events WHERE EventStyle = 4 AND ADatePreset <> 0 AND IsRecurrence = 0 "
                        "AND ADate < ? AND Status = 1 AND IsArchived = 0")},
        {theToday})
        && !OccurrenceCounts::AnyActiveBefore(d, theToday);
}

bool AreTodaysEventsCompleted(const QString& theFile, DayNumber theToday)
{
    db::Database d = db::Database::open(theFile);
    return noneHasRows(
        d,
        {QStringLiteral("SELECT 1 FROM Events WHERE EventStyle = 3 AND ADatePreset <> 0 AND IsArchived = 0 "
                        "AND IsRecurrence = 0 AND ADate = ? AND Status = 1"),
         QStringLiteral("SELECT 1 FROM Events WHERE EventStyle = 4 AND ADatePreset <> 0 AND IsArchived = 0 "
                        "AND IsRecurrence = 0 AND ADate = ? AND Status = 1")},
        {theToday})
        && !OccurrenceCounts::AnyActiveOn(d, theToday);
}

bool WasJournalEntryMade(const QString& theFile, DayNumber theToday)
{
    db::Database d = db::Database::open(theFile);
    bool made = false;
    cJournal::ReadRange(d, JournalRange::On(theToday), cJournal::Texts::Without, [&](const cJournal&) { made = true; });
    return made;
}

bool IsSupportStructureMaintained(const QString& theFile)
{
    db::Database d = db::Database::open(theFile);
    const int active = int(ItemStatus::Active);
    // The opening's counts, when its statistics made them, answer for every
    // goal at once.
    if (const ActualSupport* actual = SupportCountsOfOpening::Counted(d)) {
        db::Query q(d,
                    QStringLiteral("SELECT Id, GoalSupport, EventSupport FROM Goals "
                                   "WHERE (EventSupport > 0 OR GoalSupport > 0) AND Status = ?"),
                    {active});
        while (q.next()) {
            const short goalSupport = short(q.isNull(1) ? 2 : q.toInt(1));
            const short eventSupport = short(q.toInt(2));
            if (!IsSupported(*actual, q.toInt(0), goalSupport, eventSupport))
                return false;
        }
        return true;
    }
    // Otherwise the first goal found short of its support answers, each
    // goal's support counted through the parent indexes: most routines have
    // one among their first goals, and one whose every goal is supported
    // costs no more than counting the whole routine's support.
    return !anyRow(d,
                   QStringLiteral("SELECT 1 FROM Goals g WHERE (g.EventSupport > 0 OR g.GoalSupport > 0) "
                                  "AND g.Status = ? AND ("
                                  "(SELECT COUNT(*) FROM Goals c WHERE c.ParentId = g.Id AND c.Status = ?) "
                                  "< IFNULL(g.GoalSupport, 2) OR "
                                  "(SELECT COUNT(*) FROM Events e WHERE e.ParentId = g.Id AND e.ParentType = ? "
                                  "AND e.Status = ?) < IFNULL(g.EventSupport, 0)) LIMIT 1"),
                   {active, active, int(ItemTypeCode::Goal), active});
}

bool WasSessionPerformed(const QString& theFile, int theSessionId, DayNumber theDay)
{
    db::Database d = db::Database::open(theFile);
    return anyRow(d, QStringLiteral("SELECT 1 FROM DRResults WHERE SessionId = ? AND PerformDate = ?"),
                  {theSessionId, theDay});
}

QSet<DayNumber> DaysSessionPerformed(db::Database& theRoutine, int theSessionId, DayNumber theFirst,
                                     DayNumber theLast)
{
    QSet<DayNumber> days;
    for (db::Query q(theRoutine,
                     QStringLiteral("SELECT PerformDate FROM DRResults WHERE SessionId = ? AND PerformDate >= ? "
                                    "AND PerformDate <= ?"),
                     {theSessionId, theFirst, theLast});
         q.next();)
        days.insert(q.toInt(0));
    return days;
}

} // namespace DailyChecklist
