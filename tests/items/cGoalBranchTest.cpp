// The branch walks of an objective or goal and the status and archive
// commands built on them: what each kind of item below the goal gets, what
// the goal itself and the items beside its branch keep.

#include "GoalBranchFixture.h"
#include "routine/GoalBranch.h"
#include "testsupport/TriggersRun.h"

#include <functional>

using goalbranch::kOld;
using goalbranch::kToday;

namespace {

class GoalWalks : public goalbranch::GoalBranch {
protected:
    cGoal LoadedG() { return Loaded(G); }
};

enum { A = 1, C = 3, N = 4 };

TEST_F(GoalWalks, StatusWalksAndCommands)
{
    struct Case {
        const char* name;
        std::function<void(cGoal&)> run;
        //  G QG QGc T QT TT TTa Tn C1 Q1 E1 GG C1c O S QS QO Creed Stim RQ
        std::initializer_list<int> statuses;
        std::string stamped;
    };
    const Case cases[] = {
        {"mark completed: active items directly below; below a child goal everything; below an event its "
         "active items and everything under them",
         [](cGoal& g) { ::GoalBranch(g).MarkAsCompleted(); },
         {C, C, C, C, C, C, C, N, C, C, C, C, C, A, A, A, A, A, A, A}, "G"},
        {"mark not completed", [](cGoal& g) { ::GoalBranch(g).MarkAsNotCompleted(); },
         {N, N, C, N, N, C, N, N, N, N, N, N, C, A, A, A, A, A, A, A}, "G"},
        {"branch status 4: everything below, whatever it was; not the goal",
         [](cGoal& g) { ::GoalBranch(g).BranchStatus(4); },
         {A, N, N, N, N, N, N, N, N, N, N, N, N, A, A, A, A, A, A, A}, ""},
        {"active support items 3 without the command: the goal is not written",
         [](cGoal& g) { ::GoalBranch(g).BranchActiveSupportItemsStatus(3); },
         {A, C, C, C, C, C, C, N, C, C, C, C, C, A, A, A, A, A, A, A}, ""},
        {"update descendants spreads the status held in memory",
         [](cGoal& g) {
             g.Status = ItemStatus::NotCompleted;
             ::GoalBranch(g).UpdateDescendants();
         },
         {A, N, N, N, N, N, N, N, N, N, N, N, N, A, A, A, A, A, A, A}, ""},
        {"upcoming status changes nothing for a goal", [](cGoal& g) { ::GoalBranch(g).BranchUpcomingStatus(3); },
         {A, A, C, A, A, C, A, N, A, N, C, N, C, A, A, A, A, A, A, A}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        cGoal g = LoadedG();
        c.run(g);
        EXPECT_EQ(Values("Status"), Expected(c.statuses));
        EXPECT_EQ(Stamped(), c.stamped);
        EXPECT_EQ(Values("IsArchived"), Expected({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(Occurrences(T), 3);
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(GoalWalks, AGoalAlreadyOfTheStatusIsNotWrittenAndItsBranchNotTouched)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    for (short status : {ItemStatus::Completed, ItemStatus::NotCompleted}) {
        SCOPED_TRACE(status);
        Fresh();
        Exec(QStringLiteral("UPDATE Goals SET Status = ? WHERE Id = ?"), {status, G});
        // Any write of the goal would be refused and reported.
        Exec(QStringLiteral("CREATE TRIGGER KeepG BEFORE UPDATE ON Goals WHEN OLD.Id = %1 "
                            "BEGIN SELECT RAISE(ABORT, 'G is written'); END")
                 .arg(G));
        cGoal g = LoadedG();
        status == ItemStatus::Completed ? ::GoalBranch(g).MarkAsCompleted() : ::GoalBranch(g).MarkAsNotCompleted();
        EXPECT_EQ(messages.count(), 0);
        EXPECT_EQ(Stamped(), "");
        EXPECT_EQ(Values("Status"), Expected({status, A, C, A, A, C, A, N, A, N, C, N, C, A, A, A, A, A, A, A}));
    }
}

TEST_F(GoalWalks, PriorityAndColourReachEveryItemBelowWhateverItsState)
{
    Exec(QStringLiteral("UPDATE Goals SET IsArchived = -1 WHERE Id = ?"), {C1c});
    cGoal g = LoadedG();
    ::GoalBranch(g).BranchPriority(9);
    ::GoalBranch(g).BranchColor(0x00FF00);
    EXPECT_EQ(Values("PriorityId"), Expected({5, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 5, 5, 5, 5, 5, 5, 5}));
    const int c = 0x00FF00;
    EXPECT_EQ(Values("ItemColor"), Expected({0, c, c, c, c, c, c, c, c, c, c, c, c, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Values("Status"), Expected({A, A, C, A, A, C, A, N, A, N, C, N, C, A, A, A, A, A, A, A}));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(GoalWalks, ArchiveStampsTheBranchAgainAndUnarchiveReachesUpOnly)
{
    // C1c was archived last week: it is archived again today.
    Exec(QStringLiteral("UPDATE Goals SET IsArchived = -1, ArchiveDate = ? WHERE Id = ?"), {kToday - 7, C1c});
    cGoal g = LoadedG();
    ::GoalBranch(g).Archive();
    EXPECT_EQ(Values("IsArchived"),
              Expected({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0}));
    // Questions of goals are stamped; a question of an event keeps its date.
    EXPECT_EQ(Stamped(), "G QG QGc T TT TTa Tn C1 Q1 E1 GG C1c");
    // Both recurrences archived whatever their event's status: only the history stays.
    for (int id : {T, E1}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Occurrences(id), 1);
        EXPECT_EQ(Occurrences(id, QStringLiteral("Status = 3")), 1);
    }

    // Unarchiving the grandchild clears it and every archived goal above it.
    Exec(QStringLiteral("UPDATE Goals SET IsArchived = -1 WHERE Id IN (?, ?)"), {O, S});
    cGoal gg = Loaded(GG);
    ::GoalBranch(gg).Unarchive();
    EXPECT_EQ(Values("IsArchived"),
              Expected({0, -1, -1, -1, -1, -1, -1, -1, 0, -1, -1, 0, -1, 0, -1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Stamped(), "G QG QGc T TT TTa Tn C1 Q1 E1 GG C1c") << "unarchiving keeps every date";
    EXPECT_EQ(Values("Status"), Expected({A, A, C, A, A, C, A, N, A, N, C, N, C, A, A, A, A, A, A, A}));

    // The branch comes out as a whole; only the active recurring task is rebuilt.
    g = LoadedG();
    ::GoalBranch(g).BranchArchive(false);
    EXPECT_EQ(Values("IsArchived"), Expected({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Occurrences(T, QStringLiteral("ADate = %1").arg(kToday)), 1);
    EXPECT_EQ(Occurrences(E1), 1) << "a completed recurring appointment keeps its recurrence as it is";
    EXPECT_EQ(Stamped(), "G QG QGc T TT TTa Tn C1 Q1 E1 GG C1c");
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(GoalWalks, ActivateMakesEveryAncestorActiveAndLeavesTheRest)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    Exec(QStringLiteral("UPDATE Goals SET Status = 3, IsArchived = -1 WHERE Id IN (?, ?)"), {C1, O});
    Exec(QStringLiteral("UPDATE Goals SET Status = 4 WHERE Id = ?"), {S});
    // G is active already: writing it would be refused and reported.
    Exec(QStringLiteral("CREATE TRIGGER KeepG BEFORE UPDATE ON Goals WHEN OLD.Id = %1 "
                        "BEGIN SELECT RAISE(ABORT, 'G is written'); END")
             .arg(G));
    cGoal gg = Loaded(GG);
    ::GoalBranch(gg).Activate();
    EXPECT_EQ(Values("Status"), Expected({A, A, C, A, A, C, A, N, A, N, C, A, C, A, N, A, A, A, A, A}));
    EXPECT_EQ(Values("IsArchived"), Expected({0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Stamped(), "") << "activating keeps ArchiveDate";
    EXPECT_EQ(messages.count(), 0);

    // An objective has nothing above it.
    cGoal o = Loaded(O);
    ::GoalBranch(o).BranchMakeParentsActive();
    ::GoalBranch(o).BranchUnarchiveParents();
    EXPECT_EQ(Values("IsArchived"), Expected({0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0}));
}

TEST_F(GoalWalks, AGoalWithNothingBelowWritesNothing)
{
    cGoal c = Loaded(C1c);
    ::GoalBranch(c).BranchStatus(4);
    ::GoalBranch(c).BranchArchive(true);
    ::GoalBranch(c).BranchPriority(7);
    EXPECT_EQ(Values("Status"), Expected({A, A, C, A, A, C, A, N, A, N, C, N, C, A, A, A, A, A, A, A}));
    EXPECT_EQ(Stamped(), "");
    EXPECT_EQ(Values("PriorityId"), Expected({5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}));
}

TEST_F(GoalWalks, ALoopOrAFailingItemEndsOnlyItsOwnPart)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    // C1's row refuses its update: it is reported once, and the walk goes on
    // below C1 and with C1c.
    Exec(QStringLiteral("CREATE TRIGGER RefuseC1 BEFORE UPDATE ON Goals WHEN OLD.Id = %1 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END")
             .arg(C1));
    cGoal g = LoadedG();
    ::GoalBranch(g).BranchPriority(9);
    EXPECT_EQ(Reports("cGoal - Update"), 1);
    EXPECT_EQ(Values("PriorityId"), Expected({5, 9, 9, 9, 9, 9, 9, 9, 5, 9, 9, 9, 9, 5, 5, 5, 5, 5, 5, 5}));
    Exec(QStringLiteral("DROP TRIGGER RefuseC1"));

    // GG made the parent of G closes a loop: one report, every walk ends.
    messages.clear();
    Exec(QStringLiteral("UPDATE Goals SET ParentId = ? WHERE Id = ?"), {GG, G});
    g = LoadedG();
    ::GoalBranch(g).BranchColor(0x10);
    EXPECT_EQ(Reports("cGoal - BranchColor"), 1);
    EXPECT_EQ(Stored(QStringLiteral("Goals"), G, QStringLiteral("ItemColor")).toInt(), 0);
    EXPECT_EQ(Stored(QStringLiteral("Goals"), GG, QStringLiteral("ItemColor")).toInt(), 0x10);
    messages.clear();
    cGoal gg = Loaded(GG);
    Exec(QStringLiteral("UPDATE Goals SET Status = 3"));
    ::GoalBranch(gg).BranchMakeParentsActive();
    EXPECT_EQ(Reports("cGoal - BranchMakeParentsActive"), 1);
    EXPECT_EQ(Stored(QStringLiteral("Goals"), O, QStringLiteral("Status")).toInt(), ItemStatus::Completed);
}

} // namespace
