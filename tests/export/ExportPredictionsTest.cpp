// The export manager's predicted rows: the worked examples of the pattern
// walk through the day and week runs, what the filter and the event's state
// let through, the cells of a row and its export state, the runs' windows
// and gates around today, and a failure in the middle of a run.

#include "engine/PredictionFixture.h"

#include "engine/PredictedEvent.h"
#include "export/ExportManager.h"
#include "export/ExportPredictions.h"
#include "export/ExportedPredictions.h"
#include "routine/cRoutine.h"
#include "testsupport/StatementLog.h"

#include <set>

namespace {

using namespace predictiontest;

using ExportRows = std::vector<ExportPredictedRow>;
using Run = ExportRows (*)(DayNumber, bool);

// Pairs a run with the style of event it lists, so a loop over kRuns can pick the appointment or
// the task stored for a case.
struct NamedRun {
    // Serves twice: as the trace text of a failing check, and as the text the failure test expects
    // in the run's error report. Rewording a label therefore breaks that test unless the run's own
    // report changes with it.
    const char* label;
    short style;
    // Takes the listed day and whether the filter is on. The pointer is also compared to tell week
    // runs from day runs.
    Run run;
};

// The day run comes first for appointments and for tasks, then the two week runs. A run added here
// is taken up by every loop over the table, but a further week run also has to join the isWeek
// test of the worked examples.
const NamedRun kRuns[] = {
    {"frmExporter - PredictDayAppointmentRecurrences", ItemTypeCode::Appointment,
     &ExportPredictions::PredictDayAppointmentRecurrences},
    {"cEvent - Load", ItemTypeCode::Task, &ExportPredictions::PredictDayTaskRecurrences},
    {"frmExporter - PredictWeekAppointmentRecurrences", ItemTypeCode::Appointment,
     &ExportPredictions::PredictWeekAppointmentRecurrences},
    {"frmExporter - PredictWeekTaskRecurrences", ItemTypeCode::Task,
     &ExportPredictions::PredictWeekTaskRecurrences},
};

// The dates of the event's rows, in the order given.
std::vector<DayNumber> DatesOf(const ExportRows& rows, int eventId)
{
    // Many events share one database file in these tests, so a run returns rows of other cases
    // too. Keeping only the one event's dates lets each case be judged alone; an event without
    // rows gives an empty vector.
    std::vector<DayNumber> dates;
    for (const ExportPredictedRow& row : rows) {
        // The whole key is compared, so event 12 does not pick up the rows of event 123.
        if (row.Key == QStringLiteral("R%1").arg(eventId))
            dates.push_back(row.Date);
    }
    return dates;
}

// The first day of the week that holds the day; a Sunday gives itself. Day 39448 is a Tuesday, two
// past Sunday, so the result is 39446.
DayNumber SundayOf(DayNumber day)
{
    return day - (Days::Weekday(day) - Days::Sunday);
}

// The n-th day of the kind in the month (a weekday number, Weekday for
// Monday to Friday, WeekendDay for Saturday or Sunday): the rule every walk
// keeps for "First" to "Fourth".
DayNumber NthOfMonth(int year, int month, int n, short dayCode)
{
    // The loop stops at the first day of another month, so the month's length and leap years need
    // no table.
    for (DayNumber day = d(year, month, 1); Days::Month(day) == month; ++day) {
        // Weekday and WeekendDay are kinds of day and have to be tested before the comparison with
        // a single weekday's number.
        const bool fits = dayCode == Weekday      ? !Days::IsWeekend(day)
                        : dayCode == WeekendDay ? Days::IsWeekend(day)
                                                : Days::Weekday(day) == dayCode;
        // The count drops only on days that fit, because the right side of && is skipped
        // otherwise. March 2025 begins on a Saturday: the 1st and 2nd do not fit Weekday, and
        // Monday the 3rd brings n from 1 to 0 and is returned.
        if (fits && --n == 0)
            return day;
    }
    // Reached when the month has fewer than n such days. The test of the worked examples asserts
    // that no listed date is 0, so a wrong table entry shows up there.
    return 0;
}

// Sets the routine's export settings for each test and puts them back afterwards, since
// cRoutine::instance() is shared by every test in the program.
class ExportPredictionsTest : public PredictionRoutine {
protected:
    void SetUp() override
    {
        PredictionRoutine::SetUp();
        // Links count as exported only when stored for this target, so tests that add links for
        // another one set ExportOptions themselves.
        cRoutine::instance().ExportOptions = 2;
        cRoutine::instance().CalendarShowRoutineCol = true;
    }
    void TearDown() override
    {
        // Put back before the base class tears down, so that a test which changed the target or
        // the column leaves nothing behind for the next one.
        cRoutine::instance().ExportOptions = 0;
        cRoutine::instance().CalendarShowRoutineCol = true;
        PredictionRoutine::TearDown();
    }

    // Today decides what the runs list: the day runs give nothing for today or earlier, and the
    // week runs are gated by it as well.
    void SetToday(DayNumber day) { ProgramState::current().TodayDate = day; }

    // Changes one column of a stored event, for states that the building helpers are not asked for
    // here.
    void SetEvent(int id, const QString& column, const QVariant& value)
    {
        db::Database db = db::Database::open(file);
        // A column name cannot be bound as a parameter in SQL, so it goes into the statement's
        // text; the value and the id are bound.
        db.execute(QStringLiteral("UPDATE Events SET %1 = ? WHERE Id = ?").arg(column), {value, id});
    }
};

// One event's pattern: the dates that give a row and named dates that give
// none. Each is listed as a day, and each of their weeks as a week; a week
// must give exactly the row dates it holds.
struct WorkedExample {
    const char* name;
    cRecurrence rec;
    // Needs to be complete for every week that a date of either list falls in, because the
    // expected week is worked out from this list alone. For every 3 days from 4 April 2025, the
    // week of 6 to 12 April holds both the 7th and the 10th, so both are named.
    std::vector<DayNumber> rows;
    // Dates near the pattern that it must skip. Their weeks are checked too, and may still hold
    // dates from rows.
    std::vector<DayNumber> none;
};

// Builds the table afresh on each call. The first date given to a pattern is its start, and
// nothing before it may give a row, even when the rule fits: the 10 March example starting on 20
// March 2025 has its first row in 2026.
std::vector<WorkedExample> workedExamples()
{
    // A start on 1 January leaves the whole first month open, so these examples test the rule
    // itself and not the cut at the start.
    const DayNumber jan1 = d(2025, 1, 1);
    const DayNumber jan2026 = d(2026, 1, 1);
    const DayNumber jan2027 = d(2027, 1, 1);
    // Works out the expected date by counting days, independently of the walk under test. Examples
    // with plain dates instead pin the result by hand.
    const auto ruleOf = [](int year, int month, int n, short code) { return NthOfMonth(year, month, n, code); };
    // Steps count from the start's week or month, even if its own day was missed. Weekly every 2
    // on Monday and Thursday from Wednesday 2 April 2025 gives Thursday the 3rd, skips the 7th and
    // 10th, and resumes on the 14th and 17th. First Monday every 2 months from 10 January 2025
    // misses 6 January, yet goes on to 3 March and not to February.
    return {
        // Days and weeks.
        {"every 3 days from the 1st: the 4th, not the 5th", everyNDays(d(2025, 4, 1), 3),
         {d(2025, 4, 1), d(2025, 4, 4)}, {d(2025, 3, 31), d(2025, 4, 5)}},
        {"every 3 days from the Friday before the week", everyNDays(d(2025, 4, 4), 3), {d(2025, 4, 7), d(2025, 4, 10)},
         {d(2025, 4, 6), d(2025, 4, 12)}},
        {"every weekday from the Wednesday of the week", everyWeekday(d(2025, 4, 9)),
         {d(2025, 4, 9), d(2025, 4, 10), d(2025, 4, 11)}, {d(2025, 4, 7), d(2025, 4, 8), d(2025, 4, 12)}},
        {"every weekday whatever Every holds",
         [&] { cRecurrence r = everyWeekday(d(2025, 4, 9)); r.Pattern.Every = -3; return r; }(),
         {d(2025, 4, 9), d(2025, 4, 10), d(2025, 4, 11)}, {}},
        {"weekly every 2 on Monday and Thursday from a Wednesday", weekly(d(2025, 4, 2), 2, "MR"),
         {d(2025, 4, 3), d(2025, 4, 14), d(2025, 4, 17)}, {d(2025, 3, 31), d(2025, 4, 7), d(2025, 4, 10)}},
        {"weekly every 2 from a Saturday", weekly(d(2025, 4, 5), 2, "A"), {d(2025, 4, 5), d(2025, 4, 19)},
         {d(2025, 4, 12)}},
        {"weekly with no day", weekly(jan1, 1, ""), {}, {d(2025, 4, 7)}},
        {"end rule 4 with preset 0, five years on", endingOn(everyNDays(d(2020, 1, 1), 7), 4, d(2020, 2, 1), 0),
         {d(2030, 1, 2)}, {d(2030, 1, 1)}},
        {"end rule 3 on the Tuesday of the week", endingOn(everyNDays(jan1, 1), 3, d(2025, 4, 8)),
         {d(2025, 4, 6), d(2025, 4, 7), d(2025, 4, 8)}, {d(2025, 4, 9)}},
        {"end rule 0 as end rule 3", endingOn(everyNDays(jan1, 1), 0, d(2025, 4, 6)), {d(2025, 4, 6)},
         {d(2025, 4, 7)}},
        // Monthly on days.
        {"the 31st in March, nothing in April", monthlyOnDays(jan1, 1, "31"), {d(2025, 3, 31)},
         {d(2025, 4, 30), d(2025, 5, 1)}},
        {"the 30th: nothing in February", monthlyOnDays(jan1, 1, "30"), {}, {d(2025, 2, 28), d(2025, 3, 1)}},
        {"the 29th of February in a leap year only", monthlyOnDays(jan2027, 1, "29"), {d(2028, 2, 29)},
         {d(2027, 2, 28), d(2027, 3, 1)}},
        {"the last day of each month", monthlyOnDays(jan2027, 1, "Last Day"),
         {d(2027, 2, 28), d(2028, 2, 29), d(2028, 4, 30), d(2028, 5, 31)}, {d(2028, 5, 30)}},
        {"the 31st and the last day: one row", monthlyOnDays(jan1, 1, "31, Last Day"), {d(2025, 5, 31)}, {}},
        {"every 2 months from 31 January on the 15th", monthlyOnDays(d(2025, 1, 31), 2, "15"),
         {d(2025, 3, 15), d(2025, 5, 15)}, {d(2025, 1, 15), d(2025, 2, 15), d(2025, 4, 15)}},
        {"every 3 months from the 20th on the 5th", monthlyOnDays(d(2025, 1, 20), 3, "05"), {d(2025, 4, 5)},
         {d(2025, 1, 5), d(2025, 2, 5)}},
        {"every 2 months from 15 January: none in February", monthlyOnDays(d(2025, 1, 15), 2, "01, 15, 28"),
         {d(2025, 1, 15), d(2025, 1, 28), d(2025, 3, 1)}, {d(2025, 2, 1), d(2025, 2, 15), d(2025, 2, 28)}},
        {"the 11th and 21st, not the 1st or 2nd", monthlyOnDays(jan1, 1, "11, 21"), {d(2025, 4, 11), d(2025, 4, 21)},
         {d(2025, 4, 1), d(2025, 4, 2)}},
        {"a last-day label of another language", monthlyOnDays(jan1, 1, "15, Dernier jour"), {d(2025, 4, 15)},
         {d(2025, 4, 30)}},
        // Monthly on the n-th weekday.
        {"first Monday every 2 months from 10 January", monthlyNth(d(2025, 1, 10), 2, First, Mon),
         {d(2025, 3, 3), d(2025, 5, 5), d(2025, 7, 7), d(2025, 9, 1)}, {d(2025, 1, 6), d(2025, 2, 3)}},
        {"first weekday of a March that begins on a Saturday", monthlyNth(jan1, 1, First, Weekday),
         {ruleOf(2025, 3, 1, Weekday)}, {d(2025, 3, 4), d(2025, 3, 5), d(2025, 3, 6), d(2025, 3, 7)}},
        {"first weekend day of that March", monthlyNth(jan1, 1, First, WeekendDay), {ruleOf(2025, 3, 1, WeekendDay)},
         {d(2025, 3, 2)}},
        {"first weekday from Saturday 10 January", monthlyNth(d(2026, 1, 10), 1, First, Weekday),
         {ruleOf(2026, 2, 1, Weekday)}, {d(2026, 1, 5), d(2026, 2, 3), d(2026, 2, 6)}},
        {"first weekend day from Saturday 10 January", monthlyNth(d(2026, 1, 10), 1, First, WeekendDay),
         {ruleOf(2026, 2, 1, WeekendDay)}, {d(2026, 1, 3), d(2026, 2, 7)}},
        {"first Tuesday every 2 months from 15 January", monthlyNth(d(2026, 1, 15), 2, First, Tue), {d(2026, 3, 3)},
         {d(2026, 2, 3)}},
        {"first weekday, a week across the month's end", monthlyNth(jan2026, 1, First, Weekday),
         {ruleOf(2026, 4, 1, Weekday)}, {d(2026, 3, 30), d(2026, 4, 2), d(2026, 4, 3)}},
        {"second Tuesday from 1 January", monthlyNth(jan1, 1, Second, Tue),
         {d(2025, 1, 14), d(2025, 2, 11), d(2025, 4, 8), d(2025, 5, 13)}, {}},
        {"second weekday from 1 January", monthlyNth(jan1, 1, Second, Weekday),
         {ruleOf(2025, 1, 2, Weekday), ruleOf(2025, 2, 2, Weekday)}, {d(2025, 1, 9)}},
        {"second weekday from Friday 10 January", monthlyNth(d(2025, 1, 10), 1, Second, Weekday),
         {ruleOf(2025, 2, 2, Weekday)}, {d(2025, 1, 13)}},
        {"second weekend day from 1 January", monthlyNth(jan1, 1, Second, WeekendDay),
         {ruleOf(2025, 1, 2, WeekendDay), ruleOf(2025, 2, 2, WeekendDay)}, {d(2025, 1, 12)}},
        {"second weekday every 3 months from 20 January", monthlyNth(d(2025, 1, 20), 3, Second, Weekday),
         {ruleOf(2025, 4, 2, Weekday)}, {d(2025, 4, 9)}},
        {"third weekend day from 1 January", monthlyNth(jan1, 1, Third, WeekendDay),
         {ruleOf(2025, 1, 3, WeekendDay), ruleOf(2025, 2, 3, WeekendDay)}, {d(2025, 2, 15)}},
        {"fourth weekday from 25 January", monthlyNth(d(2026, 1, 25), 1, Fourth, Weekday),
         {ruleOf(2026, 2, 4, Weekday)}, {d(2026, 1, 27), d(2026, 2, 23)}},
        {"fourth weekend day every 2 months", monthlyNth(jan2026, 2, Fourth, WeekendDay),
         {ruleOf(2026, 1, 4, WeekendDay), ruleOf(2026, 3, 4, WeekendDay)}, {d(2026, 2, 28), d(2026, 3, 28)}},
        {"fourth and last Monday of February 2026 are one day", monthlyNth(jan2026, 1, Fourth, Mon),
         {d(2026, 2, 23)}, {}},
        {"last Monday of February 2026", monthlyNth(jan2026, 1, Last, Mon), {d(2026, 2, 23)}, {}},
        {"fourth Friday of July 2026", monthlyNth(jan2026, 1, Fourth, Fri), {d(2026, 7, 24)}, {d(2026, 7, 31)}},
        {"last Friday of July and of February 2026", monthlyNth(jan2026, 1, Last, Fri),
         {d(2026, 2, 27), d(2026, 7, 31)}, {d(2026, 7, 24)}},
        {"last Friday of January 2025", monthlyNth(jan1, 1, Last, Fri), {d(2025, 1, 31)}, {d(2025, 1, 24)}},
        {"last weekend day of May and August 2025", monthlyNth(jan1, 1, Last, WeekendDay),
         {d(2025, 5, 31), d(2025, 8, 31)}, {d(2025, 5, 25), d(2025, 8, 30)}},
        {"last weekend day in 2026", monthlyNth(jan2026, 1, Last, WeekendDay),
         {d(2026, 1, 31), d(2026, 5, 31), d(2026, 8, 30)}, {d(2026, 5, 30)}},
        {"last weekday in 2026", monthlyNth(jan2026, 1, Last, Weekday),
         {d(2026, 1, 30), d(2026, 5, 29), d(2026, 8, 31)}, {d(2026, 1, 31)}},
        {"last Sunday every 2 months", monthlyNth(jan2026, 2, Last, Sun),
         {d(2026, 1, 25), d(2026, 3, 29), d(2026, 5, 31), d(2026, 7, 26), d(2026, 9, 27), d(2026, 11, 29)},
         {d(2026, 2, 22)}},
        // Yearly.
        {"29 February from 2024", yearlyOnDate(d(2024, 1, 1), 2, 29), {d(2028, 2, 29)},
         {d(2025, 2, 28), d(2025, 3, 1), d(2027, 2, 28)}},
        {"31 April never", yearlyOnDate(jan1, 4, 31), {}, {d(2025, 4, 30), d(2025, 5, 1)}},
        {"1 March over a week from February", yearlyOnDate(jan1, 3, 1), {d(2025, 3, 1)}, {d(2025, 2, 28)}},
        {"10 March from the 20th", yearlyOnDate(d(2025, 3, 20), 3, 10), {d(2026, 3, 10)}, {d(2025, 3, 10)}},
        {"first Monday of March from 3 March 2026", yearlyNth(d(2026, 3, 3), 3, First, Mon), {d(2027, 3, 1)},
         {d(2026, 3, 2)}},
        {"first weekday of March 2025", yearlyNth(jan1, 3, First, Weekday), {d(2025, 3, 3)},
         {d(2025, 3, 4), d(2025, 3, 7)}},
        {"first Wednesday of April over a week from March", yearlyNth(jan1, 4, First, Wed), {d(2026, 4, 1)},
         {d(2026, 3, 29)}},
        {"second Tuesday of March from 2027", yearlyNth(jan2027, 3, Second, Tue),
         {d(2027, 3, 9), d(2028, 3, 14), d(2029, 3, 13)}, {}},
        {"second weekday of March", yearlyNth(jan2027, 3, Second, Weekday),
         {ruleOf(2027, 3, 2, Weekday), ruleOf(2028, 3, 2, Weekday)}, {d(2027, 3, 9), d(2028, 3, 8)}},
        {"second weekday of March from 11 March", yearlyNth(d(2026, 3, 11), 3, Second, Weekday),
         {ruleOf(2027, 3, 2, Weekday)}, {d(2026, 3, 12)}},
        {"second weekend day of March", yearlyNth(jan2026, 3, Second, WeekendDay),
         {ruleOf(2026, 3, 2, WeekendDay), ruleOf(2027, 3, 2, WeekendDay)}, {d(2026, 3, 14)}},
        {"third weekend day of March", yearlyNth(jan2027, 3, Third, WeekendDay),
         {ruleOf(2027, 3, 3, WeekendDay), ruleOf(2028, 3, 3, WeekendDay)},
         {d(2027, 3, 20), d(2027, 3, 21), d(2028, 3, 18)}},
        {"third Friday of March", yearlyNth(jan2026, 3, Third, Fri), {d(2026, 3, 20), d(2027, 3, 19)}, {}},
        {"fourth Thursday of January", yearlyNth(jan1, 1, Fourth, Thu),
         {d(2025, 1, 23), d(2026, 1, 22), d(2027, 1, 28)}, {d(2026, 1, 29)}},
        {"last Thursday of January", yearlyNth(jan1, 1, Last, Thu), {d(2025, 1, 30), d(2026, 1, 29), d(2027, 1, 28)},
         {}},
        {"fourth weekday of January", yearlyNth(jan1, 1, Fourth, Weekday),
         {ruleOf(2025, 1, 4, Weekday), ruleOf(2026, 1, 4, Weekday)}, {d(2025, 1, 27), d(2026, 1, 23)}},
        {"fourth weekend day of August", yearlyNth(jan2026, 8, Fourth, WeekendDay),
         {ruleOf(2026, 8, 4, WeekendDay), ruleOf(2027, 8, 4, WeekendDay)}, {d(2027, 8, 28)}},
        {"fourth Tuesday of February", yearlyNth(jan2026, 2, Fourth, Tue), {d(2026, 2, 24), d(2027, 2, 23)}, {}},
        {"last Sunday of March", yearlyNth(jan2026, 3, Last, Sun), {d(2026, 3, 29), d(2027, 3, 28)}, {}},
        {"last Tuesday of March, the year's step from the 31st", yearlyNth(jan2026, 3, Last, Tue),
         {d(2026, 3, 31), d(2027, 3, 30)}, {}},
        {"last weekday of May", yearlyNth(jan2026, 5, Last, Weekday), {d(2026, 5, 29)}, {}},
        {"last weekday of August", yearlyNth(jan2026, 8, Last, Weekday),
         {d(2026, 8, 31), d(2027, 8, 31)}, {d(2026, 8, 28)}},
        {"last weekend day of August", yearlyNth(jan2026, 8, Last, WeekendDay), {d(2026, 8, 30), d(2027, 8, 29)},
         {d(2027, 8, 28)}},
        {"last weekend day of November 2030", yearlyNth(jan2026, 11, Last, WeekendDay), {d(2030, 11, 30)},
         {d(2030, 11, 24)}},
        {"last weekend day of February 2026", yearlyNth(jan2026, 2, Last, WeekendDay), {d(2026, 2, 28)}, {}},
    };
}

// Each example is stored as an appointment and as a task; each of its dates
// is listed as a day and as a week, with today just before that week.
TEST_F(ExportPredictionsTest, TheWorkedExamplesThroughTheDayAndWeekRuns)
{
    const std::vector<WorkedExample> examples = workedExamples();
    // Runs parallel to the examples: first is the appointment's id, second the task's. C++ leaves
    // open which of the two calls below runs first, so nothing may depend on which id is lower.
    std::vector<std::pair<int, int>> ids;
    {
        db::Database held = db::Database::open(file);
        for (const WorkedExample& e : examples)
            ids.emplace_back(AddRecurring(ItemTypeCode::Appointment, e.rec), AddRecurring(ItemTypeCode::Task, e.rec));
    }
    // No later line reads through this object; it only stays alive while the runs below do their
    // work.
    db::Database held = db::Database::open(file);
    for (size_t i = 0; i < examples.size(); ++i) {
        const WorkedExample& e = examples[i];
        SCOPED_TRACE(e.name);
        // The set sorts the dates and drops duplicates, so the week built from it is in date
        // order. The vectors are compared element by element, which means a run must return its
        // dates in ascending order and once each.
        const std::set<DayNumber> rows(e.rows.begin(), e.rows.end());
        std::vector<DayNumber> listed = e.rows;
        listed.insert(listed.end(), e.none.begin(), e.none.end());
        for (const DayNumber date : listed) {
            SCOPED_TRACE(Days::ToDate(date).toString(Qt::ISODate).toStdString());
            // Catches the 0 that NthOfMonth returns when it finds no day. ASSERT leaves the test
            // at once, before a meaningless day is listed.
            ASSERT_NE(date, 0);
            const DayNumber sunday = SundayOf(date);
            // With today on the Saturday before, every day of the week lies ahead, so neither the
            // day runs' gate nor the task week's start at today cuts anything. Only the pattern is
            // under test.
            SetToday(sunday - 1);
            // A day run can give the listed date itself or nothing, whatever else the pattern
            // holds in that week.
            const std::vector<DayNumber> day = rows.count(date) ? std::vector<DayNumber>{date} : std::vector<DayNumber>{};
            std::vector<DayNumber> week;
            for (const DayNumber r : rows) {
                // Sunday to Saturday, both included. For the 31st in March 2025, the week of 30
                // April runs from 27 April to 3 May and stays empty.
                if (r >= sunday && r <= sunday + 6)
                    week.push_back(r);
            }
            for (const NamedRun& run : kRuns) {
                SCOPED_TRACE(run.label);
                const int id = run.style == ItemTypeCode::Appointment ? ids[i].first : ids[i].second;
                // The function pointer decides which expectation applies, so the label's wording
                // has no influence here.
                const bool isWeek = run.run == &ExportPredictions::PredictWeekAppointmentRecurrences
                                 || run.run == &ExportPredictions::PredictWeekTaskRecurrences;
                // All examples are in the file at once, and each run walks them all; DatesOf picks
                // out the one being checked.
                EXPECT_EQ(DatesOf(run.run(date, false), id), isWeek ? week : day);
            }
        }
    }
    // A run that fails reports a message and returns the rows it has so far. Expecting none shows
    // that no walk broke off, which matters most for examples that expect no rows.
    EXPECT_EQ(messages.count(), 0);
}

// Each case stores an appointment and a task, yearly on 13 March, and lists
// Thursday 13 March 2025 (today the 12th) through the four runs: each lists
// that one date or none.
TEST_F(ExportPredictionsTest, WhatTheFilterAndTheEventsStateLetThrough)
{
    const DayNumber jan1 = d(2025, 1, 1);
    const DayNumber date = d(2025, 3, 13);
    // Yearly on one date means the week of 9 to 15 March 2025 holds just the 13th, so the day and
    // week runs share one expectation.
    const cRecurrence yearly = yearlyOnDate(jan1, 3, 13);
    // The arguments are reports first, calendar second, the reverse of the order in which the
    // builder's fields are set.
    const auto objective = [&](bool inReports, bool inCalendar) {
        return RoutineBuilder::AddObjective(file, {.title = QStringLiteral("Objective"), .status = ItemStatus::Active,
                                                   .archived = false, .showInCalendar = inCalendar,
                                                   .showInReports = inReports});
    };
    const int reportsOnly = objective(true, false);
    const int calendarOnly = objective(false, true);
    // This test stores no goal, so an event placed under this id has a parent that cannot be
    // found.
    const int missingGoal = calendarOnly + 100;
    struct Case {
        const char* name;
        bool filter;
        bool routineColumn;
        // Called once for each style after the whole table is built. It stores the event with
        // whatever the case needs and returns its id.
        std::function<int(short style)> build;
        bool listed;
    };
    const auto under = [&](int parentId, short parentType) {
        // The returned function runs long after under has ended, so parentId and parentType are
        // captured by copy; references to them would dangle.
        return [=, this](short style) { return AddRecurring(style, yearly, parentId, parentType); };
    };
    const auto withEvent = [&](const QString& column, const QVariant& value) {
        // The parameters are references, often to temporaries in the table below. Capturing with =
        // copies the string and the value themselves, so they still exist when build is called.
        return [=, this](short style) {
            const int id = AddRecurring(style, yearly);
            SetEvent(id, column, value);
            return id;
        };
    };
    // Starts from the yearly pattern that gives a row and changes only its two codes, so the codes
    // alone account for the missing row. Such a pattern is passed over without a message.
    const auto withCodes = [&](short recStyle, short subStyle) {
        return [=, this](short style) {
            cRecurrence r = yearly;
            r.Pattern.RecStyle = recStyle;
            r.Pattern.RecSubStyle = subStyle;
            return AddRecurring(style, r);
        };
    };
    // Stores an occurrence next to the event. A deleted or moved one suppresses the predicted row
    // of its original date, and the moved one's new day, the 14th, gives no predicted row either,
    // though the week runs cover it.
    const auto withRow = [&](const Occ& row) {
        return [=, this](short style) {
            const int id = AddRecurring(style, yearly);
            AddRow(id, row, style);
            return id;
        };
    };
    // With the filter on, ShowInReports of the objective above decides, not ShowInCalendar, and
    // events directly under the routine follow CalendarShowRoutineCol. With the filter off neither
    // matters, but status, archiving, bad codes and stored occurrences still keep a row out.
    const Case cases[] = {
        {"filter off, under an objective kept out of reports", false, true, under(calendarOnly, ItemTypeCode::Objective), true},
        {"filter on, an objective in reports but not in the calendar", true, true, under(reportsOnly, ItemTypeCode::Objective), true},
        {"filter on, an objective in the calendar but not in reports", true, true, under(calendarOnly, ItemTypeCode::Objective), false},
        {"filter on, under a task under an objective in reports", true, true,
         [&](short style) {
             // The parent is itself a task, so the filter has to climb two levels to reach the
             // objective. Its own pattern starts in 2030, well after the listed week.
             const int parent = AddRecurring(ItemTypeCode::Task, everyNDays(d(2030, 1, 1), 1), reportsOnly,
                                             ItemTypeCode::Objective);
             return AddRecurring(style, yearly, parent, ItemTypeCode::Task);
         },
         true},
        {"filter on, the routine's own, CalendarShowRoutineCol on", true, true, under(0, 0), true},
        {"filter on, the routine's own, CalendarShowRoutineCol off", true, false, under(0, 0), false},
        {"filter off, the routine's own, CalendarShowRoutineCol off", false, false, under(0, 0), true},
        {"filter on, a goal above it missing", true, true, under(missingGoal, ItemTypeCode::Goal), false},
        {"filter off, a goal above it missing", false, true, under(missingGoal, ItemTypeCode::Goal), true},
        {"status 3", false, true, withEvent(QStringLiteral("Status"), 3), false},
        {"status 4", false, true, withEvent(QStringLiteral("Status"), 4), false},
        {"archived", false, true, withEvent(QStringLiteral("IsArchived"), -1), false},
        {"daily with sub-style 4", false, true, withCodes(1, 4), false},
        {"monthly with sub-style 6", false, true, withCodes(3, 6), false},
        {"no Recurrences row", false, true, [&](short style) { return AddEvent(style); }, false},
        {"a deleted occurrence on the date", false, true, withRow(tombstone(date)), false},
        {"the date's occurrence moved to the 14th", false, true, withRow(moved(date, date + 1)), false},
    };
    // Every case's events are stored before the first run, so each run meets all of them. An event
    // whose goal is missing must therefore leave the rows of the others untouched.
    std::vector<std::pair<int, int>> ids;
    for (const Case& c : cases)
        ids.emplace_back(c.build(ItemTypeCode::Appointment), c.build(ItemTypeCode::Task));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Set anew for each case, because the previous one may have switched it off.
        cRoutine::instance().CalendarShowRoutineCol = c.routineColumn;
        const std::vector<DayNumber> expected = c.listed ? std::vector<DayNumber>{date} : std::vector<DayNumber>{};
        for (const NamedRun& run : kRuns) {
            SCOPED_TRACE(run.label);
            const int id = run.style == ItemTypeCode::Appointment ? ids[i].first : ids[i].second;
            EXPECT_EQ(DatesOf(run.run(date, c.filter), id), expected);
        }
    }
    EXPECT_EQ(messages.count(), 0);
}

// Builds rows straight from an event in memory, with no run and no database, so only the
// formatting of the cells is checked.
TEST_F(ExportPredictionsTest, TheCellsOfARow)
{
    PredictedEvent event;
    event.Id = 123;
    event.EventStyle = ItemTypeCode::Task;
    event.Contents = QStringLiteral("Water the garden");
    const ExportPredictedRow row = ExportPredictedRow::Of(event, 45000, false);
    EXPECT_FALSE(row.Exported);
    EXPECT_EQ(row.ExportedMark(), QStringLiteral("N"));
    EXPECT_EQ(row.Text, event.Contents);
    EXPECT_EQ(row.DateText, QStringLiteral("2023-03-15"));
    EXPECT_EQ(row.Key, QStringLiteral("R123"));
    // The second key begins with A although the event is a task, so the letter does not follow the
    // style.
    EXPECT_EQ(row.SecondKey, QStringLiteral("A123"));
    EXPECT_EQ(row.Date, 45000);
    EXPECT_EQ(ExportPredictedRow::Of(event, 45000, true).ExportedMark(), QStringLiteral("Y"));

    // Sixty characters are cut to the first fifty, ten come through whole, and an empty text gives
    // an empty cell.
    const QString sixty = QStringLiteral("0123456789").repeated(6);
    for (const auto& [text, shown] : {std::pair{sixty, sixty.left(50)}, std::pair{sixty.left(10), sixty.left(10)},
                                      std::pair{QString(), QString()}}) {
        event.Contents = text;
        EXPECT_EQ(ExportPredictedRow::Of(event, 45000, false).Text, shown) << text.size() << " characters";
    }
}

// The links of the window are found under "R" and the event's id on the
// date for the target, whatever the key's case.
TEST_F(ExportPredictionsTest, TheExportedPredictionsOfAWindow)
{
    AddLink(123, 45000, 2);
    AddLink(7, 45001, 2);
    {
        db::Database db = db::Database::open(file);
        // Puts the stored key in lower case, so the lookup for event 7 further down passes only if
        // case is ignored.
        db.execute(QStringLiteral("UPDATE ExportLinks SET VantrelId = 'r7' WHERE VantrelId = 'R7'"));
    }
    // Same window but another target, so the reader for target 2 must not see it.
    AddLink(8, 45001, 3);
    ExportedPredictions links(file, 2, 45000, 45006);
    EXPECT_TRUE(links.Contains(123, 45000));
    EXPECT_FALSE(links.Contains(123, 45001));
    // Event 12 must not match the stored key of event 123, of which it is only the beginning.
    EXPECT_FALSE(links.Contains(12, 45000));
    EXPECT_TRUE(links.Contains(7, 45001));
    EXPECT_FALSE(links.Contains(8, 45001));
    // Target 0 stands for no export target and finds nothing, even on a date that has a link.
    EXPECT_FALSE(ExportedPredictions(file, 0, 45000, 45006).Contains(123, 45000));
    // The link lies on 45000, one day before this window opens, and must not show on the window's
    // first day.
    EXPECT_FALSE(ExportedPredictions(file, 2, 45001, 45006).Contains(123, 45001));
}

// A week of many predicted rows, some exported, asks ExportLinks once, by
// the indexed type and date.
TEST_F(ExportPredictionsTest, AListReadsItsLinksInOneQuery)
{
    std::vector<int> apps;
    for (int i = 0; i < 5; ++i)
        apps.push_back(AddRecurring(ItemTypeCode::Appointment, everyNDays(d(2025, 1, 1), 1)));
    const DayNumber sunday = d(2025, 3, 16);
    AddLink(apps[1], sunday + 2, 1);
    AddLink(apps[3], sunday + 6, 1);
    // Has to equal the target of the two links above; with the 2 from SetUp no row would count as
    // exported.
    cRoutine::instance().ExportOptions = 1;

    db::Database held = db::Database::open(file);
    ExportRows rows;
    const QStringList statements =
        StatementsRun(held, [&] { rows = ExportPredictions::PredictWeekAppointmentRecurrences(sunday + 3, false); });

    // Five daily appointments over seven days give 35 rows.
    ASSERT_EQ(rows.size(), 35u);
    int exported = 0;
    for (const ExportPredictedRow& row : rows)
        exported += row.Exported ? 1 : 0;
    EXPECT_EQ(exported, 2);
    // Reading links row by row would show up here as many statements instead of one.
    const QStringList linkReads = statements.filter(QStringLiteral("ExportLinks"));
    ASSERT_EQ(linkReads.size(), 1) << linkReads.join(QLatin1Char('\n')).toStdString();
    QString plan;
    // The bound values follow the order of the statement's own placeholders: type, first day, last
    // day. If the query's parameters are reordered, this list has to change with them.
    db::Query q(held, QStringLiteral("EXPLAIN QUERY PLAN ") + linkReads.at(0), {1, sunday, sunday + 6});
    // In SQLite's plan the fourth column holds the readable detail, which names an index when one
    // is used. A covering index is worded differently there, as USING COVERING INDEX, and would
    // not satisfy the check below.
    while (q.next())
        plan += q.text(3);
    EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX"))) << plan.toStdString();
}

// One link of the appointment on the date, for one target: the row shows as
// exported only where the routine's target is 1 to 3 and the link is that
// target's.
TEST_F(ExportPredictionsTest, TheExportStateByTarget)
{
    const DayNumber date = d(2025, 3, 13);
    const int app = AddRecurring(ItemTypeCode::Appointment, everyNDays(d(2025, 1, 1), 1));
    struct Case {
        int exportOptions;
        short storedFor;
        bool exported;
    };
    // Targets 0 and 7 lie outside 1 to 3 and never show a link, whichever target it was stored
    // for. Within the range, only the matching pair shows as exported.
    const Case cases[] = {
        {0, 1, false}, {0, 2, false}, {0, 3, false}, {1, 1, true}, {1, 2, false}, {2, 2, true},
        {2, 3, false}, {3, 3, true},  {3, 1, false}, {7, 1, false}, {7, 2, false}, {7, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ExportOptions " << c.exportOptions << ", a link for " << c.storedFor);
        {
            db::Database db = db::Database::open(file);
            // Removes the previous case's link, so that exactly one exists when the run reads
            // them.
            db.execute(QStringLiteral("DELETE FROM ExportLinks"));
        }
        AddLink(app, date, c.storedFor);
        cRoutine::instance().ExportOptions = c.exportOptions;
        const ExportRows rows = ExportPredictions::PredictDayAppointmentRecurrences(date, false);
        // The row is listed in every case; the export state only changes its mark and never hides
        // it.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Exported, c.exported);
        EXPECT_EQ(rows[0].ExportedMark(), c.exported ? QStringLiteral("Y") : QStringLiteral("N"));
        // Values outside 1 to 3 become 0, the target under which no links are found: 3 stays 3,
        // while 7 becomes 0.
        EXPECT_EQ(ExportPredictedRow::ExportTypeOf(c.exportOptions),
                  c.exportOptions >= 1 && c.exportOptions <= 3 ? c.exportOptions : 0);
    }
    // A run's row carries the event's text.
    EXPECT_EQ(ExportPredictions::PredictDayAppointmentRecurrences(date, false).at(0).Text, QStringLiteral("Swim"));
}

// A daily appointment and a daily task from long ago, listed around today.
TEST_F(ExportPredictionsTest, TheWindowsAndGatesAroundToday)
{
    const int app = AddRecurring(ItemTypeCode::Appointment, everyNDays(d(2000, 1, 1), 1));
    const int task = AddRecurring(ItemTypeCode::Task, everyNDays(d(2000, 1, 1), 1));
    // Both ends are included, so 39446 to 39452 gives seven days.
    const auto span = [](DayNumber first, DayNumber last) {
        std::vector<DayNumber> days;
        for (DayNumber day = first; day <= last; ++day)
            days.push_back(day);
        return days;
    };
    struct Case {
        const char* name;
        DayNumber today;
        DayNumber listed;
        std::vector<DayNumber> dayApps, dayTasks, weekApps, weekTasks;
    };
    const DayNumber sun = d(2025, 3, 9);
    const DayNumber sat = d(2025, 3, 15);
    // A day run lists a date only if it is after today. The appointment week comes whole, past
    // days included, as long as its Saturday is after today; with today on that Saturday it is
    // empty. The task week begins at today and still lists today itself on the Saturday.
    const Case cases[] = {
        {"the week of 39448 runs from 39446 to 39452", 39000, 39448, {39448}, {39448}, span(39446, 39452),
         span(39446, 39452)},
        {"a Sunday lists its own week", 39000, 39446, {39446}, {39446}, span(39446, 39452), span(39446, 39452)},
        {"a Saturday lists its own week", 39000, 39452, {39452}, {39452}, span(39446, 39452), span(39446, 39452)},
        {"a week holding today, Wednesday", d(2025, 3, 12), d(2025, 3, 13), {d(2025, 3, 13)}, {d(2025, 3, 13)},
         span(sun, sat), span(d(2025, 3, 12), sat)},
        {"today listed", d(2025, 3, 12), d(2025, 3, 12), {}, {}, span(sun, sat), span(d(2025, 3, 12), sat)},
        {"today a Saturday", sat, sat, {}, {}, {}, {sat}},
        {"a week before today's", d(2025, 3, 16), d(2025, 3, 13), {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetToday(c.today);
        EXPECT_EQ(DatesOf(ExportPredictions::PredictDayAppointmentRecurrences(c.listed, false), app), c.dayApps);
        EXPECT_EQ(DatesOf(ExportPredictions::PredictDayTaskRecurrences(c.listed, false), task), c.dayTasks);
        EXPECT_EQ(DatesOf(ExportPredictions::PredictWeekAppointmentRecurrences(c.listed, false), app), c.weekApps);
        EXPECT_EQ(DatesOf(ExportPredictions::PredictWeekTaskRecurrences(c.listed, false), task), c.weekTasks);
    }
    SetToday(39000);
    const ExportRows week = ExportPredictions::PredictWeekAppointmentRecurrences(39448, false);
    // Only the appointment counts here; the task belongs to the other runs, so one daily event
    // gives seven rows.
    ASSERT_EQ(week.size(), 7u);
    // Rows run from Sunday, so index 2 is the Tuesday: 39446 + 2 = 39448, which is 1 January 2008.
    EXPECT_EQ(week[2].DateText, QStringLiteral("2008-01-01"));
    EXPECT_EQ(week[2].Date, 39448);
}

// A daily event, one monthly on days whose walk needs the last-day text,
// and a daily one after it; the strings database cannot be read.
TEST_F(ExportPredictionsTest, AnUnreadableStringsDatabaseEndsTheRunKeepingItsRows)
{
    const DayNumber date = d(2025, 3, 13);
    for (const NamedRun& run : kRuns) {
        SCOPED_TRACE(run.label);
        // The order of storing matters: the expectations below rely on the run meeting this event
        // before the monthly one, and the third after it.
        const int before = AddRecurring(run.style, everyNDays(d(2025, 1, 1), 1));
        // The 13th is the listed date, so this event would give a row if its walk succeeded; the
        // missing row comes from the failure and not from the pattern.
        const int monthly = AddRecurring(run.style, monthlyOnDays(d(2025, 1, 1), 1, "13, Last Day"));
        const int after = AddRecurring(run.style, everyNDays(d(2025, 1, 1), 1));
        const QString strings = ProgramState::current().StringsDBPath;
        const QString broken = tmp.file(QStringLiteral("broken.vtt"));
        {
            // The inner block closes the file, so its contents are written out before a run tries
            // to read it.
            QFile f(broken);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not a database");
        }
        ProgramState::current().StringsDBPath = broken;
        // Drops the reports of earlier rounds, so the count of one below belongs to this run
        // alone.
        messages.messages.clear();
        const ExportRows rows = run.run(date, false);
        // Restored straight after the run, before any check, so the next round and its helpers
        // work with the proper path again.
        ProgramState::current().StringsDBPath = strings;

        // Rows gathered before the failure are returned, not thrown away. The day runs have one
        // here and the week runs several, hence the check for not being empty.
        EXPECT_FALSE(DatesOf(rows, before).empty());
        EXPECT_TRUE(DatesOf(rows, monthly).empty());
        EXPECT_TRUE(DatesOf(rows, after).empty());
        EXPECT_EQ(messages.count(), 1);
        // The single message must carry this run's own label, which ties the texts in kRuns to
        // what the runs report.
        EXPECT_EQ(Reports(QString::fromLatin1(run.label)), 1);
        // Status 3 keeps an event out of the runs. Without this, the week run of the same style
        // would first meet the monthly event left by the day run and end before reaching its own
        // events.
        SetEvent(before, QStringLiteral("Status"), 3);
        SetEvent(monthly, QStringLiteral("Status"), 3);
        SetEvent(after, QStringLiteral("Status"), 3);
    }
}

} // namespace

namespace {

// The export manager's lists end with these rows: a daily appointment and a
// daily task from long ago, listed for a day after today and for its week.
TEST_F(ExportPredictionsTest, TheManagersListsEndWithThePredictedRows)
{
    const int app = AddRecurring(ItemTypeCode::Appointment, everyNDays(d(2000, 1, 1), 1));
    const int task = AddRecurring(ItemTypeCode::Task, everyNDays(d(2000, 1, 1), 1));
    const DayNumber today = d(2025, 3, 12);  // a Wednesday
    SetToday(today);
    struct Case {
        const char* name;
        // In these cases 1 lists the single day in pubCurDate and 3 lists the week around it.
        short mode;
        std::vector<DayNumber> appointments;
        std::vector<DayNumber> tasks;
    };
    // Today is Wednesday the 12th, so the week runs from today - 3, Sunday the 9th, to today + 3,
    // Saturday the 15th. Appointments fill all seven days, while tasks start at today and give
    // four.
    const Case cases[] = {
        {"the day after today", 1, {today + 1}, {today + 1}},
        {"its week", 3, {today - 3, today - 2, today - 1, today, today + 1, today + 2, today + 3},
         {today, today + 1, today + 2, today + 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager for each case, so no grid rows carry over from the one before.
        ExportManager m;
        m.pubMode = c.mode;
        m.pubCurDate = today + 1;
        // Takes no arguments and works from the mode and date set above, so both have to be in
        // place before the call.
        m.Load();
        // Does for a grid what DatesOf does for a run's rows: it keeps the days whose key is R and
        // the event's id, in grid order, and passes over all other rows.
        const auto days = [](const ExportGrid& grid, int id) {
            std::vector<DayNumber> found;
            for (const ExportGridRow& row : grid.Rows()) {
                if (row.ItemKey == QStringLiteral("R%1").arg(id))
                    found.push_back(row.Day);
            }
            return found;
        };
        EXPECT_EQ(days(m.ssAppointments, app), c.appointments);
        EXPECT_EQ(days(m.ssTasks, task), c.tasks);
    }
}

} // namespace
