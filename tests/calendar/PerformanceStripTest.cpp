// The performance-tracking strip of the calendar: what it shows for each
// kind of selected calendar item, read from a routine made by the
// program's own creation code.

#include "items/EngineFixture.h"

#include "calendar/PerformanceStrip.h"

#include <gtest/gtest.h>

namespace {

using namespace enginetest;

// Writes events, recurrences and occurrences to the routine file, then runs the strip's rule on an
// item key and compares the strip it leaves.
class PerformanceStripTest : public EngineRoutine {
protected:
    // A recurring task with its recurrence row; the tracking columns set.
    struct Tracking {
        // The defaults describe a tracked recurrence with a fixed goal of 10, so a test names only
        // what differs, as in {.increase = 1}.
        bool tracked = true;
        float goal = 10;
        short increase = 0;
        short numberStyle = 1;
    };
    // Returns the id of the event, not of the recurrence: predicted occurrences are keyed by the
    // event, and stored ones are attached to it.
    int TrackedEvent(const Tracking& t)
    {
        const int event = AddEvent(ItemTypeCode::Task);
        cRecurrence r = Daily(event, ItemTypeCode::Task, kToday);
        StoreRowOnly(r);
        db::Database d = db::Database::open(file);
        // The placeholders are filled in order, with the recurrence's id last. The row therefore
        // has to be stored first, so that r.Id names an existing row.
        d.execute(QStringLiteral("UPDATE Recurrences SET PerformanceTrack = ?, ContributionGoal = ?, "
                                 "IncreaseStyle = ?, NumberStyle = ?, ContributionQuestion = ? WHERE Id = ?"),
                  {yesNo(t.tracked), t.goal, int(t.increase), int(t.numberStyle), QStringLiteral("How far?"),
                   r.Id});
        return event;
    }
    // A stored occurrence of the event, tracked as given, with or without a
    // contribution.
    int Occurrence(int event, bool tracked, std::optional<float> actual)
    {
        // One optional sets two columns: no value gives made = false with an amount of 0, and 7.5
        // gives made = true with 7.5. The text differs from the question, so a strip that showed
        // the item's text as its question would fail the test.
        return RoutineBuilder::AddOccurrence(
            file, {.eventId = event, .style = ItemTypeCode::Task, .orig = kToday, .date = kToday,
                   .status = ItemStatus::Active, .deleted = false, .exception = false, .next = false,
                   .text = QStringLiteral("kept text"), .tracked = tracked, .made = actual.has_value(),
                   .actual = actual.value_or(0)});
    }

    // The rule edits a strip in place. Working on a copy lets every case start from the same
    // earlier state.
    PerformanceStrip Apply(const QString& key, const PerformanceStrip& before)
    {
        PerformanceStrip strip = before;
        PerformanceStripRule::Apply(key, file, AmountChars(), strip);
        return strip;
    }
};

TEST_F(PerformanceStripTest, EachKindOfItemShowsOrHidesTheStripByTheOneRule)
{
    const int plain = TrackedEvent({.tracked = false});
    const int fixed = TrackedEvent({});
    const int growing = TrackedEvent({.increase = 1});
    // 12.5 has an exact float value, so the expected "$12.50" does not hang on rounding.
    const int money = TrackedEvent({.goal = 12.5f, .numberStyle = 2});
    const int untracked = Occurrence(plain, false, std::nullopt);
    const int open = Occurrence(fixed, true, std::nullopt);
    const int made = Occurrence(fixed, true, 7.5f);
    const int paid = Occurrence(money, true, 3.0f);

    // What the strip showed before, as a previous selection left it.
    const PerformanceStrip shown{true, true, QStringLiteral("Before?"), QStringLiteral("1.00"), true,
                                 QStringLiteral("1")};
    // Hiding changes only Visible and Enabled; the question and the amounts stay as the previous
    // selection left them.
    const PerformanceStrip hidden{false, false, shown.Question, shown.GoalAmount, true, shown.Actual};
    const QString question = QStringLiteral("How far?");

    struct Case {
        const char* name;
        QString key;
        PerformanceStrip expected;
    };
    // The number after "O" is an occurrence's id, while after "R" it is the event's, and a space
    // before it is accepted. A stored occurrence offers the entry, showing "0" until a
    // contribution is made. A predicted one hides the entry and leaves Actual at the earlier "1".
    // A growing goal reads "?" where a fixed one shows its amount. An unknown letter or an empty
    // key changes nothing.
    const std::vector<Case> cases = {
        {"an appointment", QStringLiteral("A%1").arg(fixed), hidden},
        {"a task", QStringLiteral("T%1").arg(fixed), hidden},
        {"an untracked occurrence", QStringLiteral("O%1").arg(untracked), hidden},
        {"a tracked occurrence without a contribution", QStringLiteral("O%1").arg(open),
         {true, true, question, QStringLiteral("10.00"), true, QStringLiteral("0")}},
        {"a tracked occurrence with a contribution", QStringLiteral("O%1").arg(made),
         {true, true, question, QStringLiteral("10.00"), true, QStringLiteral("7.50")}},
        {"an occurrence counted in money", QStringLiteral("O%1").arg(paid),
         {true, true, question, QStringLiteral("$12.50"), true, QStringLiteral("$3.00")}},
        {"a predicted occurrence of an untracked recurrence", QStringLiteral("R%1").arg(plain), hidden},
        {"a predicted occurrence with a fixed goal", QStringLiteral("R %1").arg(fixed),
         {true, true, question, QStringLiteral("10.00"), false, shown.Actual}},
        {"a predicted occurrence with a growing goal", QStringLiteral("R%1").arg(growing),
         {true, true, question, QStringLiteral("?"), false, shown.Actual}},
        {"a predicted occurrence counted in money", QStringLiteral("R%1").arg(money),
         {true, true, question, QStringLiteral("$12.50"), false, shown.Actual}},
        {"another letter", QStringLiteral("G%1").arg(fixed), shown},
        {"no key", QString(), shown},
    };
    for (const Case& c : cases) {
        // The trace names the failing row, and since each EXPECT carries on after a failure, one
        // run reports every field that differs.
        SCOPED_TRACE(c.name);
        const PerformanceStrip got = Apply(c.key, shown);
        EXPECT_EQ(got.Visible, c.expected.Visible);
        EXPECT_EQ(got.Enabled, c.expected.Enabled);
        EXPECT_EQ(got.Question, c.expected.Question);
        EXPECT_EQ(got.GoalAmount, c.expected.GoalAmount);
        EXPECT_EQ(got.EntryShown, c.expected.EntryShown);
        EXPECT_EQ(got.Actual, c.expected.Actual);
    }

    // A routine that writes amounts with a decimal comma.
    AmountChars comma;
    // The two characters trade places, so 7.5 is written "7,50" with its two decimals; the amount
    // is too small to need a separator.
    comma.Decimal = QStringLiteral(",");
    comma.Separator = QStringLiteral(".");
    PerformanceStrip strip;
    // This strip starts from its default state rather than from the earlier selection, and only
    // its Actual text is checked.
    PerformanceStripRule::Apply(QStringLiteral("O%1").arg(made), file, comma, strip);
    EXPECT_EQ(strip.Actual, QStringLiteral("7,50"));
}

} // namespace
