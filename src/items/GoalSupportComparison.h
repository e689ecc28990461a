#pragma once
// The one comparison of a goal's desired support with its actual support,
// shared by the coach's checklist, the routine statistics and the support
// wizard. Each caller reads the desired numbers as it reads a goal's row
// and passes them in.

#include <QHash>

namespace db {
class Database;
}

namespace GoalSupportComparison {

// Active child goals and active tasks and appointments directly under each
// goal, by the goal's Id, counted as cGoal's support counts count them.
// Costs a read of every active goal, task and appointment.
struct ActualSupport {
    QHash<int, int> goals;
    QHash<int, int> events;
};
ActualSupport CountActualSupport(db::Database& theDb);
// Whether a goal's desired numbers are met; a goal without a count has 0.
bool IsSupported(const ActualSupport& theActual, int theGoalId, short theGoalSupport, short theEventSupport);

} // namespace GoalSupportComparison
