// The date rules over a three-level branch with tasks, and the support counts.

#include "GoalTestSupport.h"
#include "routine/GoalBranch.h"
#include "items/ItemHierarchy.h"

using goaltest::d;

namespace {

// Objective O (31 Dec 2008) > goal G (30 Jun) > children:
//   C1 30 Sep, completed and archived, with C1a (1 Jan 2010) below it;
//   C2 undated (stored 15 Feb) with C3 undated (stored 10 Mar) below it;
//   C4 1 Mar;
//   task E1 30 Nov with task E3 (15 Dec) below it; task E2 1 Mar;
//   undated task E4 (stored 10 Feb).
class GoalDateRules : public goaltest::GoalRoutine {
protected:
    void SetUp() override
    {
        GoalRoutine::SetUp();
        O = AddGoal(0, d(2008, 12, 31));
        G = AddGoal(O, d(2008, 6, 30));
        C1 = AddGoal(G, d(2008, 9, 30), true, ItemStatus::Completed, true);
        C1a = AddGoal(C1, d(2010, 1, 1));
        C2 = AddGoal(G, d(2008, 2, 15), false);
        C3 = AddGoal(C2, d(2008, 3, 10), false);
        C4 = AddGoal(G, d(2008, 3, 1));
        E1 = AddEvent(G, 2, d(2008, 11, 30));
        E2 = AddEvent(G, 2, d(2008, 3, 1));
        E3 = AddEvent(E1, 3, d(2008, 12, 15));
        E4 = AddEvent(G, 2, d(2008, 2, 10), false);
    }
    int O = 0, G = 0, C1 = 0, C1a = 0, C2 = 0, C3 = 0, C4 = 0, E1 = 0, E2 = 0, E3 = 0, E4 = 0;
};

TEST_F(GoalDateRules, LatestDateOfABranch)
{
    // A dated child stands for its branch, an undated one is looked through.
    EXPECT_EQ(Days::ToDate(GoalBranch(Loaded(G)).ChildsLongestAdate()), Days::ToDate(d(2008, 11, 30)));
    EXPECT_EQ(GoalBranch(Loaded(C2)).ChildsLongestAdate(), d(2008, 3, 10));
    EXPECT_EQ(GoalBranch(Loaded(C3)).ChildsLongestAdate(), d(2008, 3, 10)) << "no children: its own stored date";

    // A recurring task counts with its recurrence's end when that has a
    // preset, and is looked through when its recurrence never ends.
    const int withEnd = AddGoal(O, d(2008, 6, 30));
    AddRecurrence(AddEvent(withEnd, 2, d(2008, 2, 1), true, 1, false, true), d(2009, 5, 31), 17);
    EXPECT_EQ(GoalBranch(Loaded(withEnd)).ChildsLongestAdate(), d(2009, 5, 31));
    const int endless = AddGoal(O, d(2008, 6, 30));
    const int recurring = AddEvent(endless, 2, d(2008, 2, 1), true, 1, false, true);
    AddRecurrence(recurring, d(2010, 12, 31), 0);
    AddEvent(recurring, 3, d(2009, 7, 1));
    EXPECT_EQ(GoalBranch(Loaded(endless)).ChildsLongestAdate(), d(2009, 7, 1));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(GoalDateRules, LatestDateAGoalAllows)
{
    EXPECT_EQ(ItemHierarchy::GetMaximumADate(Loaded(G)), d(2008, 6, 30));
    EXPECT_EQ(ItemHierarchy::GetMaximumADate(Loaded(C3)), d(2008, 6, 30)) << "the nearest dated ancestor decides";
    const int top = AddGoal(0, d(2008, 2, 1), false);
    EXPECT_EQ(ItemHierarchy::GetMaximumADate(Loaded(top)), ProgramState::MaxDate);
    EXPECT_EQ(ItemHierarchy::GetMaximumADate(Loaded(AddGoal(top, d(2008, 2, 1), false))), ProgramState::MaxDate);
}

TEST_F(GoalDateRules, ShorteningPullsInWhatIsLaterOrUndated)
{
    const DayNumber apr30 = d(2008, 4, 30);
    cGoal g = Loaded(G);
    GoalBranch(g).ShortenADate(apr30);

    for (int id : {G, C1, C1a, C2, C3}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(GoalDate(id), apr30);
    }
    EXPECT_EQ(GoalDate(C4), d(2008, 3, 1));
    EXPECT_EQ(GoalDate(O), d(2008, 12, 31));
    EXPECT_EQ(Loaded(C2).ADatePreset, DatePreset::None) << "an undated goal stays undated";
    for (int id : {E1, E3, E4}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(EventDate(id), apr30);
    }
    EXPECT_EQ(EventDate(E2), d(2008, 3, 1));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(GoalDateRules, ShorteningARecurringTaskEndsItsRecurrence)
{
    const int recurring = AddEvent(G, 2, d(2008, 12, 1), true, 1, false, true);
    AddRecurrence(recurring, d(2009, 5, 31), 17);
    GoalBranch(Loaded(G)).ShortenADate(d(2008, 4, 30));

    EXPECT_EQ(EventDate(recurring), d(2008, 4, 30));
    db::Database db = db::Database::open(file);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ADate FROM Recurrences WHERE EventId = ?"), {recurring}).toInt(),
              d(2008, 4, 30));
    EXPECT_FALSE(Column(QStringLiteral("Events"), recurring, QStringLiteral("RecurrenceString")).toString().isEmpty());
}

TEST_F(GoalDateRules, ExtendingRaisesEarlierAncestorsAndStopsAtOneNotEarlier)
{
    GoalBranch(Loaded(C3)).ExtendADate(d(2009, 3, 31));
    for (int id : {C3, C2, G, O}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(GoalDate(id), d(2009, 3, 31));
    }
    EXPECT_EQ(Loaded(C2).ADatePreset, DatePreset::None);
    EXPECT_EQ(GoalDate(C1), d(2008, 9, 30)) << "siblings are not touched";

    // A parent equal to the date ends the walk, whatever lies above it.
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Goals SET ADate = ? WHERE Id = ?"), {d(2008, 5, 1), O});
        db.execute(QStringLiteral("UPDATE Goals SET ADate = ? WHERE Id = ?"), {d(2008, 6, 30), G});
    }
    GoalBranch(Loaded(C4)).ExtendADate(d(2008, 6, 30));
    EXPECT_EQ(GoalDate(C4), d(2008, 6, 30));
    EXPECT_EQ(GoalDate(O), d(2008, 5, 1));

    GoalBranch(Loaded(O)).ExtendADate(d(2011, 1, 1));
    EXPECT_EQ(GoalDate(O), d(2011, 1, 1));
    EXPECT_EQ(GoalDate(G), d(2008, 6, 30));
}

TEST_F(GoalDateRules, SupportCountsTakeActiveDirectChildrenOnly)
{
    // G holds: C1 completed, C2 and C4 active; E1, E2, E4 active tasks, E3
    // under E1. Add an archived active goal and appointment, a completed
    // task, a not completed goal, and a task under an event whose id
    // happens to equal G's.
    AddGoal(G, d(2008, 5, 1), true, ItemStatus::Active, true);
    AddGoal(G, d(2008, 5, 1), true, ItemStatus::NotCompleted);
    AddEvent(G, 2, d(2008, 5, 1), true, ItemStatus::Active, true);
    AddEvent(G, 2, d(2008, 5, 1), true, ItemStatus::Completed);
    AddEvent(G, 3, d(2008, 5, 1));

    cGoal g;
    g.SetDefaults();
    g.FileName = file;
    g.Id = G;  // no load needed
    EXPECT_EQ(g.GetActualGoalSupport(), 3);
    EXPECT_EQ(g.GetActualEventSupport(), 4);
    EXPECT_EQ(Loaded(O).GetActualGoalSupport(), 1);
    EXPECT_EQ(Loaded(O).GetActualEventSupport(), 0);
    EXPECT_EQ(Loaded(C3).GetActualGoalSupport(), 0);

    g.FileName = tmp.file(QStringLiteral("gone.vtr"));
    EXPECT_EQ(g.GetActualGoalSupport(), 0);
    // A failure of the file, told in plain words that name it.
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("gone.vtr"))) << messages.last().prompt.toStdString();
}

} // namespace
