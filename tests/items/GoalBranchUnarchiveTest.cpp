// A goal's branch unarchive, through the goal and through the selected item:
// the events that were not archived keep every occurrence row; only an
// event whose flag comes off has its occurrences rebuilt.

#include "BranchUnarchiveFixture.h"
#include "routine/GoalBranch.h"

namespace {

using branchunarchive::BranchUnarchive;

TEST_F(BranchUnarchive, AGoalsBranchRebuildsOnlyTheEventsThatWereArchived)
{
    const Command goalWalk = [this] { GoalBranch(LoadedGoal(G)).BranchArchive(false); };
    const Command selectedGoal = [this] { UnarchiveSelected(ItemTypeCode::Goal, G); };
    struct Case {
        const char* name;
        int BranchUnarchive::*archived;
        const Command& command;
    };
    const Case cases[] = {
        {"nothing archived", nullptr, goalWalk},
        {"an appointment of the goal archived", &BranchUnarchive::A, goalWalk},
        {"a task of the goal archived", &BranchUnarchive::T, goalWalk},
        {"an appointment of a child goal archived", &BranchUnarchive::AC, goalWalk},
        {"an appointment under an event archived", &BranchUnarchive::PA, goalWalk},
        {"selected goal, nothing archived", nullptr, selectedGoal},
        {"selected goal, an appointment archived", &BranchUnarchive::A, selectedGoal},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Check(++n, c.archived, c.command);
    }
}

} // namespace
