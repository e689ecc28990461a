// The two walks over parent links: what the downward walk selects and in
// which order it visits, the upward walk's stops, an item whose load fails,
// a loop in the parent links, and a level with more items than 16 bits count.

#include "EventTestSupport.h"

#include "items/EventWalks.h"
#include "items/ItemHierarchy.h"
#include "items/cEnhancement.h"

#include <QStringList>
#include <functional>
#include <stdexcept>

#include <ostream>

// A list that differs prints as its texts.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

using eventtest::d;
using namespace EventWalks;

namespace {

constexpr char kLabel[] = "Test - Walk";

// The tests build rows through the helpers below, run a walk whose callbacks append one label per
// visited item, and compare the whole list, so a wrong order fails as surely as a missing item.
// Goals, events and questions are in separate tables and may share an Id, which is why the labels
// carry a letter.
class Walks : public eventtest::EventRoutine {
protected:
    // The caller passes the parent's style as parentType. The default style makes a task, so a
    // child of an appointment has to name ItemTypeCode::Appointment, or the walk below that
    // appointment will not select it.
    int Event(int parentId, short parentType, short style = ItemTypeCode::Task)
    {
        return RoutineBuilder::AddEvent(file, {.style = style, .parentId = parentId, .parentType = parentType,
                                               .preset = DatePreset::None, .status = ItemStatus::Active});
    }
    int Enhancement(int parentId, short parentType, short type = ItemTypeCode::Question)
    {
        return RoutineBuilder::AddEnhancement(file, type, {.parentId = parentId, .parentType = parentType});
    }

    // A downward walk over the whole branch, noting "q<id>" and "e<id>".
    void WalkBranch(int id, short style, Trail& trail, QStringList& seen, Order order = Order::QuestionsFirst)
    {
        // One Downward describes one level; the depth comes from the Event callback, which starts
        // another walk below the event it was given. The trail and the list are shared by all the
        // levels, so a loop is noticed however deep it closes.
        Downward level;
        level.FileName = file;
        level.ParentId = id;
        level.ParentType = style;
        level.ItemOrder = order;
        level.Question = [&](cEnhancement& q) { seen << QStringLiteral("q%1").arg(q.Id); };
        level.Event = [&](cEvent& e) {
            seen << QStringLiteral("e%1").arg(e.Id);
            // The event's own style becomes the parent type of the next level, because a link has
            // to match both the Id and the type.
            WalkBranch(e.Id, e.EventStyle, trail, seen, order);
        };
        WalkDown(level, trail);
    }
    QStringList WalkBranch(int id, short style = ItemTypeCode::Task, Order order = Order::QuestionsFirst)
    {
        Trail trail(kLabel);
        // The top is entered by hand because the walk hands over what lies below it, not the top
        // itself. Without this entry a link leading back to the top would not be known as a loop
        // on first meeting it.
        trail.Enter(RowKind::Event, id);
        QStringList seen;
        WalkBranch(id, style, trail, seen, order);
        return seen;
    }

    QStringList WalkUpFrom(int eventId)
    {
        // The start is loaded just for its parent link. It goes on the trail but not into the
        // list, so the result begins with its parent.
        const cEvent start = LoadedEvent(eventId);
        Trail trail(kLabel);
        trail.Enter(RowKind::Event, eventId);
        QStringList seen;
        ItemHierarchy::Upward walk;
        walk.FileName = file;
        walk.ParentId = start.ParentId;
        walk.ParentType = start.ParentType;
        walk.Goal = [&](cGoal& g) { seen << QStringLiteral("g%1").arg(g.Id); };
        walk.Event = [&](cEvent& e) { seen << QStringLiteral("e%1").arg(e.Id); };
        ItemHierarchy::WalkUp(walk, trail);
        return seen;
    }
    static QString e(int id) { return QStringLiteral("e%1").arg(id); }
    static QString q(int id) { return QStringLiteral("q%1").arg(id); }
    static QString g(int id) { return QStringLiteral("g%1").arg(id); }
};

// The question of the top is made between a and b, yet comes before both or after both: Order
// decides between the kinds, and Id order holds within a kind. The whole branch of a is finished
// before b is visited.
TEST_F(Walks, DownwardSelectsByLinkAndVisitsInIdOrderDepthFirst)
{
    const int top = Event(0, 0);
    const int a = Event(top, ItemTypeCode::Task, ItemTypeCode::Appointment);
    const int qTop = Enhancement(top, ItemTypeCode::Task);
    const int b = Event(top, ItemTypeCode::Task);
    const int underA = Event(a, ItemTypeCode::Appointment);
    const int qA = Enhancement(a, ItemTypeCode::Appointment);
    // Links that name the id with another kind of parent, and success items
    // that are not questions, are not below the task.
    Event(top, ItemTypeCode::Appointment);
    Event(top, ItemTypeCode::Goal);
    Enhancement(top, ItemTypeCode::Appointment);
    const int creed = Enhancement(top, ItemTypeCode::Task, ItemTypeCode::Creed);

    EXPECT_EQ(WalkBranch(top), (QStringList{q(qTop), e(a), q(qA), e(underA), e(b)}));
    EXPECT_EQ(WalkBranch(top, ItemTypeCode::Task, Order::EventsFirst),
              (QStringList{e(a), e(underA), q(qA), e(b), q(qTop)}));

    // No callbacks are needed here, as ReadItemsBelow returns the Ids of the level. With
    // SuccessItems::All the creed, which the walks above left out, is listed after qTop.
    Downward removal;
    removal.FileName = file;
    removal.ParentId = top;
    removal.ParentType = ItemTypeCode::Task;
    removal.Items = SuccessItems::All;
    EXPECT_EQ(ReadItemsBelow(removal).Questions, (std::vector<int>{qTop, creed}));

    // The condition narrows the link selection rather than replacing it: a and b are both linked
    // to the top, and b drops out because it is a task. EventValues fills the placeholder.
    Downward dated = removal;
    dated.EventCondition = QStringLiteral("EventStyle = ?");
    dated.EventValues = {int(ItemTypeCode::Appointment)};
    EXPECT_EQ(ReadItemsBelow(dated).Events, (std::vector<int>{a}));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Walks, AnItemWhoseLoadFailsIsPassedOverWithItsBranch)
{
    const int top = Event(0, 0);
    const int broken = Event(top, ItemTypeCode::Task);
    Event(broken, ItemTypeCode::Task);  // not reached
    const int next = Event(top, ItemTypeCode::Task);
    const int brokenQuestion = Enhancement(top, ItemTypeCode::Task);
    const int question = Enhancement(top, ItemTypeCode::Task);
    {
        // Text in a numeric column makes the load fail while the row stays selectable by its
        // links. The block closes the database before the walk reads the file.
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Events SET Duration = 'long' WHERE Id = ?"), {broken});
        db.execute(QStringLiteral("UPDATE Enhancements SET PriorityId = 'high' WHERE Id = ?"), {brokenQuestion});
    }
    EXPECT_EQ(WalkBranch(top), (QStringList{q(question), e(next)}));
    EXPECT_EQ(Reports("cEvent - Load"), 1);
    EXPECT_EQ(Reports("cEnhancement - Load"), 1);
}

TEST_F(Walks, ALoopInTheLinksEndsTheWalkWithOneReport)
{
    // a -> b -> c -> a, with d hanging under c beside the loop.
    const int a = Event(0, 0);
    const int b = Event(a, ItemTypeCode::Task);
    const int c = Event(b, ItemTypeCode::Task, ItemTypeCode::Appointment);
    const int dd = Event(c, ItemTypeCode::Appointment);
    // The loop can be closed only once c exists. The type has to be Appointment, the style of c,
    // or a would not count as being below c.
    SetEventParent(a, c, ItemTypeCode::Appointment);

    // Below c, a has the lower Id and is met before dd. That dd is still listed shows that a loop
    // cuts off the repeated item, not the rest of its level.
    EXPECT_EQ(WalkBranch(a), (QStringList{e(b), e(c), e(dd)}));
    EXPECT_EQ(Reports(kLabel), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("Id %1").arg(a))) << messages.last().prompt.toStdString();

    messages.clear();
    // From dd the walk passes c, b and a, then meets c again and stops. Here the loop is found at
    // an item above the start, not at the start itself.
    EXPECT_EQ(WalkUpFrom(dd), (QStringList{e(c), e(b), e(a)}));
    EXPECT_EQ(Reports(kLabel), 1);

    // Goals in a circle end the upward walk too.
    messages.clear();
    const int g1 = AddGoal(0, d(2008, 6, 1));
    const int g2 = AddGoal(g1, d(2008, 6, 1));
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Goals SET ParentId = ? WHERE Id = ?"), {g2, g1});
    }
    const int task = Event(g2, ItemTypeCode::Goal);
    EXPECT_EQ(WalkUpFrom(task), (QStringList{g(g2), g(g1)}));
    EXPECT_EQ(Reports(kLabel), 1);
}

TEST_F(Walks, UpwardFollowsGoalsAndEventsAndStopsWhereTheLinksEnd)
{
    const int objective = AddGoal(0, d(2008, 6, 1));
    const int goal = AddGoal(objective, d(2008, 6, 1));
    const int task = Event(goal, ItemTypeCode::Objective);  // type 1 is a goal as well
    const int appointment = Event(task, ItemTypeCode::Task, ItemTypeCode::Appointment);
    const int sub = Event(appointment, ItemTypeCode::Appointment);
    EXPECT_EQ(WalkUpFrom(sub), (QStringList{e(appointment), e(task), g(goal), g(objective)}));

    struct Case {
        const char* name;
        int parentId;
        short parentType;
        QStringList seen;
    };
    const Case cases[] = {
        {"top of the file", 0, 0, {}},
        {"pasted onto the routine", 0, ItemTypeCode::Routine, {}},
        {"an unknown type", task, 9, {}},
        {"a parent row that is gone", 9999, ItemTypeCode::Task, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int start = Event(c.parentId, c.parentType);
        EXPECT_EQ(WalkUpFrom(start), c.seen);
    }
    // The count covers all the walks so far, including the one that reached the top of the file,
    // so it is checked after the table and not per case.
    EXPECT_EQ(feedback.beeps, 1) << "only the missing row beeps";

    // A parent whose load fails ends the walk there, unwritten.
    {
        db::Database db = db::Database::open(file);
        // The task lies between the appointment and the goal, so the goal and the objective are no
        // longer reached either.
        db.execute(QStringLiteral("UPDATE Events SET Duration = 'long' WHERE Id = ?"), {task});
    }
    EXPECT_EQ(WalkUpFrom(sub), (QStringList{e(appointment)}));
    EXPECT_EQ(Reports("cEvent - Load"), 1);
}

TEST_F(Walks, ALevelCountsPast32767Items)
{
    const int top = Event(0, 0);
    // The largest signed 16-bit number is 32767, so a counter of that size would wrap to -32736 at
    // 32800.
    constexpr int kItems = 32800;
    {
        db::Database db = db::Database::open(file);
        // One transaction holds all the inserts; otherwise each would be committed separately,
        // which is slow for this many rows.
        db::Transaction t(db);
        for (int i = 0; i < kItems; ++i)
            db.append(QStringLiteral("Enhancements"),
                      {QStringLiteral("EnhancementType"), QStringLiteral("ParentId"), QStringLiteral("ParentType")},
                      {int(ItemTypeCode::Question), top, int(ItemTypeCode::Task)});
        t.commit();
    }
    int visited = 0;
    Trail trail(kLabel);
    Downward level;
    level.FileName = file;
    level.ParentId = top;
    level.ParentType = ItemTypeCode::Task;
    level.Question = [&](cEnhancement&) { ++visited; };
    WalkDown(level, trail);
    EXPECT_EQ(visited, kItems);
    EXPECT_EQ(messages.count(), 0);
}

// When the step of a fails, a and b have both been on the trail. The second try must find them
// gone from it, or it would take its own first pass for a loop.
TEST_F(Walks, ARepeatedStepMeetsNoLoopOfItsOwnMaking)
{
    const int top = Event(0, 0);
    const int a = Event(top, ItemTypeCode::Task);
    const int b = Event(a, ItemTypeCode::Task);
    struct Case {
        const char* name;
        int failures;  // how often the step of a fails after walking below it
        bool passedOn;
    };
    const Case cases[] = {{"one failure is tried once more", 1, false},
                          {"a second one passes to the caller", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        Trail trail(kLabel, Failures::RetriedOnce);
        trail.Enter(RowKind::Event, top);
        QStringList seen;
        int failuresLeft = c.failures;
        // A std::function, so that the lambda can call itself through the captured name.
        std::function<void(int)> walk = [&](int parent) {
            Downward level;
            level.FileName = file;
            level.ParentId = parent;
            level.ParentType = ItemTypeCode::Task;
            level.Event = [&](cEvent& item) {
                seen << e(item.Id);
                walk(item.Id);
                // The throw comes after the walk below a, so b has been visited by then. The test
                // on the Id comes first, so the step of b does not use up a failure. With one
                // failure the second try finds the counter at 0 and succeeds; with two it throws
                // again.
                if (item.Id == a && failuresLeft-- > 0)
                    throw std::runtime_error("refused");
            };
            WalkDown(level, trail);
        };
        if (c.passedOn)
            EXPECT_ANY_THROW(walk(top));
        else
            walk(top);
        // Both cases give the same list, since the step runs twice either way; they differ in
        // whether the exception reaches the caller.
        EXPECT_EQ(seen, (QStringList{e(a), e(b), e(a), e(b)}));
        EXPECT_EQ(messages.count(), 0) << "no loop reported, no failure shown";
    }
}

} // namespace
