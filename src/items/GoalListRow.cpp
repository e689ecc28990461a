#include "items/GoalListRow.h"

#include "schema/RoutineSchema.h"

// A Null reads as no goal and an empty text.
#define GOAL_LIST_COLUMNS                                                   \
    {                                                                       \
        VANTREL_COLUMN(GoalListRow, GoalId, db::col::NullGives{0}),         \
        VANTREL_COLUMN(GoalListRow, Contents, db::col::NullGives{QString()}), \
    }

const db::RowMap<GoalListRow>& GoalListRow::Columns(GoalList list)
{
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
