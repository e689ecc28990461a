// The one walk up the parent links of goals and events: a chain that crosses
// from events to goals, the objective and the date limit both classes read
// from it, loops reported once under the asking member's label, rows that
// are missing, and a chain a thousand levels deep.

#include "EventTestSupport.h"

#include "items/ItemHierarchy.h"
#include "items/ItemRef.h"
#include "services/ProgramState.h"
#include "routine/EventBranch.h"

#include <QStringList>

using eventtest::d;

namespace {

// Builds small chains of goals and events in a routine file and checks what a walk from an item
// towards the top finds. The helpers store rows or rewrite parent links. The tests then load an
// item afresh and ask for its objective or latest allowed date, or collect the items passed with
// Above. Because links are changed in the stored rows, an item has to be loaded after the change
// to show it. The tests share the fixture's record of messages, which stays empty unless a chain
// loops.
class Hierarchy : public eventtest::EventRoutine {
protected:
    // The preset follows dated, not aDate: without the flag the event is stored as undated,
    // whatever date is passed.
    int Event(int parentId, short parentType, bool dated = false, DayNumber aDate = 0)
    {
        return RoutineBuilder::AddTask(file, {.parentId = parentId, .parentType = parentType, .due = aDate,
                                              .preset = dated ? DatePreset::Custom : DatePreset::None,
                                              .status = ItemStatus::Active, .recurring = false});
    }
    // Writes the link straight into the row. A loop needs this second step, since a goal can only
    // be named as a parent once it has an Id.
    void SetGoalParent(int goalId, int parentId)
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Goals SET ParentId = ? WHERE Id = ?"), {parentId, goalId});
    }
    // The items an upward walk from an event's link visits, "g<id>" and "e<id>".
    QStringList Above(int eventId)
    {
        const cEvent e = LoadItem<cEvent>(file, eventId);
        EventWalks::Trail trail("Test - Above");
        // The walk starts from the event's parent link, so the event itself is put on the trail by
        // hand; it does not appear in the returned list.
        trail.Enter(EventWalks::RowKind::Event, eventId);
        QStringList seen;
        ItemHierarchy::Upward walk;
        walk.FileName = file;
        walk.ParentId = e.ParentId;
        walk.ParentType = e.ParentType;
        // Both callbacks append to one list, so it keeps the order of the visits across the two
        // kinds, nearest item first.
        walk.Goal = [&](cGoal& g) { seen << QStringLiteral("g%1").arg(g.Id); };
        walk.Event = [&](cEvent& ev) { seen << QStringLiteral("e%1").arg(ev.Id); };
        ItemHierarchy::WalkUp(walk, trail);
        return seen;
    }
};

TEST_F(Hierarchy, AGoalAboveAnEventAboveAnEvent)
{
    // The chain is lower, upper, goal, objective. Only the two goals are given dates, 30 June
    // below 30 September.
    const int objective = AddGoal(0, d(2008, 9, 30));
    const int goal = AddGoal(objective, d(2008, 6, 30));
    const int upper = Event(goal, ItemTypeCode::Goal);
    const int lower = Event(upper, ItemTypeCode::Task);

    EXPECT_EQ(Above(lower),
              (QStringList{QStringLiteral("e%1").arg(upper), QStringLiteral("g%1").arg(goal),
                           QStringLiteral("g%1").arg(objective)}));
    EXPECT_EQ(ItemHierarchy::GetObjId(LoadItem<cEvent>(file, lower)), objective);
    EXPECT_EQ(ItemHierarchy::GetObjId(LoadItem<cGoal>(file, goal)), objective);
    // The undated event passes the question on; the goal's date binds.
    EXPECT_EQ(ItemHierarchy::GetMaximumADate(LoadItem<cEvent>(file, lower)), d(2008, 6, 30));

    // A dated event in between binds before the goal does.
    {
        db::Database db = db::Database::open(file);
        // The event was stored without a date, so its preset and its date are written together.
        db.execute(QStringLiteral("UPDATE Events SET ADatePreset = 17, ADate = ? WHERE Id = ?"),
                   {d(2008, 4, 30), upper});
    }
    EXPECT_EQ(ItemHierarchy::GetMaximumADate(LoadItem<cEvent>(file, lower)), d(2008, 4, 30));

    // Raising the lower event's date raises every earlier item above it.
    cEvent bottom = LoadItem<cEvent>(file, lower);
    // From 31 August upwards: upper moves from 30 April and goal from 30 June, while the
    // objective's 30 September is already later and stays.
    EventBranch(bottom).ExtendADate(d(2008, 8, 31));
    EXPECT_EQ(EventDate(upper), d(2008, 8, 31));
    EXPECT_EQ(GoalDate(goal), d(2008, 8, 31));
    EXPECT_EQ(GoalDate(objective), d(2008, 9, 30)) << "the first item not earlier ends the walk";
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Hierarchy, ALoopIsReportedOnceUnderTheAskingMembersLabel)
{
    // Goal a under goal b under goal a.
    const int a = AddGoal(0, d(2008, 9, 30), false);
    const int b = AddGoal(a, d(2008, 9, 30), false);
    SetGoalParent(a, b);
    // An event under the looped goals, and two events under each other
    // beneath a sound goal.
    const int underLoop = Event(b, ItemTypeCode::Goal);
    const int sound = AddGoal(0, d(2008, 9, 30), false);
    const int first = Event(sound, ItemTypeCode::Goal);
    const int second = Event(first, ItemTypeCode::Task);
    // This takes first away from the sound goal and hangs it under second. A walk from second now
    // meets first and then second again, and no longer gets to the goal.
    SetEventParent(first, second, ItemTypeCode::Task);

    struct Case {
        const char* name;
        std::function<void()> ask;
        const char* label;
    };
    // In a loop the limit is 0 for both kinds, but the objective differs: 0 for a goal,
    // RoutineObjId for an event. The label follows the item that was asked, so an event above
    // which only goals loop still reports as cEvent.
    const Case cases[] = {
        {"goal -> goal, the goal's objective",
         [&] { EXPECT_EQ(ItemHierarchy::GetObjId(LoadItem<cGoal>(file, a)), 0); }, "cGoal - GetObjId"},
        {"goal -> goal, the goal's limit",
         [&] { EXPECT_EQ(ItemHierarchy::GetMaximumADate(LoadItem<cGoal>(file, a)), 0); }, "cGoal - GetMaximumADate"},
        {"event -> goal -> goal, the event's objective",
         [&] { EXPECT_EQ(ItemHierarchy::GetObjId(LoadItem<cEvent>(file, underLoop)), RoutineObjId); },
         "cEvent - GetObjId"},
        {"event -> goal -> goal, the event's limit",
         [&] { EXPECT_EQ(ItemHierarchy::GetMaximumADate(LoadItem<cEvent>(file, underLoop)), 0); }, "cEvent - GetMaximumADate"},
        {"event -> event -> event, the event's objective",
         [&] { EXPECT_EQ(ItemHierarchy::GetObjId(LoadItem<cEvent>(file, second)), RoutineObjId); },
         "cEvent - GetObjId"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the count of one below belongs to this question alone.
        messages.clear();
        c.ask();
        // Fatal on purpose: last() below needs a message to be there.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(Reports(c.label), 1);
        EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("loop")));
    }
}

TEST_F(Hierarchy, AGoalAndAnEventWithTheSameIdAreNoLoop)
{
    // Goals and events number their rows apart: an event whose goal has
    // the event's own Id is not met twice.
    const int objective = AddGoal(0, d(2008, 9, 30));
    int goal = AddGoal(objective, d(2008, 6, 30));
    int event = Event(goal, ItemTypeCode::Goal);
    // Whichever numbering lags is filled up until the two Ids meet. With goal 2 and event 1, for
    // example, one more event is enough.
    while (event < goal)
        event = Event(goal, ItemTypeCode::Goal);
    while (goal < event)
        goal = AddGoal(objective, d(2008, 6, 30));
    // The event was stored under an earlier goal if the second loop ran, so it is linked again to
    // the goal that now shares its Id.
    SetEventParent(event, goal, ItemTypeCode::Goal);
    ASSERT_EQ(goal, event);
    EXPECT_EQ(ItemHierarchy::GetObjId(LoadItem<cEvent>(file, event)), objective);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Hierarchy, ARowThatIsMissingEndsTheChain)
{
    const int objective = AddGoal(0, d(2008, 9, 30));
    const int goal = AddGoal(objective, d(2008, 6, 30), false);
    // No rows are made here with the Ids from 4711 to 4713, so these links lead nowhere.
    const int underMissingGoal = Event(4711, ItemTypeCode::Goal);
    const int underMissingEvent = Event(4712, ItemTypeCode::Task);
    const int atTheTop = Event(0, 0);
    // The goal was stored under a real objective. Losing that link is what turns its answer into
    // -1.
    SetGoalParent(goal, 4713);

    struct Case {
        const char* name;
        int objective;
        DayNumber limit;
        std::function<int()> objectiveOf;
        std::function<DayNumber()> limitOf;
    };
    // The kind of the missing parent decides the objective: -1 after a missing goal, RoutineObjId
    // after a missing event or at the top. The limit is MaxDate in each case, unlike the 0 of a
    // loop.
    const Case cases[] = {
        {"a goal under a missing goal", -1, ProgramState::MaxDate,
         [&] { return ItemHierarchy::GetObjId(LoadItem<cGoal>(file, goal)); },
         [&] { return ItemHierarchy::GetMaximumADate(LoadItem<cGoal>(file, goal)); }},
        {"an event under a missing goal", -1, ProgramState::MaxDate,
         [&] { return ItemHierarchy::GetObjId(LoadItem<cEvent>(file, underMissingGoal)); },
         [&] { return ItemHierarchy::GetMaximumADate(LoadItem<cEvent>(file, underMissingGoal)); }},
        {"an event under a missing event", RoutineObjId, ProgramState::MaxDate,
         [&] { return ItemHierarchy::GetObjId(LoadItem<cEvent>(file, underMissingEvent)); },
         [&] { return ItemHierarchy::GetMaximumADate(LoadItem<cEvent>(file, underMissingEvent)); }},
        {"an event at the top of the routine", RoutineObjId, ProgramState::MaxDate,
         [&] { return ItemHierarchy::GetObjId(LoadItem<cEvent>(file, atTheTop)); },
         [&] { return ItemHierarchy::GetMaximumADate(LoadItem<cEvent>(file, atTheTop)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.objectiveOf(), c.objective);
        EXPECT_EQ(c.limitOf(), c.limit);
    }
    EXPECT_EQ(messages.count(), 0) << "a missing row is no failure";
}

TEST_F(Hierarchy, AThousandLevelsDeep)
{
    constexpr int kLevels = 1000;
    const int objective = AddGoal(0, d(2008, 9, 30));
    int goal = objective;
    {
        // Held open across the loop so that the openings made for the single rows share this
        // connection.
        db::Database held = db::Database::open(file);
        // Counting starts at 1 because the objective is the first level, which gives 1000 goals.
        // The added ones have no date preset, so the objective's date is the one that binds.
        for (int i = 1; i < kLevels; ++i)
            goal = InsertRow(QStringLiteral("Goals"), {{"ParentId", goal}, {"ADatePreset", 0}, {"Status", 1}});
    }
    int event = Event(goal, ItemTypeCode::Goal);
    {
        db::Database held = db::Database::open(file);
        for (int i = 1; i < kLevels; ++i)
            event = Event(event, ItemTypeCode::Task);
    }
    EXPECT_EQ(ItemHierarchy::GetObjId(LoadItem<cGoal>(file, goal)), objective);
    EXPECT_EQ(ItemHierarchy::GetObjId(LoadItem<cEvent>(file, event)), objective);
    EXPECT_EQ(ItemHierarchy::GetMaximumADate(LoadItem<cEvent>(file, event)), d(2008, 9, 30));
    // Above leaves out the event it starts from: 999 events and 1000 goals make 1999.
    EXPECT_EQ(Above(event).size(), 2 * kLevels - 1);
    EXPECT_EQ(messages.count(), 0);
}

} // namespace
