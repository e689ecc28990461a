// Extending and shortening a task's date through its branch: where each walk
// stops, undated items taking the date, and a recurring event's end date,
// description and occurrences rebuilt, also for an unchanged date.

#include "EngineFixture.h"
#include "engine/Occurrences.h"

#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "testsupport/RoutineBuilder.h"
#include "routine/GoalBranch.h"
#include "routine/EventBranch.h"

using enginetest::d;
using enginetest::kToday;

namespace {

// Objective O (31 Dec 2025) > goal G (30 Jun) > appointment A (31 May) >
// task T (30 Apr) > undated U (stored 1 Apr) > V (30 Sep);
//                  T > W (15 Apr) > X (1 Dec), hidden behind W.
class EventDates : public enginetest::EngineRoutine {
protected:
    // The tree is built from the top down because each call returns the id that the next one names
    // as its parent. The dates break the natural order on purpose: V and X are due after T
    // although they lie below it, so a walk from T has something to pull in.
    void SetUp() override
    {
        EngineRoutine::SetUp();
        using RoutineBuilder::Through;
        O = RoutineBuilder::AddGoal(file, {.parentId = 0, .due = d(2025, 12, 31), .preset = DatePreset::Custom,
                                           .through = Through::ItemClass});
        G = RoutineBuilder::AddGoal(file, {.parentId = O, .due = d(2025, 6, 30), .preset = DatePreset::Custom,
                                           .through = Through::ItemClass});
        A = AddDated(ItemTypeCode::Appointment, G, ItemTypeCode::Goal, d(2025, 5, 31));
        T = AddDated(ItemTypeCode::Task, A, ItemTypeCode::Appointment, d(2025, 4, 30));
        // U has no date preset but still holds 1 April in its row. That lets a test tell an item
        // without a date from an item whose stored date happens to be early.
        U = AddDated(ItemTypeCode::Task, T, ItemTypeCode::Task, d(2025, 4, 1), false);
        V = AddDated(ItemTypeCode::Task, U, ItemTypeCode::Task, d(2025, 9, 30));
        W = AddDated(ItemTypeCode::Task, T, ItemTypeCode::Task, d(2025, 4, 15));
        X = AddDated(ItemTypeCode::Task, W, ItemTypeCode::Task, d(2025, 12, 1));
    }

    // The date is stored whether or not the item counts as dated; the last argument picks only the
    // preset.
    int AddDated(short style, int parentId, short parentType, DayNumber aDate, bool dated = true)
    {
        return RoutineBuilder::AddEvent(file, {.style = style, .parentId = parentId, .parentType = parentType,
                                               .due = aDate, .preset = dated ? DatePreset::Custom : DatePreset::None,
                                               .status = ItemStatus::Active, .recurring = false});
    }

    // Each call reads the row again into a new object, so a change stored through one copy shows
    // up only in items loaded afterwards.
    cEvent Loaded(int id)
    {
        return LoadItem<cEvent>(file, id);
    }

    // The answer comes straight from the table, so the tests see what was stored and not what an
    // item holds in memory. The table name is put into the text because SQL cannot bind a name;
    // the id is bound.
    QDate Date(const char* table, int id)
    {
        db::Database db = db::Database::open(file);
        return Days::ToDate(db.scalar(QStringLiteral("SELECT ADate FROM %1 WHERE Id = ?").arg(QLatin1String(table)), {id}).toInt());
    }
    QDate Event(int id) { return Date("Events", id); }
    QDate GoalDate(int id) { return Date("Goals", id); }

    int O = 0, G = 0, A = 0, T = 0, U = 0, V = 0, W = 0, X = 0;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
};

// In the first case 15 June is later than A's 31 May, so A takes it. G, due 30 June, is not
// earlier, so the walk ends there and O is not touched.
TEST_F(EventDates, ExtendingRaisesEarlierItemsAboveAndStopsAtOneNotEarlier)
{
    struct Case { const char* name; DayNumber date; QDate a, g, o; };
    const Case cases[] = {
        {"past the appointment only", d(2025, 6, 15), QDate(2025, 6, 15), QDate(2025, 6, 30), QDate(2025, 12, 31)},
        {"past the goal, stopping at the objective", d(2025, 8, 15), QDate(2025, 8, 15), QDate(2025, 8, 15), QDate(2025, 12, 31)},
        {"past both goals", d(2026, 2, 1), QDate(2026, 2, 1), QDate(2026, 2, 1), QDate(2026, 2, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Earlier cases raise these three dates, so they are put back before each run. T needs
            // no reset, as the call under test overwrites its date. The block also ends the
            // connection before the branch starts its own work on the file.
            db::Database db = db::Database::open(file);
            db.execute(QStringLiteral("UPDATE Goals SET ADate = ? WHERE Id = ?"), {d(2025, 12, 31), O});
            db.execute(QStringLiteral("UPDATE Goals SET ADate = ? WHERE Id = ?"), {d(2025, 6, 30), G});
            db.execute(QStringLiteral("UPDATE Events SET ADate = ? WHERE Id = ?"), {d(2025, 5, 31), A});
        }
        cEvent t = Loaded(T);
        EventBranch(t).ExtendADate(c.date);
        EXPECT_EQ(Event(T), Days::ToDate(c.date));
        EXPECT_EQ(Event(A), c.a);
        EXPECT_EQ(GoalDate(G), c.g);
        EXPECT_EQ(GoalDate(O), c.o);
        EXPECT_EQ(Event(U), QDate(2025, 4, 1)) << "nothing below moves";
    }
    EXPECT_EQ(messages.count(), 0);
}

// U's stored 1 April is earlier than the new 10 April and still becomes 10 April: for an undated
// item the date is assigned, not lowered. W at 15 April is later than 10 April, so it is pulled in
// and the walk goes on to X.
TEST_F(EventDates, ShorteningPullsInLaterAndUndatedItemsBelow)
{
    cEvent t = Loaded(T);
    EventBranch(t).ShortenADate(d(2025, 4, 10));
    EXPECT_EQ(Event(T), QDate(2025, 4, 10));
    EXPECT_EQ(Event(U), QDate(2025, 4, 10)) << "an undated child takes the date";
    EXPECT_EQ(Loaded(U).ADatePreset, 0) << "and stays undated";
    EXPECT_EQ(Event(V), QDate(2025, 4, 10)) << "reached through the undated child";
    EXPECT_EQ(Event(W), QDate(2025, 4, 10));
    EXPECT_EQ(Event(X), QDate(2025, 4, 10));
    EXPECT_EQ(Event(A), QDate(2025, 5, 31)) << "nothing above moves";

    // A child due no later keeps its date, and its branch is not visited.
    EventBranch(Loaded(T)).ShortenADate(d(2025, 4, 20));
    EXPECT_EQ(Event(W), QDate(2025, 4, 10));
    // The given date is stored on the starting item even when it is later than the old one: T goes
    // from 10 to 20 April although the call is a shortening.
    EXPECT_EQ(Event(T), QDate(2025, 4, 20));
    EXPECT_EQ(messages.count(), 0);
}

// G's own 30 June is the latest date found, since A at 31 May is earlier and V and X, due later
// still, lie behind it. The shortening does pass A, because 31 May is later than 5 April, and so
// reaches V by way of T and U.
TEST_F(EventDates, TheGoalSideShortensTheEventsBelowAGoal)
{
    cGoal g;
    g.SetDefaults();
    // File and id must be set before Load, which takes nothing else to tell it which row to read.
    g.FileName = file;
    g.Id = G;
    g.Load();
    EXPECT_EQ(Days::ToDate(GoalBranch(g).ChildsLongestAdate()), QDate(2025, 6, 30)) << "A is dated and hides its branch";
    GoalBranch(g).ShortenADate(d(2025, 4, 5));
    EXPECT_EQ(Event(A), QDate(2025, 4, 5));
    EXPECT_EQ(Event(T), QDate(2025, 4, 5));
    EXPECT_EQ(Event(V), QDate(2025, 4, 5));
}

// A recurring appointment under T, daily from 1 March to 30 April, with its
// occurrences up to today and a deleted and an exception occurrence ahead.
TEST_F(EventDates, ARecurringEventMovesItsEndAndRebuildsItsDescriptionAndOccurrences)
{
    const int r = AddEvent(ItemTypeCode::Appointment);
    {
        db::Database db = db::Database::open(file);
        // The word 'stale' is a marker: if it is gone later, the description was really rebuilt.
        // The event row gets the same preset and end date as the recurrence below, since both
        // tables hold an end.
        db.execute(QStringLiteral("UPDATE Events SET ParentId = ?, ParentType = 3, ADate = ?, ADatePreset = 17, "
                                  "RecurrenceString = 'stale' WHERE Id = ?"),
                   {T, d(2025, 4, 30), r});
    }
    cRecurrence rec = Daily(r, ItemTypeCode::Appointment, d(2025, 3, 1));
    rec.Pattern.ADatePreset = 17;
    rec.Pattern.ADate = d(2025, 4, 30);
    rec.AddToDatabase(Occurrences::Initialize);
    const std::vector<enginetest::Occ> before = Rows(r);
    // An assertion that stops the test, because the later comparisons are built on these rows.
    ASSERT_EQ(before.size(), 12u);
    AddRow(r, enginetest::tombstone(kToday + 3));
    AddRow(r, enginetest::exceptionOn(kToday + 5, kToday + 6));

    // The recurrence keeps its end in its own table, apart from the event's ADate. Both have to be
    // checked, as one could move without the other.
    auto recurrenceEnd = [&] {
        db::Database db = db::Database::open(file);
        return Days::ToDate(db.scalar(QStringLiteral("SELECT ADate FROM Recurrences WHERE EventId = ?"), {r}).toInt());
    };
    auto description = [&] { return Loaded(r).RecurrenceString; };

    // The same date: the row is rewritten and the recurrence rebuilt anyway.
    EventBranch(Loaded(r)).ShortenADate(d(2025, 4, 30));
    EXPECT_NE(description(), QStringLiteral("stale"));
    EXPECT_FALSE(description().isEmpty());
    // Vectors are compared in order, so the two added rows must be appended in the order they are
    // expected back, after the generated ones.
    std::vector<enginetest::Occ> expected = before;
    expected.push_back(enginetest::tombstone(kToday + 3));
    expected.push_back(enginetest::exceptionOn(kToday + 5, kToday + 6));
    EXPECT_EQ(Rows(r), expected) << "deleted and exception occurrences still on the pattern are kept";

    // Shortened to before the exception: its end, description and the
    // occurrences off the pattern now go.
    const QString endingApril = description();
    // The call starts at T, not at the recurring event, which is reached as a later item below it.
    EventBranch(Loaded(T)).ShortenADate(kToday + 4);
    EXPECT_EQ(recurrenceEnd(), Days::ToDate(kToday + 4));
    EXPECT_EQ(Event(r), Days::ToDate(kToday + 4));
    EXPECT_NE(description(), endingApril);
    // The exception was pushed last, so this removes it and leaves the deleted occurrence: kToday
    // + 3 still lies before the new end of kToday + 4, while the exception's days lie after it.
    expected.pop_back();
    EXPECT_EQ(Rows(r), expected);

    // Extended from the recurring event: its end follows, and T above it.
    EventBranch(Loaded(r)).ExtendADate(d(2025, 5, 20));
    EXPECT_EQ(recurrenceEnd(), QDate(2025, 5, 20));
    EXPECT_EQ(Event(T), QDate(2025, 5, 20));
    EXPECT_EQ(Event(A), QDate(2025, 5, 31));
    EXPECT_EQ(messages.count(), 0);
}

// Of 300 characters 255 remain, and they are cut in memory before Update runs. Notes then shows
// that the row was written despite the long text.
TEST_F(EventDates, ADescriptionLongerThanItsColumnIsCut)
{
    cEvent e = Loaded(T);
    e.TakeRecurrenceString(QString(300, QLatin1Char('x')));
    EXPECT_EQ(e.RecurrenceString.size(), 255);
    e.Notes = QStringLiteral("kept");
    e.Update();
    EXPECT_EQ(Loaded(T).Notes, QStringLiteral("kept")) << "the update stores the other changes";
    EXPECT_EQ(messages.count(), 0);
}

// All three items in the loop have to be undated. A dated one would be skipped once its date was
// no longer later, and the walk would end without meeting the loop.
TEST_F(EventDates, ALoopOfUndatedItemsEndsTheShorteningWithOneReport)
{
    {
        db::Database db = db::Database::open(file);
        // T, U and V undated, T under V: T > U > V > T.
        db.execute(QStringLiteral("UPDATE Events SET ADatePreset = 0 WHERE Id = ?"), {V});
        db.execute(QStringLiteral("UPDATE Events SET ParentId = ?, ParentType = 3, ADatePreset = 0 WHERE Id = ?"),
                   {V, T});
    }
    EventBranch(Loaded(T)).ShortenADate(d(2025, 4, 10));
    EXPECT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cEvent - ShortenADate")));
    // W is T's other child, outside the loop, so its move from 15 to 10 April shows that only the
    // looping path was given up.
    EXPECT_EQ(Event(W), QDate(2025, 4, 10)) << "the walk goes on with the next child";
}

} // namespace
