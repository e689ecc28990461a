// The recurrence statistics of an event: how many of its stored occurrences
// have come due by today, in all and by outcome. Each count is one query on
// the event's own file. Deleted occurrences are left out, as the
// performance tracking of the same report leaves them out, so the two
// agree. Nothing is trapped: a failure passes to the report that asked.

#include "items/cEvent.h"

#include "platform/db/Database.h"
#include "services/ProgramState.h"

namespace {
constexpr short kAnyStatus = 0;
}

int cEvent::GetNumberOccsComeDue()
{
    return CountOccurrences(kAnyStatus);
}

int cEvent::GetNumberOccsCompleted()
{
    return CountOccurrences(ItemStatus::Completed);
}

int cEvent::GetNumberOccsNotCompleted()
{
    return CountOccurrences(ItemStatus::NotCompleted);
}

int cEvent::GetNumberOccsPastDue()
{
    // An active occurrence due today counts as past due here.
    return CountOccurrences(ItemStatus::Active);
}

int cEvent::CountOccurrences(short status)
{
    db::Database d = db::Database::open(FileName);
    // An import file keeps no occurrences.
    if (!d.hasTable(QStringLiteral("Occurrences")))
        return 0;
    QString sql = QStringLiteral(
        "SELECT COUNT(*) FROM Occurrences WHERE EventId = ? AND ADate <= ? AND COALESCE(IsDeleted, 0) = 0");
    QVariantList params{Id, ProgramState::current().TodayDate};
    if (status != kAnyStatus) {
        // The unary plus keeps the status index out: its range holds every
        // event's rows of that status, the event's own index only this
        // event's.
        sql += QStringLiteral(" AND +Status = ?");
        params << int(status);
    }
    return d.scalar(sql, params).toInt();
}
