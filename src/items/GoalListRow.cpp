/*
 * Reads the entries of a goal from one of three tables of like shape. The list chooses a row map;
 * the map supplies both the column list and the table name of the query, then decodes each result
 * row before it goes to the caller.
 */
#include "items/GoalListRow.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "schema/RoutineSchema.h"

// A Null reads as no goal and an empty text.
#define GOAL_LIST_COLUMNS                                                   \
    {                                                                       \
        VANTREL_COLUMN(GoalListRow, GoalId, db::col::NullGives{0}),         \
        VANTREL_COLUMN(GoalListRow, Contents, db::col::NullGives{QString()}), \
    }

const db::RowMap<GoalListRow>& GoalListRow::Columns(GoalList list)
{
    // All three maps are built on the first call, whichever list it asks for, and live until the
    // program ends, so the returned reference stays valid.
    static const db::RowMap<GoalListRow> resources(RoutineSchema::Resources().def, GOAL_LIST_COLUMNS);
    static const db::RowMap<GoalListRow> challenges(RoutineSchema::Challenges().def, GOAL_LIST_COLUMNS);
    static const db::RowMap<GoalListRow> requirements(RoutineSchema::Requirements().def, GOAL_LIST_COLUMNS);
    switch (list) {
    case GoalList::Resources: return resources;
    case GoalList::Challenges: return challenges;
    case GoalList::Requirements: break;
    }
    return requirements;
}

#undef GOAL_LIST_COLUMNS

void GoalListRow::ReadList(db::Database& d, GoalList list, qint32 goalId,
                           const std::function<void(qint64 key, const GoalListRow& row)>& take)
{
    const auto& map = Columns(list);
    db::Query q(d,
                QStringLiteral("SELECT %1 FROM %2 r WHERE r.GoalId = ? ORDER BY r.Id")
                    .arg(map.selectList(QStringLiteral("r")), db::quoteIdentifier(map.table().name())),
                {goalId});
    while (q.next()) {
        // A fresh row and key each turn keep one entry's values out of the next.
        GoalListRow row;
        qint64 key = 0;
        map.read(q, 0, row, key);
        take(key, row);
    }
}
