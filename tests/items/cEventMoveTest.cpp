// The chain above a task or appointment: the objective at its top, which
// events lie on it, and moving an event under the item of a tree key.

#include "EventTestSupport.h"

#include "routine/RoutineStatistics.h"
#include "testsupport/RoutineBuilder.h"
#include "routine/EventBranch.h"
#include "items/ItemHierarchy.h"
#include "testsupport/TriggersRun.h"

#include <optional>

using eventtest::d;

namespace {

class EventMove : public eventtest::EventRoutine {
protected:
    // The style comes last so that most calls can leave it out; an appointment has to spell out
    // the dated flag and the status before it. It is the kind of the new event, while parentType
    // is the kind of the item above.
    int AddTask(int parentId, short parentType, DayNumber aDate, bool dated = true, short status = ItemStatus::Active,
                short style = ItemTypeCode::Task)
    {
        return RoutineBuilder::AddEvent(file, {.style = style, .parentId = parentId, .parentType = parentType,
                                               .due = aDate, .preset = dated ? DatePreset::Custom : DatePreset::None,
                                               .status = status, .recurring = false});
    }
    // Reads the stored row, so the checks on a move do not depend on what the event object in
    // memory holds.
    int Int(int id, const char* column) { return Stored(QStringLiteral("Events"), id, QLatin1String(column)).toInt(); }
};

// Two chains are built: t2 > a1 > t1 with events alone, and objective > goal > e > f. The parent
// types passed are 1 for an objective, 2 for a goal, 3 for a task and 4 for an appointment.
TEST_F(EventMove, ObjectiveAndAncestors)
{
    const DayNumber day = d(2008, 3, 1);
    const int objective = AddGoal(0, day);
    const int goal = AddGoal(objective, day);
    const int t2 = AddTask(0, 0, day);
    const int a1 = AddTask(t2, 3, day, true, 1, ItemTypeCode::Appointment);
    const int t1 = AddTask(a1, 4, day);
    const int e = AddTask(goal, 2, day);
    const int f = AddTask(e, 3, day);
    const int underObjective = AddTask(objective, 1, day);
    // No rows have the ids 999 and 998. The two gaps are answered differently: a missing event
    // gives the routine's own objective, a missing goal gives -1.
    const int underMissingEvent = AddTask(999, 3, day);
    const int underMissingGoal = AddTask(998, 2, day);
    // The id belongs to a real task, t2, but type 8 leads to no item, so the type decides and the
    // id alone is not followed.
    const int underOtherType = AddTask(t2, 8, day);

    struct ObjCase { const char* name; int id; int expected; };
    const ObjCase objCases[] = {
        {"no parent", t2, RoutineStatistics::RoutineObjId},
        {"a chain of events ending at the top", t1, RoutineStatistics::RoutineObjId},
        {"under a goal under an objective", e, objective},
        {"under an event under a goal", f, objective},
        {"directly under the objective", underObjective, objective},
        {"a missing parent event", underMissingEvent, RoutineStatistics::RoutineObjId},
        {"a missing parent goal", underMissingGoal, -1},
        {"a parent type that names no item", underOtherType, RoutineStatistics::RoutineObjId},
    };
    for (const ObjCase& c : objCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ItemHierarchy::GetObjId(LoadedEvent(c.id)), c.expected);
    }

    struct AncCase { const char* name; int event; int candidate; bool expected; };
    // The candidate is a bare id without a type, and the walk counts the event itself and the
    // events above it. For f that means f and e; the goal above e is no match.
    const AncCase ancCases[] = {
        {"itself", t1, t1, true},
        {"its appointment", t1, a1, true},
        {"the task above that", t1, t2, true},
        {"an unrelated event", t1, e, false},
        {"a child is no ancestor", a1, t1, false},
        {"under a goal: itself", e, e, true},
        {"under a goal: nothing above counts", f, goal, false},
        {"under a goal: the event above", f, e, true},
        {"a missing parent ends the walk", underMissingEvent, 1234, false},
    };
    for (const AncCase& c : ancCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ItemHierarchy::IsAncestor(LoadedEvent(c.event), c.candidate), c.expected);
    }
    // Missing parents and the unknown type are answered quietly; a message is kept for loops.
    EXPECT_EQ(messages.count(), 0);
}

// The chain is closed by putting a under c, giving a > b > c > a. The id 9876 is not in it, yet
// IsAncestor answers true, so a caller must not read true as proof that the candidate was found.
TEST_F(EventMove, ALoopAboveAnswersTheRoutineAndCountsAsAncestorWithOneReport)
{
    const DayNumber day = d(2008, 3, 1);
    const int a = AddTask(0, 0, day);
    const int b = AddTask(a, 3, day);
    const int c = AddTask(b, 3, day);
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Events SET ParentId = ?, ParentType = 3 WHERE Id = ?"), {c, a});
    }
    EXPECT_EQ(ItemHierarchy::GetObjId(LoadedEvent(c)), RoutineStatistics::RoutineObjId);
    // This must stop the test on failure, because last() needs a message to return. The count is
    // not cleared in between, which is why the second check expects 2.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cEvent - GetObjId")));
    EXPECT_TRUE(ItemHierarchy::IsAncestor(LoadedEvent(c), 9876));
    ASSERT_EQ(messages.count(), 2);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cEvent - IsAncestor")));
}

TEST_F(EventMove, KeysAndAnswers)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    const DayNumber mar31 = d(2008, 3, 31), jun30 = d(2008, 6, 30), sep30 = d(2008, 9, 30), dec31 = d(2008, 12, 31);
    const int goal = AddGoal(0, jun30);
    // Due 31 December, later than the mover's 30 September in its row, so only the completed state
    // can be the cause of the refusal.
    const int doneGoal = AddGoal(0, dec31, true, ItemStatus::Completed);
    const int task = AddTask(0, 0, dec31);
    const int appointment = AddTask(0, 0, dec31, true, 1, ItemTypeCode::Appointment);
    const int mover = AddTask(0, 0, mar31);
    // The child's 30 September is what makes an earlier mover raise a question about its branch.
    const int child = AddTask(mover, 3, sep30);

    using A = MsgAnswer;
    struct Case {
        const char* name;
        QString key;
        DayNumber moverDate;
        // Empty means that no answer is scripted, for rows in which no question is expected.
        std::optional<A> answer;
        bool moved;
        int parentId;
        short parentType;
        DayNumber moverAfter;
        DayNumber childAfter;
        DayNumber goalAfter;
    };
    // The letter of the key picks the kind of target and the rest is its id. Take the goal due 30
    // June and the mover due 31 December: Yes raises the goal to 31 December and leaves the child
    // at 30 September, while No lowers both mover and child to 30 June.
    const Case cases[] = {
        {"to the top, in order", QStringLiteral("z0"), sep30, {}, true, 0, 0, sep30, sep30, jun30},
        {"to the top before its child, Yes pulls the child in", QStringLiteral("z0"), mar31, A::Yes, true, 0, 0, mar31, mar31, jun30},
        {"to the top before its child, No moves it out", QStringLiteral("z0"), mar31, A::No, true, 0, 0, sep30, sep30, jun30},
        {"under a goal", QStringLiteral("G%1").arg(goal), d(2008, 5, 1), A::Yes, true, goal, 2, d(2008, 5, 1), d(2008, 5, 1), jun30},
        {"under a goal due earlier, Yes extends the goal", QStringLiteral("G%1").arg(goal), dec31, A::Yes, true, goal, 2, dec31, sep30, dec31},
        {"under a goal due earlier, No shortens the branch", QStringLiteral("G%1").arg(goal), dec31, A::No, true, goal, 2, jun30, jun30, jun30},
        {"under a task", QStringLiteral("T%1").arg(task), sep30, {}, true, task, 3, sep30, sep30, jun30},
        {"under an appointment", QStringLiteral("A%1").arg(appointment), sep30, {}, true, appointment, 4, sep30, sep30, jun30},
        {"refused under a completed goal", QStringLiteral("G%1").arg(doneGoal), sep30, {}, false, 0, 0, sep30, sep30, jun30},
        {"cancelled", QStringLiteral("G%1").arg(goal), dec31, A::Cancel, false, 0, 0, dec31, sep30, jun30},
        {"onto its own child", QStringLiteral("T%1").arg(child), sep30, {}, false, 0, 0, sep30, sep30, jun30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Each row may move the mover, its child and the goal, so all three are put back
            // first. The event is loaded after this, so that it carries the row's date and parent.
            db::Database db = db::Database::open(file);
            db.execute(QStringLiteral("UPDATE Events SET ParentId = 0, ParentType = 0, ADate = ? WHERE Id = ?"),
                       {c.moverDate, mover});
            db.execute(QStringLiteral("UPDATE Events SET ADate = ? WHERE Id = ?"), {sep30, child});
            db.execute(QStringLiteral("UPDATE Goals SET ADate = ? WHERE Id = ?"), {jun30, goal});
        }
        // A port of its own for each row keeps answers and counts from running over into the next
        // one.
        ScriptedMessagePort boxes;
        if (c.answer)
            boxes.script({*c.answer});
        cEvent e = LoadedEvent(mover);
        EXPECT_EQ(EventBranch(e).MoveTo(c.key), c.moved);
        EXPECT_EQ(Int(mover, "ParentId"), c.parentId);
        EXPECT_EQ(Int(mover, "ParentType"), c.parentType);
        EXPECT_EQ(Days::ToDate(EventDate(mover)), Days::ToDate(c.moverAfter));
        EXPECT_EQ(Days::ToDate(EventDate(child)), Days::ToDate(c.childAfter));
        EXPECT_EQ(Days::ToDate(GoalDate(goal)), Days::ToDate(c.goalAfter));
        EXPECT_EQ(Int(child, "ParentId"), mover) << "the branch moves with it";
    }

    // The move and the dates it carries are one action: a goal that refuses
    // its later date keeps the event where it was, with one message.
    {
        // The order matters: the goal's date is reset before the trigger exists, because the
        // trigger aborts every update of Goals, this reset included.
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Events SET ParentId = 0, ParentType = 0, ADate = ? WHERE Id = ?"),
                   {dec31, mover});
        db.execute(QStringLiteral("UPDATE Goals SET ADate = ? WHERE Id = ?"), {jun30, goal});
        db.execute(QStringLiteral("CREATE TRIGGER RefuseGoal BEFORE UPDATE ON Goals "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    {
        ScriptedMessagePort boxes;
        // Yes asks for the goal to be raised from 30 June to 31 December, which is the update the
        // trigger aborts.
        boxes.script({A::Yes});
        cEvent refused = LoadedEvent(mover);
        EXPECT_FALSE(EventBranch(refused).MoveTo(QStringLiteral("G%1").arg(goal)));
        // Still 0, so the new parent was not left stored when the goal's update failed.
        EXPECT_EQ(Int(mover, "ParentId"), 0);
        EXPECT_EQ(Days::ToDate(GoalDate(goal)), Days::ToDate(jun30));
        EXPECT_EQ(boxes.count(), 2) << "the question, then the one message";
        db::Database db = db::Database::open(file);
        // Dropped here so that the failure expected below can come only from the key.
        db.execute(QStringLiteral("DROP TRIGGER RefuseGoal"));
    }

    // A key whose rest is no number fails to the caller.
    cEvent e = LoadedEvent(mover);
    // A refused or failed move returns false, but a malformed key throws, so callers have to
    // handle both.
    EXPECT_ANY_THROW(EventBranch(e).MoveTo(QStringLiteral("Gx")));
}

} // namespace
