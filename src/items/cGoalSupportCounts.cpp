// The actual support of a goal: its active child goals and the active tasks
// and appointments hung directly under it. Archived items count when they
// are active; grandchildren do not count.

#include "items/cGoal.h"
#include "items/GoalSupportComparison.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "schema/ItemTypes.h"
#include "services/cKVError.h"

#include <limits>

namespace {

short countRows(const QString& file, const QString& sql, const QVariantList& params)
{
    db::Database d = db::Database::open(file);
    const qint64 n = d.scalar(sql, params).toLongLong();
    if (n > std::numeric_limits<short>::max())
        throw db::DbError(db::ErrNumericOverflow, QStringLiteral("Overflow"));
    return short(n);
}

} // namespace

short cGoal::GetActualEventSupport()
{
    short count = 0;
    Trap("cGoal - GetActualEventSupport", [&] {
        count = countRows(FileName,
                          QStringLiteral("SELECT COUNT(*) FROM Events WHERE ParentId = ? AND ParentType = ? AND Status = ?"),
                          {Id, int(ItemTypeCode::Goal), int(ItemStatus::Active)});
    });
    return count;
}

short cGoal::GetActualGoalSupport()
{
    short count = 0;
    Trap("cGoal - GetActualGoalSupport", [&] {
        count = countRows(FileName, QStringLiteral("SELECT COUNT(*) FROM Goals WHERE ParentId = ? AND Status = ?"),
                          {Id, int(ItemStatus::Active)});
    });
    return count;
}

namespace GoalSupportComparison {

ActualSupport CountActualSupport(db::Database& theDb)
{
    ActualSupport actual;
    // One pass over each table in its own order, counted here: grouping in
    // SQL walks the parent index and looks each row up in the table, several
    // times the cost. A Null parent counts under 0, which no goal has.
    for (db::Query q(theDb, QStringLiteral("SELECT ParentId FROM Goals WHERE Status = ?"), {int(ItemStatus::Active)});
         q.next();)
        ++actual.goals[q.toInt(0)];
    for (db::Query q(theDb, QStringLiteral("SELECT ParentId FROM Events WHERE ParentType = ? AND Status = ?"),
                     {int(ItemTypeCode::Goal), int(ItemStatus::Active)});
         q.next();)
        ++actual.events[q.toInt(0)];
    return actual;
}

bool IsSupported(const ActualSupport& theActual, int theGoalId, short theGoalSupport, short theEventSupport)
{
    return theActual.goals.value(theGoalId) >= theGoalSupport && theActual.events.value(theGoalId) >= theEventSupport;
}

} // namespace GoalSupportComparison
