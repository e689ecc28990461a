// The prediction frame: the worked examples of the calendar's predictions
// run through it with a recording sink, its guards and end rules, what
// stored occurrences hold back, the calendar filter, a failure in the middle
// of a run, and the day, week and month views agreeing on one month.

#include "PredictionFixture.h"

#include "engine/CalendarFilter.h"
#include "engine/PredictionWindows.h"
#include "engine/StoredOccurrenceDates.h"
#include "items/cOccurrence.h"

#include <algorithm>
#include <random>
#include <set>
#include <tuple>

namespace {

using namespace predictiontest;

// One row of a worked-example table: a recurrence, the window to predict and the dates that must
// come out. expectGolden stores the recurrences of a whole table first, then runs the frame once
// per row and compares that row's event alone.
struct GoldenCase {
    // Goes into the failure trace, so a failing row is identified by these words rather than by
    // its index.
    const char* name;
    // Stored as the event's Recurrences row; AddRecurring fills in EventId, so the tables leave it
    // unset.
    cRecurrence rec;
    // Both ends of the window are inclusive: a date on first or on last is expected in the result.
    DayNumber first;
    DayNumber last;
    // Compared as a whole vector, so order and duplicates count as well as the dates themselves.
    // An empty list means that the pattern must give nothing in the window.
    std::vector<DayNumber> expected;
};

// "First" to "Fourth" with "weekday" or "weekend day" name the n-th
// Monday-to-Friday (or Saturday-or-Sunday) day of the month, one date a
// month, here as in every walk.
std::vector<GoldenCase> goldenCases()
{
    // A Wednesday. Intervals are counted from the week or month that holds the start, so this
    // anchor decides which ones are active: its week begins on Sunday 29 December 2024, and ten
    // weeks later is 9 March 2025, active for "every 2 weeks", while 16 March is eleven weeks on
    // and is not.
    const DayNumber jan1 = d(2025, 1, 1);
    // Several rows show that a date before SDate is dropped without shifting the cadence. Every 2
    // months on the 5th and 20th from 10 March loses 5 March but keeps March, May and July as its
    // months. The first Sunday every 3 months from 10 January loses 5 January, and still counts
    // from January to give 6 April and 6 July. For plain days, 2 March plus steps of 3 reaches 11,
    // 14, 17 and 20 March, of which the window of 12 to 18 March keeps 14 and 17.
    return {
        // Days and weeks.
        {"every 3 days, a window from SDate + 10", everyNDays(d(2025, 3, 2), 3), d(2025, 3, 12), d(2025, 3, 18),
         {d(2025, 3, 14), d(2025, 3, 17)}},
        {"every weekday over a Sunday-to-Saturday week", everyWeekday(jan1), d(2025, 3, 9), d(2025, 3, 15),
         {d(2025, 3, 10), d(2025, 3, 11), d(2025, 3, 12), d(2025, 3, 13), d(2025, 3, 14)}},
        {"weekly every 2 weeks, an active week ten weeks on", weekly(jan1, 2, "MR"), d(2025, 3, 9), d(2025, 3, 15),
         {d(2025, 3, 10), d(2025, 3, 13)}},
        {"weekly every 2 weeks, an inactive week eleven weeks on", weekly(jan1, 2, "MR"), d(2025, 3, 16),
         d(2025, 3, 22), {}},
        {"weekly whatever its sub-style", [&] { cRecurrence r = weekly(jan1, 1, "M"); r.Pattern.RecSubStyle = 9; return r; }(),
         d(2025, 3, 9), d(2025, 3, 15), {d(2025, 3, 10)}},
        // Monthly on days.
        {"every 2 months on the 5th and 20th from 10 March", monthlyOnDays(d(2025, 3, 10), 2, "05, 20"),
         d(2025, 3, 1), d(2025, 7, 31),
         {d(2025, 3, 20), d(2025, 5, 5), d(2025, 5, 20), d(2025, 7, 5), d(2025, 7, 20)}},
        {"the 30th and the last day of a 30-day month, once", monthlyOnDays(jan1, 1, "30, Last Day"), d(2025, 6, 1),
         d(2025, 6, 30), {d(2025, 6, 30)}},
        {"every 2 months, a week across the end of an inactive month",
         monthlyOnDays(jan1, 2, "01, 02, 29, 30, 31"), d(2025, 6, 29), d(2025, 7, 5), {d(2025, 7, 1), d(2025, 7, 2)}},
        // Monthly on the n-th weekday.
        {"second Tuesday in the week of days 8 to 14", monthlyNth(jan1, 1, Second, Tue), d(2025, 3, 9),
         d(2025, 3, 15), {d(2025, 3, 11)}},
        {"second Tuesday, not in the week of days 2 to 8", monthlyNth(jan1, 1, Second, Tue), d(2025, 3, 2),
         d(2025, 3, 8), {}},
        {"first Sunday every 3 months from the 10th", monthlyNth(d(2025, 1, 10), 3, First, Sun), jan1,
         d(2025, 7, 31), {d(2025, 4, 6), d(2025, 7, 6)}},
        {"first Monday every 3 months from the 20th", monthlyNth(d(2025, 1, 20), 3, First, Mon), jan1,
         d(2025, 7, 31), {d(2025, 4, 7), d(2025, 7, 7)}},
        {"first Sunday from a start on one", monthlyNth(d(2025, 3, 2), 1, First, Sun), d(2025, 3, 2), d(2025, 3, 8),
         {d(2025, 3, 2)}},
        {"first weekday: one date in days 1 to 7", monthlyNth(jan1, 1, First, Weekday), d(2025, 6, 1), d(2025, 6, 7),
         {d(2025, 6, 2)}},
        {"first weekend day: one date in days 1 to 7", monthlyNth(jan1, 1, First, WeekendDay), d(2025, 6, 1),
         d(2025, 6, 7), {d(2025, 6, 1)}},
        {"first Wednesday every 2 months, the week after an active month", monthlyNth(jan1, 2, First, Wed),
         d(2025, 3, 30), d(2025, 4, 5), {}},
        {"last Friday of a month ending on Saturday the 31st", monthlyNth(jan1, 1, Last, Fri), d(2025, 5, 25),
         d(2025, 5, 31), {d(2025, 5, 30)}},
        {"last Saturday of that month", monthlyNth(jan1, 1, Last, Sat), d(2025, 5, 25), d(2025, 5, 31),
         {d(2025, 5, 31)}},
        {"last weekday of that month", monthlyNth(jan1, 1, Last, Weekday), d(2025, 5, 25), d(2025, 5, 31),
         {d(2025, 5, 30)}},
        {"last weekend day of that month", monthlyNth(jan1, 1, Last, WeekendDay), d(2025, 5, 25), d(2025, 5, 31),
         {d(2025, 5, 31)}},
        {"last weekday of a month ending on a Monday", monthlyNth(jan1, 1, Last, Weekday), d(2025, 3, 30),
         d(2025, 4, 5), {d(2025, 3, 31)}},
        {"last weekend day of a month ending on a Monday", monthlyNth(jan1, 1, Last, WeekendDay), d(2025, 3, 30),
         d(2025, 4, 5), {d(2025, 3, 30)}},
        {"last Friday every 2 months from January", monthlyNth(jan1, 2, Last, Fri), jan1, d(2025, 4, 30),
         {d(2025, 1, 31), d(2025, 3, 28)}},
        {"last Tuesday of a 31-day month whose 29th is a Tuesday", monthlyNth(jan1, 1, Last, Tue), d(2025, 7, 27),
         d(2025, 8, 2), {d(2025, 7, 29)}},
        // Yearly on a date.
        {"yearly from a start on the date", yearlyOnDate(d(2025, 3, 15), 3, 15), d(2025, 3, 9), d(2025, 3, 15),
         {d(2025, 3, 15)}},
        {"yearly from a start the day after the date", yearlyOnDate(d(2025, 3, 16), 3, 15), d(2025, 3, 1),
         d(2026, 3, 31), {d(2026, 3, 15)}},
        {"yearly, the date before the window's first day", yearlyOnDate(jan1, 3, 11), d(2025, 3, 12),
         d(2025, 3, 15), {}},
        // Yearly on the n-th weekday.
        {"second Tuesday of March, 2025's week", yearlyNth(d(2024, 1, 1), 3, Second, Tue), d(2025, 3, 9),
         d(2025, 3, 15), {d(2025, 3, 11)}},
        {"second Tuesday of March, 2026's week", yearlyNth(d(2024, 1, 1), 3, Second, Tue), d(2026, 3, 8),
         d(2026, 3, 14), {d(2026, 3, 10)}},
        {"second Tuesday of March from 12 March", yearlyNth(d(2025, 3, 12), 3, Second, Tue), d(2025, 3, 1),
         d(2026, 3, 31), {d(2026, 3, 10)}},
        {"first weekday of March", yearlyNth(jan1, 3, First, Weekday), jan1, d(2027, 3, 31),
         {d(2025, 3, 3), d(2026, 3, 2), d(2027, 3, 1)}},
        {"first weekday of March from Wednesday 5 March", yearlyNth(d(2025, 3, 5), 3, First, Weekday), jan1,
         d(2026, 3, 31), {d(2026, 3, 2)}},
        {"first weekend day of March", yearlyNth(jan1, 3, First, WeekendDay), jan1, d(2027, 3, 31),
         {d(2025, 3, 1), d(2026, 3, 1), d(2027, 3, 6)}},
        {"first weekend day of March from Monday 3 March", yearlyNth(d(2025, 3, 3), 3, First, WeekendDay), jan1,
         d(2026, 3, 31), {d(2026, 3, 1)}},
        {"first weekend day of September", yearlyNth(jan1, 9, First, WeekendDay), jan1, d(2026, 9, 30),
         {d(2025, 9, 6), d(2026, 9, 5)}},
        {"last Monday of March, from the 31st to the 30th", yearlyNth(jan1, 3, Last, Mon), jan1, d(2026, 3, 31),
         {d(2025, 3, 31), d(2026, 3, 30)}},
        {"last Thursday of February in and after a leap year", yearlyNth(d(2024, 1, 1), 2, Last, Thu),
         d(2024, 1, 1), d(2025, 2, 28), {d(2024, 2, 29), d(2025, 2, 27)}},
        {"last weekday of an August ending on a Sunday", yearlyNth(jan1, 8, Last, Weekday), d(2025, 8, 1),
         d(2025, 8, 31), {d(2025, 8, 29)}},
        {"last weekend day of an October ending on a Friday", yearlyNth(jan1, 10, Last, WeekendDay), d(2025, 10, 1),
         d(2025, 10, 31), {d(2025, 10, 26)}},
        {"last Friday of March from a start after that year's", yearlyNth(d(2025, 3, 29), 3, Last, Fri), jan1,
         d(2026, 3, 31), {d(2026, 3, 27)}},
        {"yearly on the n-th weekday whatever Every holds",
         [&] { cRecurrence r = yearlyNth(jan1, 3, Second, Tue); r.Pattern.Every = 0; return r; }(), d(2025, 3, 9),
         d(2025, 3, 15), {d(2025, 3, 11)}},
    };
}

// Patterns that can give no date, and the end rules, over the week of 9 to
// 15 March 2025, where a daily pattern from 1 January would give all seven.
std::vector<GoldenCase> guardAndEndCases()
{
    // Lies well before the window, so in rows that start here an empty result cannot be put down
    // to a start that is still to come.
    const DayNumber jan1 = d(2025, 1, 1);
    // The window is one Sunday-to-Saturday week. It contains 11 March, the second Tuesday, and the
    // 9th to 11th used by the monthly rows, so those patterns would give dates here if their
    // interval or codes were valid.
    const DayNumber sun = d(2025, 3, 9);
    const DayNumber sat = d(2025, 3, 15);
    // Builds the expected run of consecutive days, both ends included: from 9 to 11 March it gives
    // the 9th, 10th and 11th. With from after to it gives an empty list.
    const auto daily = [](DayNumber from, DayNumber to) {
        std::vector<DayNumber> days;
        for (DayNumber day = from; day <= to; ++day)
            days.push_back(day);
        return days;
    };
    // Leaves Every at its default of 1 and the start at 1 January, so the pair of style and
    // sub-style is what makes these rows come out empty.
    const auto withCodes = [&](short style, short sub) { return pattern(style, sub, jan1); };
    // The rows up to the yearly sub-style hold an interval, code or day that no walk accepts, and
    // the frame must give nothing rather than loop or fail. The rest cover the end rules. ADate
    // itself still counts as a date, so an end on 11 March leaves three days of the week. Rule 4
    // ignores ADate when the preset is 0, which is why an end in 2020 still gives all seven days,
    // but with preset 5 an end on 10 March cuts the week to two.
    return {
        {"every 0 days", everyNDays(jan1, 0), sun, sat, {}},
        {"every -1 days", everyNDays(jan1, -1), sun, sat, {}},
        {"every 0 weeks", weekly(jan1, 0, "SMTWRFA"), sun, sat, {}},
        {"every -1 weeks", weekly(jan1, -1, "SMTWRFA"), sun, sat, {}},
        {"every 0 months on days", monthlyOnDays(jan1, 0, "09, 10, 11"), sun, sat, {}},
        {"every -1 months on days", monthlyOnDays(jan1, -1, "09, 10, 11"), sun, sat, {}},
        {"every 0 months on the n-th weekday", monthlyNth(jan1, 0, Second, Tue), sun, sat, {}},
        {"every -1 months on the n-th weekday", monthlyNth(jan1, -1, Second, Tue), sun, sat, {}},
        {"week code 0", monthlyNth(jan1, 1, 0, Tue), sun, sat, {}},
        {"week code 6", monthlyNth(jan1, 1, 6, Tue), sun, sat, {}},
        {"day code 0", monthlyNth(jan1, 1, Second, 0), sun, sat, {}},
        {"day code 10", monthlyNth(jan1, 1, Second, 10), sun, sat, {}},
        {"yearly on day 0", yearlyOnDate(jan1, 3, 0), sun, sat, {}},
        {"style 5", withCodes(5, 1), sun, sat, {}},
        {"daily sub-style 3", withCodes(1, 3), sun, sat, {}},
        {"monthly sub-style 6", withCodes(3, 6), sun, sat, {}},
        {"yearly sub-style 5", withCodes(4, 5), sun, sat, {}},
        {"ADate on the horizon", endingOn(everyNDays(jan1, 1), 3, sat), sun, sat, daily(sun, sat)},
        {"ADate inside the window", endingOn(everyNDays(jan1, 1), 2, d(2025, 3, 11)), sun, sat,
         daily(sun, d(2025, 3, 11))},
        {"ADate before the window", endingOn(everyNDays(jan1, 1), 3, d(2025, 3, 8)), sun, sat, {}},
        {"ADate before SDate", endingOn(everyNDays(d(2025, 3, 10), 1), 3, d(2025, 3, 5)), sun, sat, {}},
        {"SDate after the window", everyNDays(d(2025, 3, 16), 1), sun, sat, {}},
        {"rule 4 with preset 0 runs past ADate", endingOn(everyNDays(jan1, 1), 4, d(2020, 1, 1), 0), sun, sat,
         daily(sun, sat)},
        {"rule 4 with a preset stops at ADate", endingOn(everyNDays(jan1, 1), 4, d(2025, 3, 10), 5), sun, sat,
         daily(sun, d(2025, 3, 10))},
        {"an unknown end rule stops at ADate", endingOn(everyNDays(jan1, 1), 1, d(2025, 3, 9)), sun, sat, {sun}},
    };
}

// Adds the table runner to the shared fixture; the tests that build their own events use the same
// class without it.
class PredictionFrameTest : public PredictionRoutine {
protected:
    // Stores all rows before predicting anything, so each run walks the whole table's events and
    // the row under test has to come out right among the others. The other events' dates are
    // ignored, since their expected lists belong to different windows.
    void expectGolden(const std::vector<GoldenCase>& cases)
    {
        // Runs parallel to cases: ids[i] is the event stored for cases[i].
        std::vector<int> ids;
        {
            // One write of the whole set.
            db::Database held = db::Database::open(file);
            // The count of ids so far is the index of the row being added, so rows alternate
            // between the styles: row 0 is an appointment, row 1 a task. Predict asks for both
            // styles by default, so both are found.
            for (const auto& c : cases)
                ids.push_back(AddRecurring(ids.size() % 2 ? ItemTypeCode::Task : ItemTypeCode::Appointment, c.rec));
        }
        for (size_t i = 0; i < cases.size(); ++i) {
            // Scoped to one pass of the loop, so the name is attached to failures of this row and
            // dropped before the next.
            SCOPED_TRACE(cases[i].name);
            // Not const, because the lookup below uses operator[]. An event that gave no date has
            // no entry in the map; operator[] then supplies an empty vector, which equals the
            // empty expected list of such a row.
            Predicted predicted = Predict(cases[i].first, cases[i].last);
            EXPECT_EQ(predicted[ids[i]], cases[i].expected);
        }
    }
};

TEST_F(PredictionFrameTest, GivesTheWorkedExamplesDates) { expectGolden(goldenCases()); }

TEST_F(PredictionFrameTest, GuardsAndEndRules) { expectGolden(guardAndEndCases()); }

// One appointment, daily from 1 March, with a row of every kind that holds
// a date back, and a task with its pending next occurrence.
class Suppression : public PredictionRoutine {
protected:
    // The inherited set-up runs first, as the lines after it open and fill the routine's file. The
    // held connection stays open until the end of the method, across all the rows added.
    void SetUp() override
    {
        PredictionRoutine::SetUp();
        db::Database held = db::Database::open(file);
        app = AddRecurring(ItemTypeCode::Appointment, everyNDays(d(2025, 3, 1), 1));
        // The first argument of exceptionOn and moved is the pattern date the row stands for, the
        // second the date it now has. The pattern dates t+1, t+2, t+3, t+5 and t+6 are thus taken,
        // while t+4, t+9 and t+20 appear as new dates alone.
        AddRows(app, {tombstone(t(1)), completed(t(2)), exceptionOn(t(3), t(9)), exceptionOn(t(5), t(4)),
                      moved(t(6), t(20))});
        // Same pattern as the appointment but with different rows, so a row that held back dates
        // of the wrong event would show in one of the two results.
        task = AddRecurring(ItemTypeCode::Task, everyNDays(d(2025, 3, 1), 1));
        AddRows(task, {pending(t(2))}, ItemTypeCode::Task);
        // Added without AddRecurring, so there is no Recurrences row. Its stored occurrence at t+3
        // lies inside the predicted window and must not make the event appear.
        withoutRow = AddEvent(ItemTypeCode::Appointment);
        AddRows(withoutRow, {active(t(3))});
    }

    // Days counted from the routine's today, Wednesday 12 March: t(1) is 13 March and t(-3) is 9
    // March.
    static DayNumber t(int days) { return kToday + days; }
    // Turns offsets from today into the list of dates the sink should have received, in the order
    // given; days({4, 7}) is 16 and 19 March.
    static std::vector<DayNumber> days(std::initializer_list<int> offsets)
    {
        std::vector<DayNumber> out;
        for (const int o : offsets)
            out.push_back(t(o));
        return out;
    }

    // The ids are 0 until SetUp has stored the events.
    int app = 0;
    int task = 0;
    int withoutRow = 0;
};

// Unhindered, both daily patterns would give all nine days from t+1 to t+9, so whatever is absent
// from a result was held back by a stored row of that event.
TEST_F(Suppression, StoredRowsHoldBackTheirOwnPatternDatesOnly)
{
    const Predicted predicted = Predict(t(1), t(9));
    // The exception moved onto t+4 holds t+5, not t+4; the one moved to t+9
    // holds t+3, and its new date is still predicted.
    EXPECT_EQ(predicted.at(app), days({4, 7, 8, 9}));
    // The single pending row takes out t+2. The appointment's rows on t+1, t+3, t+5 and t+6 leave
    // the task's dates alone.
    EXPECT_EQ(predicted.at(task), days({1, 3, 4, 5, 6, 7, 8, 9}));
    // A recurring event without a Recurrences row has no pattern.
    EXPECT_EQ(predicted.count(withoutRow), 0u);
}

// The frame's suppression and the check on a single occurrence must follow one rule. The test asks
// both about 29 dates for two events, without stating which answer is right; the test above pins
// the dates themselves.
TEST_F(Suppression, TheBatchedReadAnswersAsTheOneDateCheckDoes)
{
    db::Database routine = db::Database::open(file);
    // Read over exactly the range that is probed below. It reaches back before today and on past
    // t+20, so pattern dates and moved-to dates are both covered.
    const StoredOccurrenceDates stored =
        StoredOccurrenceDates::Read(routine, {ItemTypeCode::Task, ItemTypeCode::Appointment}, t(-3), t(25));
    for (const int eventId : {app, task}) {
        for (DayNumber date = t(-3); date <= t(25); ++date) {
            // Built afresh for each date, so nothing that one check leaves in the object can
            // affect the next.
            cOccurrence probe;
            probe.SetDefaults();
            probe.FileName = file;
            probe.EventId = eventId;
            probe.ADate = date;
            SCOPED_TRACE(testing::Message() << "event " << eventId << " day t" << date - kToday);
            EXPECT_EQ(stored.Holds(eventId, date), probe.OccAlreadyExists(false));
        }
    }
    // Agreement must not come from a check that failed, reported it and returned a default answer.
    EXPECT_EQ(messages.count(), 0);
}

// Without the stored rows the frame cannot tell which dates are taken, so it must hand out none
// instead of predicting dates that may already have an occurrence.
TEST_F(Suppression, AFailedReadOfTheStoredRowsEmitsNothing)
{
    {
        db::Database routine = db::Database::open(file);
        // Makes the read of the occurrences fail while the events and their patterns stay
        // readable. The enclosing block closes the connection before the frame runs.
        routine.execute(QStringLiteral("ALTER TABLE Occurrences RENAME TO Gone"));
    }
    // Starts as true so that the check for false below proves that the run reported its failure.
    bool ran = true;
    EXPECT_TRUE(Predict(t(1), t(9), {}, {ItemTypeCode::Appointment}, &ran).empty());
    EXPECT_FALSE(ran);
    EXPECT_EQ(messages.count(), 1);
    // The failure is reported once, under the trace label that Predict gives the run, so the
    // report leads back to the calling view.
    EXPECT_EQ(Reports(QStringLiteral("frmCalendar - PredictWeekViewTaskRecurrences")), 1);
}

// Dates go to the sink as the walk proceeds and are not taken back, so a caller can be left with
// part of the result and must look at the return value to know it.
TEST_F(PredictionFrameTest, ARowThatCannotBeReadEndsTheRunAndKeepsWhatWasHanded)
{
    const DayNumber jan1 = d(2025, 1, 1);
    // Three identical patterns, told apart by their place in the walk alone. The expectations rely
    // on the events being visited in the order they were added.
    const int before = AddRecurring(ItemTypeCode::Appointment, everyNDays(jan1, 1));
    const int broken = AddRecurring(ItemTypeCode::Appointment, everyNDays(jan1, 1));
    const int after = AddRecurring(ItemTypeCode::Appointment, everyNDays(jan1, 1));
    {
        db::Database routine = db::Database::open(file);
        // Puts text in a column that is read as a number, which breaks this one event's row and
        // leaves its neighbours as they were.
        routine.execute(QStringLiteral("UPDATE Events SET PriorityId = 'high' WHERE Id = ?"), {broken});
    }
    bool ran = true;
    const Predicted predicted = Predict(d(2025, 3, 9), d(2025, 3, 10), {}, {ItemTypeCode::Appointment}, &ran);
    EXPECT_FALSE(ran);
    // The event ahead of the broken row keeps both days of the window.
    EXPECT_EQ(predicted.at(before), (std::vector<DayNumber>{d(2025, 3, 9), d(2025, 3, 10)}));
    EXPECT_EQ(predicted.count(broken), 0u);
    // The run ends at the broken row instead of skipping it, so a perfectly readable event behind
    // it gives nothing.
    EXPECT_EQ(predicted.count(after), 0u);
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(Reports(QStringLiteral("frmCalendar - PredictWeekViewTaskRecurrences")), 1);
}

// All five events have the same daily pattern, so a missing id can only come from the selection on
// the event row.
TEST_F(PredictionFrameTest, SelectsTheActiveUnarchivedRecurringEventsOfTheStyles)
{
    const DayNumber jan1 = d(2025, 1, 1);
    const int app = AddRecurring(ItemTypeCode::Appointment, everyNDays(jan1, 1));
    const int task = AddRecurring(ItemTypeCode::Task, everyNDays(jan1, 1));
    const int archived = AddRecurring(ItemTypeCode::Appointment, everyNDays(jan1, 1));
    const int completed = AddRecurring(ItemTypeCode::Appointment, everyNDays(jan1, 1));
    const int notRecurring = AddRecurring(ItemTypeCode::Appointment, everyNDays(jan1, 1));
    {
        db::Database routine = db::Database::open(file);
        // Each of the three updates changes one column of one event, so every condition of the
        // selection is tested by itself.
        routine.execute(QStringLiteral("UPDATE Events SET IsArchived = -1 WHERE Id = ?"), {archived});
        routine.execute(QStringLiteral("UPDATE Events SET Status = 3 WHERE Id = ?"), {completed});
        routine.execute(QStringLiteral("UPDATE Events SET IsRecurrence = 0 WHERE Id = ?"), {notRecurring});
    }
    const DayNumber day = d(2025, 3, 13);
    // The ids come out ascending because Predicted is an ordered map; the comparison with app
    // before task relies on app having been stored first.
    const auto keys = [](const Predicted& p) {
        std::vector<int> ids;
        for (const auto& [id, dates] : p)
            ids.push_back(id);
        return ids;
    };
    EXPECT_EQ(keys(Predict(day, day, {}, {ItemTypeCode::Appointment})), std::vector<int>{app});
    EXPECT_EQ(keys(Predict(day, day, {}, {ItemTypeCode::Task})), std::vector<int>{task});
    EXPECT_EQ(keys(Predict(day, day)), (std::vector<int>{app, task}));
    // A window whose last day comes before its first is an empty result, not an error.
    EXPECT_TRUE(Predict(day, day - 1).empty());
}

// Box off and on, over objectives shown, hidden and missing, the routine's
// own items with the preference on and off, and ids 0, negative and past
// the routine's, for the views and for the busy days.
TEST_F(PredictionFrameTest, TheCalendarFilter)
{
    // Both objectives have to be built before the local enum Objective is declared, since that
    // name then hides the fixture's function of the same name.
    const int shown = RoutineBuilder::AddObjective(file, Objective(true));
    const int hidden = RoutineBuilder::AddObjective(file, Objective(false));
    // Far enough past the last stored objective that no row has this id.
    const int missing = hidden + 100;
    enum Objective { Shown, Hidden, Missing, Routine, Zero, Negative, PastRoutine };
    const std::vector<std::pair<Objective, int>> objectives = {
        {Shown, shown}, {Hidden, hidden}, {Missing, missing}, {Routine, RoutineObjId},
        {Zero, 0},      {Negative, -1},   {PastRoutine, RoutineObjId + 1}};
    for (const bool ticked : {false, true}) {
        for (const bool busyDays : {false, true}) {
            for (const bool routineColumn : {false, true}) {
                CalendarFilter filter = busyDays ? CalendarFilter::ForBusyDays(ticked) : CalendarFilter::ForViews(ticked);
                // Set for the busy days too, although they take no notice of it; the expected
                // value below shows that a ticked busy-days filter leaves the routine out either
                // way.
                filter.ShowRoutineColumn = routineColumn;
                for (const auto& [objective, id] : objectives) {
                    // With the box off everything is shown, odd ids included. With it ticked, a
                    // shown objective passes, and so does one whose row is missing; the routine's
                    // own items pass in the views when their column is on. What remains false is
                    // the hidden objective, 0, -1 and the id after the routine's.
                    bool expected = !ticked;
                    if (ticked && (objective == Shown || objective == Missing))
                        expected = true;
                    if (ticked && objective == Routine)
                        expected = !busyDays && routineColumn;
                    SCOPED_TRACE(testing::Message() << "ticked " << ticked << " busy days " << busyDays
                                                    << " routine column " << routineColumn << " objective " << id);
                    EXPECT_EQ(filter.ShowsObjective(id, file), expected);
                }
            }
        }
    }
}

// Tests the step before the filter: the frame has to find the objective an event belongs to,
// through parent events if need be, and pass that id on.
TEST_F(PredictionFrameTest, TheFrameFiltersByTheObjectiveAboveTheEvent)
{
    const DayNumber jan1 = d(2025, 1, 1);
    const int shown = RoutineBuilder::AddObjective(file, Objective(true));
    const int hidden = RoutineBuilder::AddObjective(file, Objective(false));
    const int underShown = AddRecurring(ItemTypeCode::Task, everyNDays(jan1, 1), shown, ItemTypeCode::Objective);
    const int underHidden = AddRecurring(ItemTypeCode::Task, everyNDays(jan1, 1), hidden, ItemTypeCode::Objective);
    // Its direct parent is a task, and the hidden objective is one level further up. A filter that
    // looked at the immediate parent alone would miss that this event is hidden.
    const int underTask = AddRecurring(ItemTypeCode::Task, everyNDays(jan1, 1), underHidden, ItemTypeCode::Task);
    // Has no parent, so it counts as the routine's own item and follows the column preference.
    const int routineItem = AddRecurring(ItemTypeCode::Task, everyNDays(jan1, 1));
    const DayNumber day = d(2025, 3, 13);
    // Reduces a one-day run to the set of events that appeared. The patterns are daily, so an
    // event that is absent was filtered out and did not merely lack a date that day.
    const auto shownIds = [&](const CalendarFilter& filter) {
        std::set<int> ids;
        for (const auto& [id, dates] : Predict(day, day, filter))
            ids.insert(id);
        return ids;
    };
    CalendarFilter views = CalendarFilter::ForViews(true);
    views.ShowRoutineColumn = true;
    EXPECT_EQ(shownIds(views), (std::set<int>{underShown, routineItem}));
    views.ShowRoutineColumn = false;
    EXPECT_EQ(shownIds(views), (std::set<int>{underShown}));
    EXPECT_EQ(shownIds(CalendarFilter::ForBusyDays(true)), (std::set<int>{underShown}));
    // With the box off, all four events come back, which also proves that the earlier absences
    // were due to the filter.
    EXPECT_EQ(shownIds(CalendarFilter::ForViews(false)), (std::set<int>{underShown, underHidden, underTask, routineItem}));
}

// A few hundred recurrences of every kind, some of their dates held back by
// stored rows: a month predicted day by day, week by week and as a whole
// gives the same dates.
TEST_F(PredictionFrameTest, TheDayWeekAndMonthViewsAgree)
{
    // A fixed seed gives the same sequence of numbers on every run, so a disagreement can be
    // reproduced with the same library.
    std::mt19937 random(47);
    // Both bounds are included. Each call advances the shared generator, so adding or removing a
    // call changes all the patterns generated after it.
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // June 2025 begins on a Sunday and ends on a Monday, so its last calendar week runs on into
    // July.
    const DayNumber monthFirst = d(2025, 6, 1);
    const DayNumber monthLast = d(2025, 6, 30);
    {
        // One write of the whole set.
        db::Database held = db::Database::open(file);
        for (int i = 0; i < 300; ++i) {
            // Starts range from 1 January 2020 to 23 June 2025, so some patterns begin in the
            // middle of the month under test.
            const DayNumber start = d(2020, 1, 1) + pick(0, 2000);
            cRecurrence r;
            // Cycles through the seven kinds, giving each 42 or 43 of the 300 events. The yearly
            // kinds are fixed to June, as in another month they would add nothing to compare.
            switch (i % 7) {
            case 0: r = everyNDays(start, short(pick(1, 12))); break;
            case 1: r = everyWeekday(start); break;
            case 2: r = weekly(start, short(pick(1, 4)), pick(0, 1) ? "MWF" : "SA"); break;
            case 3: r = monthlyOnDays(start, short(pick(1, 3)), pick(0, 1) ? "01, 15, Last Day" : "07, 30"); break;
            case 4: r = monthlyNth(start, short(pick(1, 3)), short(pick(1, 5)), short(pick(1, 9))); break;
            case 5: r = yearlyOnDate(start, 6, short(pick(1, 30))); break;
            default: r = yearlyNth(start, 6, short(pick(1, 5)), short(pick(1, 9))); break;
            }
            // About one in five gets an end date between 22 May and 11 July, which puts ends
            // before, inside and after the month. An end may also precede the start, and the
            // pattern then gives no date.
            if (pick(0, 4) == 0)
                r = endingOn(r, 3, monthFirst + pick(-10, 40));
            // Seven kinds against two alternating styles means that every kind occurs both as a
            // task and as an appointment.
            const int id = AddRecurring(i % 2 ? ItemTypeCode::Task : ItemTypeCode::Appointment, r);
            // About a quarter get a deleted occurrence on a random day of June. It matters when
            // that day is one of the pattern's dates; otherwise it must change nothing.
            if (pick(0, 3) == 0)
                AddRow(id, tombstone(monthFirst + pick(0, 29)));
        }
    }
    using Date = std::pair<int, DayNumber>;
    // Flattens a run into pairs of event id and date, and drops dates outside June. The week of 29
    // June also predicts 1 to 5 July, which the month run never covers.
    const auto collect = [&](DayNumber first, DayNumber last, std::vector<Date>& into) {
        for (const auto& [id, dates] : Predict(first, last)) {
            for (const DayNumber date : dates) {
                if (date >= monthFirst && date <= monthLast)
                    into.emplace_back(id, date);
            }
        }
    };
    std::vector<Date> byDay, byWeek, byMonth;
    // Thirty runs with a window of one day, so the walk has to find its place in the pattern anew
    // for each date.
    for (DayNumber day = monthFirst; day <= monthLast; ++day)
        collect(day, day, byDay);
    // Five runs, beginning on 1, 8, 15, 22 and 29 June.
    for (DayNumber sunday = PredictionWindows::SundayOnOrBefore(monthFirst); sunday <= monthLast; sunday += 7)
        collect(sunday, sunday + 6, byWeek);
    collect(monthFirst, monthLast, byMonth);
    // The day and week lists are grouped by window first, so they need sorting by id and date. The
    // month list is compared as collected: the map gives ascending ids, and the test thereby also
    // requires the frame to hand out each event's dates in ascending order.
    std::sort(byDay.begin(), byDay.end());
    std::sort(byWeek.begin(), byWeek.end());
    // Keeps the two comparisons from passing on empty or nearly empty lists.
    EXPECT_GT(byMonth.size(), 300u);
    EXPECT_EQ(byDay, byMonth);
    EXPECT_EQ(byWeek, byMonth);
}

} // namespace
