// The parent rules as a decision table over scripted answers, the questions
// about a goal's place in the hierarchy, and walks over data whose parent
// links form a loop.

#include "GoalTestSupport.h"
#include "ParentRuleTable.h"
#include "routine/GoalBranch.h"
#include "items/ItemHierarchy.h"

#include <functional>
#include <optional>

using goaltest::d;
using R = ParentCheckResult;

namespace {

// Checks the rules that decide whether a goal may be placed under a given parent, and the walks
// that follow parent links up or down. The main test builds a few stored goals, then puts each
// table row through CanThisBeMyParent with a scripted answer, comparing the result, the date left
// in the object, the box shown and the beeps. The other tests cover message texts, questions about
// ancestors and branches, and a pair of goals that are each other's parent. Each fixture test adds
// its own goals, and ids are known only once AddGoal returns.
class GoalParentRules : public goaltest::GoalRoutine {};

const DayNumber Mar31 = d(2008, 3, 31);
const DayNumber Jun30 = d(2008, 6, 30);
const DayNumber Aug15 = d(2008, 8, 15);
const DayNumber Sep30 = d(2008, 9, 30);
const DayNumber Dec31 = d(2008, 12, 31);

enum class Parent { None, Open, Undated, Done, Archived, Missing, OwnChild, Itself };

TEST_F(GoalParentRules, DecisionTable)
{
    // Parents: open is dated 30 June; done is completed, dated 31 December;
    // archived and undated have no date above them.
    const int open = AddGoal(0, Jun30);
    // This goal has a stored date although it is flagged as undated. A rule that read the date
    // without the flag would see a limit of 1 February and ask about the parent for a goal dated
    // 31 March, where the table expects the branch question.
    const int undated = AddGoal(0, d(2008, 2, 1), false);
    // Dated as late as the latest row, 31 December, so a goal placed here never passes its
    // parent's date and only the status rule can speak.
    const int done = AddGoal(0, Dec31, true, ItemStatus::Completed);
    const int archived = AddGoal(0, d(2008, 2, 1), false, ItemStatus::Active, true);
    // The stored goal being placed; its branch reaches 30 September.
    const int mover = AddGoal(undated, Mar31);
    // The only goal below mover, so it alone sets how far the branch reaches. Each 30 September
    // expected after a No comes from here.
    const int child = AddGoal(mover, Sep30);
    // Turns the table's symbolic parents into ids, which exist only at run time. Missing gives
    // 999, an id that none of the goals added above is meant to have.
    auto parentId = [&](Parent p) {
        switch (p) {
        case Parent::None: return 0;
        case Parent::Open: return open;
        case Parent::Undated: return undated;
        case Parent::Done: return done;
        case Parent::Archived: return archived;
        case Parent::Missing: return 999;
        case Parent::OwnChild: return child;
        case Parent::Itself: return mover;
        }
        return 0;
    };

    using A = MsgAnswer;
    // An empty answer means that nothing is scripted, not that no box shows: the
    // InvalidParentStatus and InvalidParentArchive rows have a box with this value, as those boxes
    // are notices, not questions.
    const std::optional<A> none;
    struct Case {
        const char* name;
        Parent parent;
        bool stored;
        // An undated row still carries aDate, and that date counts. The new undated goal with 15
        // August under the 30 June parent brings up the branch question although it has no goals
        // below it.
        bool dated;
        DayNumber aDate;
        short status;
        bool archived;
        bool copy;
        std::optional<A> answer;
        R expected;
        // The date in the object afterwards. Yes and Cancel leave the goal's own date alone and No
        // moves it: 31 December under the open parent becomes 30 June, and 31 March above a branch
        // reaching 30 September becomes 30 September.
        DayNumber aDateAfter;
        const char* box;  // the rule whose box shows, or none
        // Broken or circular links are told by a beep without a box: a missing parent, the goal
        // itself, or a goal of its own branch.
        int beeps;
    };
    const short act = ItemStatus::Active, comp = ItemStatus::Completed, notc = ItemStatus::NotCompleted;
    // The rows also fix the order of the rules. At 15 August the goal is both after its parent's
    // 30 June and before its branch's 30 September, yet only the parent question appears. Copy
    // mode drops the date questions and the own-branch refusal but keeps the two state rules. The
    // same result can follow from different answers: Yes means ExtendAbove in the parent question
    // but ShortenBelow in the branch questions.
    const Case cases[] = {
        {"new goal becomes an objective", Parent::None, false, true, Mar31, act, false, false, none, R::Accepted, Mar31, nullptr, 0},
        {"undated objective whatever its branch", Parent::None, true, false, Mar31, act, false, false, none, R::Accepted, Mar31, nullptr, 0},
        {"objective before its branch, Yes", Parent::None, true, true, Mar31, act, false, false, A::Yes, R::ShortenBelow, Mar31, "ChildsLongestADateTooLong", 0},
        {"objective before its branch, No", Parent::None, true, true, Mar31, act, false, false, A::No, R::ExtendAbove, Sep30, "ChildsLongestADateTooLong", 0},
        {"objective before its branch, Cancel", Parent::None, true, true, Mar31, act, false, false, A::Cancel, R::Refused, Mar31, "ChildsLongestADateTooLong", 0},
        {"objective in copy mode asks nothing", Parent::None, true, true, Mar31, act, false, true, none, R::Accepted, Mar31, nullptr, 0},
        {"objective equal to its branch asks nothing", Parent::None, true, true, Sep30, act, false, false, none, R::Accepted, Sep30, nullptr, 0},
        {"state rules spare objectives", Parent::None, true, true, Dec31, notc, true, false, none, R::Accepted, Dec31, nullptr, 0},
        {"active goal under a completed parent", Parent::Done, true, true, Dec31, act, false, false, none, R::Refused, Dec31, "InvalidParentStatus", 0},
        {"completed goal under a completed parent", Parent::Done, true, true, Dec31, comp, false, false, none, R::Accepted, Dec31, nullptr, 0},
        {"not completed goal under a completed parent", Parent::Done, true, true, Dec31, notc, false, false, none, R::Accepted, Dec31, nullptr, 0},
        {"unarchived goal under an archived parent", Parent::Archived, true, true, Dec31, act, false, false, none, R::Refused, Dec31, "InvalidParentArchive", 0},
        {"archived goal under an archived parent", Parent::Archived, true, true, Dec31, act, true, false, none, R::Accepted, Dec31, nullptr, 0},
        {"copy mode refuses a completed parent", Parent::Done, true, true, Dec31, act, false, true, none, R::Refused, Dec31, "InvalidParentStatus", 0},
        {"copy mode refuses an archived parent", Parent::Archived, true, true, Dec31, act, false, true, none, R::Refused, Dec31, "InvalidParentArchive", 0},
        {"later than the parent allows, Yes", Parent::Open, true, true, Dec31, act, false, false, A::Yes, R::ExtendAbove, Dec31, "InvalidDateSequence", 0},
        {"later than the parent allows, No", Parent::Open, true, true, Dec31, act, false, false, A::No, R::ShortenBelow, Jun30, "InvalidDateSequence", 0},
        {"later than the parent allows, Cancel", Parent::Open, true, true, Dec31, act, false, false, A::Cancel, R::Refused, Dec31, "InvalidDateSequence", 0},
        {"later than the parent and before the branch asks about the parent only", Parent::Open, true, true, Aug15, act, false, false, A::No, R::ShortenBelow, Jun30, "InvalidDateSequence", 0},
        {"before its branch under an undated chain, Yes", Parent::Undated, true, true, Mar31, act, false, false, A::Yes, R::ShortenBelow, Mar31, "ChildsLongestADateTooLong", 0},
        {"before its branch under an undated chain, No", Parent::Undated, true, true, Mar31, act, false, false, A::No, R::ExtendAbove, Sep30, "ChildsLongestADateTooLong", 0},
        {"before its branch under an undated chain, Cancel", Parent::Undated, true, true, Mar31, act, false, false, A::Cancel, R::Refused, Mar31, "ChildsLongestADateTooLong", 0},
        {"undated goal whose branch passes the parent, Yes", Parent::Open, true, false, Mar31, act, false, false, A::Yes, R::ShortenBelow, Mar31, "ChildsLongestADateTooLongForParent", 0},
        {"undated goal whose branch passes the parent, No", Parent::Open, true, false, Mar31, act, false, false, A::No, R::ExtendAbove, Sep30, "ChildsLongestADateTooLongForParent", 0},
        {"undated goal whose branch passes the parent, Cancel", Parent::Open, true, false, Mar31, act, false, false, A::Cancel, R::Refused, Mar31, "ChildsLongestADateTooLongForParent", 0},
        {"new undated goal stored after the parent's limit", Parent::Open, false, false, Aug15, act, false, false, A::Cancel, R::Refused, Aug15, "ChildsLongestADateTooLongForParent", 0},
        {"copy mode asks no date question", Parent::Open, true, true, Dec31, act, false, true, none, R::Accepted, Dec31, nullptr, 0},
        {"a date equal to the parent's limit asks nothing", Parent::Open, false, true, Jun30, act, false, false, none, R::Accepted, Jun30, nullptr, 0},
        {"a missing parent counts as an undated objective", Parent::Missing, true, true, Dec31, act, false, false, none, R::Accepted, Dec31, nullptr, 1},
        {"a parent from the goal's own branch is refused", Parent::OwnChild, true, true, Dec31, act, false, false, none, R::Refused, Dec31, nullptr, 1},
        {"the goal is not its own parent", Parent::Itself, true, true, Dec31, act, false, false, none, R::Refused, Dec31, nullptr, 1},
        {"a copy may go inside the branch it copies", Parent::OwnChild, true, true, Dec31, act, false, true, none, R::Accepted, Dec31, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const parentrules::RowPorts ports(c);
        // The loader is passed as a function and reads mover from the file when called, so a date
        // changed in one row's object cannot reach the next row.
        cGoal g = parentrules::PlacedItem<cGoal>(c, file, [&] { return Loaded(mover); });
        const R answer = GoalBranch(g).CanThisBeMyParent(parentId(c.parent), file, c.copy);
        if (const RecordedMessage* box = parentrules::ExpectOutcome(c, answer, g.ADate, ports)) {
            EXPECT_EQ(box->title, goaltest::titleOf(c.box));
            // The prefix separates the two kinds of box: InvalidParentStatus and
            // InvalidParentArchive match, while InvalidDateSequence does not. A new rule name must
            // keep to this split or the icon and question checks will misjudge it.
            const bool isStateRule = QByteArray(c.box).startsWith("InvalidParent");
            EXPECT_EQ(box->question, !isStateRule);
            EXPECT_EQ(box->icon == MsgIcon::Critical, isStateRule);
            if (!isStateRule) {
                // Cancel is the answer that refuses the parent and changes no date, so a question
                // dismissed without thought has no effect.
                EXPECT_EQ(box->defaultAnswer, A::Cancel);
            }
        }
    }
    // Several rows left 30 September or 30 June in their object, but the row in the file still has
    // 31 March. Storing the new date is up to the caller.
    EXPECT_EQ(GoalDate(mover), Mar31) << "the rules never save";
}

TEST_F(GoalParentRules, TermsArePutIntoTheMessagesThatCarryThem)
{
    const int open = AddGoal(0, Jun30);
    const int done = AddGoal(0, Dec31, true, ItemStatus::Completed);
    const int mover = AddGoal(0, Mar31);
    AddGoal(mover, Sep30);
    cGoal g = Loaded(mover);

    // Two answers for three calls: the first two bring up date questions, while the third shows
    // the status notice, which needs none.
    messages.script({MsgAnswer::Cancel, MsgAnswer::Cancel});
    GoalBranch(g).CanThisBeMyParent(0, file, false);
    // The detail under a question shows the titles as they are.
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("TooLongMsg Aim\n\n")));
    // Changed in memory only. 31 December is past the open parent's 30 June, which brings up the
    // sequence question.
    g.ADate = Dec31;
    GoalBranch(g).CanThisBeMyParent(open, file, false);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("InvalidDateSequenceMsg [*_GOAL_*]\n\n")));
    GoalBranch(g).CanThisBeMyParent(done, file, false);
    EXPECT_TRUE(messages.last().prompt.endsWith(QStringLiteral("InvalidParentStatusMsg Aim")));
}

TEST_F(GoalParentRules, PlaceInTheHierarchy)
{
    const int objective = AddGoal(0, Dec31);
    const int goal = AddGoal(objective, Jun30);
    const int leaf = AddGoal(goal, Mar31);
    const int other = AddGoal(0, Dec31);
    const int orphan = AddGoal(999, Mar31);

    cGoal g = Loaded(leaf);
    // A goal counts as its own ancestor.
    EXPECT_TRUE(ItemHierarchy::IsAncestor(g, leaf));
    EXPECT_TRUE(ItemHierarchy::IsAncestor(g, goal));
    EXPECT_TRUE(ItemHierarchy::IsAncestor(g, objective));
    EXPECT_FALSE(ItemHierarchy::IsAncestor(g, other));
    EXPECT_EQ(ItemHierarchy::GetObjId(g), objective);
    EXPECT_EQ(ItemHierarchy::GetObjId(Loaded(objective)), objective);

    cGoal top = Loaded(objective);
    EXPECT_TRUE(GoalBranch(top).IsThisGoalInMyGoalBranch(objective));
    EXPECT_TRUE(GoalBranch(top).IsThisGoalInMyGoalBranch(leaf));
    EXPECT_FALSE(GoalBranch(top).IsThisGoalInMyGoalBranch(other));
    // The branch is searched downwards only, so the goal above leaf is not part of leaf's branch.
    EXPECT_FALSE(GoalBranch(Loaded(leaf)).IsThisGoalInMyGoalBranch(goal));

    // A chain that ends at a missing row.
    cGoal lost = Loaded(orphan);
    // A chain broken by a missing row gives -1, whereas the loop in the next test gives 0.
    EXPECT_EQ(ItemHierarchy::GetObjId(lost), -1);
    EXPECT_FALSE(ItemHierarchy::IsAncestor(lost, other));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(GoalParentRules, ALoopOfParentsEndsEveryWalkWithAnError)
{
    // Neither goal has a date, so a search upwards for one finds nothing in the loop to stop at.
    const int a = AddGoal(0, Mar31, false);
    const int b = AddGoal(a, Mar31, false);
    {
        db::Database db = db::Database::open(file);
        // The loop can be closed only once both ids exist, so a's parent is set directly in the
        // table after b has been added under a.
        db.execute(QStringLiteral("UPDATE Goals SET ParentId = ? WHERE Id = ?"), {b, a});
    }
    struct Case {
        const char* name;
        std::function<void(cGoal&)> walk;
        // Spelled out for each walk because a label may differ from the method's name, as with
        // IsThisGoalInMyGoalBranch, reported as IsThisItemInGoalBranch.
        const char* label;  // the error's label, or none when the walk ends by itself
    };
    // The id 12345 belongs to neither goal of the loop, so the searches cannot succeed early and
    // have to go on until the loop is noticed.
    const Case cases[] = {
        {"GetMaximumADate", [](cGoal& g) { ItemHierarchy::GetMaximumADate(g); }, "cGoal - GetMaximumADate"},
        {"GetObjId", [](cGoal& g) { EXPECT_EQ(ItemHierarchy::GetObjId(g), 0); }, "cGoal - GetObjId"},
        {"IsAncestor", [](cGoal& g) { EXPECT_FALSE(ItemHierarchy::IsAncestor(g, 12345)); }, "cGoal - IsAncestor"},
        {"IsThisGoalInMyGoalBranch", [](cGoal& g) { EXPECT_FALSE(GoalBranch(g).IsThisGoalInMyGoalBranch(12345)); }, "cGoal - IsThisItemInGoalBranch"},
        {"ChildsLongestAdate", [](cGoal& g) { GoalBranch(g).ChildsLongestAdate(); }, "cGoal - ChildsLongestADate"},
        {"ShortenADate", [](cGoal& g) { GoalBranch(g).ShortenADate(Jun30); }, "cGoal - ShortenADate"},
        {"ExtendADate", [](cGoal& g) { GoalBranch(g).ExtendADate(Dec31); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new port for each walk, so that a count of one means this walk reported once and did
        // not repeat the error for each goal it passed.
        ScriptedMessagePort boxes;
        cGoal g = Loaded(a);
        c.walk(g);
        if (c.label) {
            // This has to be an ASSERT, since the lines below read the last box and need one to
            // exist.
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_TRUE(boxes.last().prompt.contains(QLatin1String(c.label)));
            EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("loop")));
        } else {
            EXPECT_EQ(boxes.count(), 0);
        }
    }
}

} // namespace
