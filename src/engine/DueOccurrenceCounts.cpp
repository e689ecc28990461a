// The due occurrences of an event, counted (DueOccurrenceCounts.h).

#include "engine/DueOccurrenceCounts.h"

#include "items/cEvent.h"
#include "platform/db/Database.h"
#include "schema/ItemTypes.h"
#include "services/ProgramState.h"

namespace Occurrences {

namespace {

short StatusOf(DueOutcome outcome)
{
    switch (outcome) {
    case DueOutcome::Completed: return ItemStatus::Completed;
    case DueOutcome::NotCompleted: return ItemStatus::NotCompleted;
    case DueOutcome::PastDue: return ItemStatus::Active;
    case DueOutcome::Any: break;
    }
    return 0;
}

} // namespace

int CountDue(const cEvent& event, DueOutcome outcome)
{
    db::Database d = db::Database::open(event.FileName);
    if (!d.hasTable(QStringLiteral("Occurrences")))
        return 0;
    QString sql = QStringLiteral(
        "SELECT COUNT(*) FROM Occurrences WHERE EventId = ? AND ADate <= ? AND COALESCE(IsDeleted, 0) = 0");
    QVariantList params{event.Id, ProgramState::current().TodayDate};
    if (outcome != DueOutcome::Any) {
        // The unary plus keeps the status index out: its range holds every
        // event's rows of that status, the event's own index only this
        // event's.
        sql += QStringLiteral(" AND +Status = ?");
        params << int(StatusOf(outcome));
    }
    return d.scalar(sql, params).toInt();
}

} // namespace Occurrences
