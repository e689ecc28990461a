/*
 * Turns the routine's top-level Goals rows into a tick list and writes edited ticks back. Store
 * matches the edited list with the earlier one by Id, so the caller keeps an untouched copy of
 * what Load returned.
 */
#include "options/ObjectiveFilter.h"

#include "items/ItemRef.h"
#include "items/cGoal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <unordered_map>

namespace ObjectiveFilter {

std::vector<ObjectiveTick> Load(const QString& routineFile)
{
    std::vector<ObjectiveTick> ticks;
    db::Database d = db::Database::open(routineFile);
    // Title is a text column and sorts without regard to letter case.
    db::Query q(d, QStringLiteral("SELECT Id, Title, ShowInReports FROM Goals WHERE ParentId = 0 "
                                  "ORDER BY PriorityId, Title"));
    const int id = q.column(QStringLiteral("Id"));
    const int title = q.column(QStringLiteral("Title"));
    const int shown = q.column(QStringLiteral("ShowInReports"));
    // Just a null Title is passed over; an empty text that is not null still gives a tick.
    while (q.next())
        if (!q.isNull(title))
            ticks.push_back({q.toInt(id), q.text(title), q.toBool(shown)});
    return ticks;
}

void Store(const QString& routineFile, const std::vector<ObjectiveTick>& ticks,
           const std::vector<ObjectiveTick>& loaded)
{
    std::unordered_map<qint32, bool> before;
    for (const ObjectiveTick& tick : loaded)
        before[tick.Id] = tick.Shown;
    for (const ObjectiveTick& tick : ticks) {
        // A tick with no counterpart in the loaded list counts as changed and is written.
        const auto was = before.find(tick.Id);
        if (was != before.end() && was->second == tick.Shown)
            continue;
        cGoal goal;
        // The stored goal is loaded first, so Update does not start from a blank cGoal.
        if (!LoadItem(ItemRef{routineFile, ItemTypeCode::Objective, tick.Id}, goal))
            continue;
        goal.ShowInReports = tick.Shown;
        goal.Update();
    }
}

} // namespace ObjectiveFilter
