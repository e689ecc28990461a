// A goal's branch unarchive, through the goal and through the selected item:
// the events that were not archived keep every occurrence row; only an
// event whose flag comes off has its occurrences rebuilt.

#include "BranchUnarchiveFixture.h"

#include "selection/cCurItem.h"
#include "testsupport/StandInMainWindow.h"

namespace {

using branchunarchive::BranchUnarchive;

class NoRedraw : public StandInMainWindow {
    Override m_installed{*this};
};

TEST_F(BranchUnarchive, AGoalsBranchRebuildsOnlyTheEventsThatWereArchived)
{
    const Command goalWalk = [this] { LoadedGoal(G).BranchArchive(false); };
    const Command selectedGoal = [this] {
        NoRedraw redraw;
        cCurItem& item = cCurItem::instance();
        item.SetCurType(ItemTypeCode::Goal);
        item.SetId(G);
        item.SetFileName(file);
        item.SetFiletype(1);
        item.BranchArchive(false);
        item.Clear();
    };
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
