#pragma once
// A row of a goal's resources, challenges or requirements. The three
// tables have one shape (Id, GoalId, Contents), and each has its own row
// map over this one row type.

#include "platform/db/RowMap.h"

#include <QString>
#include <array>
#include <functional>

namespace db {
class Database;
}

enum class GoalList { Resources, Challenges, Requirements };

struct GoalListRow {
    qint32 GoalId = 0;
    QString Contents;

    // The row map of the list's table.
    static const db::RowMap<GoalListRow>& Columns(GoalList list);
    // Hands each entry of a goal's list, with its key, to `take` in the
    // order they were stored (by Id): one query through the goal's index.
    static void ReadList(db::Database& d, GoalList list, qint32 goalId,
                         const std::function<void(qint64 key, const GoalListRow& row)>& take);
    // The three lists, in the order the goal editor writes them.
    static constexpr std::array<GoalList, 3> AllLists{GoalList::Resources, GoalList::Challenges,
                                                      GoalList::Requirements};
};
