// The pattern walk: golden dates per pattern kind, the end rules, the
// invariant that a nearer horizon gives a prefix of a farther one, and a
// walk that seeks a window giving the dates of the walk from the start.

#include "engine/PatternWalk.h"
#include "items/RecurrencePattern.h"
#include "services/Goal.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <random>
#include <vector>

namespace {

// The walk finds the month's last day by looking for this text in a pattern's MonthDOM, so it must
// be spelled exactly as in the schedules below. A schedule that names the last day in other words,
// such as "Dernier jour", gives no dates.
const QString LastDay = QStringLiteral("Last Day");

DayNumber d(int y, int m, int day) { return Days::Make(y, m, day); }

// A recurrence that never ends (end rule 4, preset 0), so only the horizon stops it.
RecurrencePattern pattern(short style, short sub, short every = 1)
{
    RecurrencePattern r;
    r.RecStyle = style;
    r.RecSubStyle = sub;
    r.Every = every;
    r.ADateStyle = 4;
    r.ADatePreset = 0;
    return r;
}

// Style 1 with sub-kind 1 counts plain days from the start date, and the start itself is the first
// date. An interval of zero or less is a legal input here and must give an empty walk.
RecurrencePattern everyNDays(short n) { return pattern(1, 1, n); }
// The interval is 0 on purpose: this kind takes Monday to Friday and has no period to count, so
// Every must have no effect. The yearly builders below pass 0 for the same reason.
RecurrencePattern everyWeekday() { return pattern(1, 2, 0); }

// Days as letters Sunday to Saturday: "SMTWRFA".
RecurrencePattern weekly(short every, const char* days)
{
    // R stands for Thursday and A for Saturday, so that each letter names one day: "MR" sets
    // Monday and Thursday, and "SA" sets Sunday and Saturday.
    RecurrencePattern r = pattern(2, 1, every);
    const QString set = QString::fromLatin1(days);
    // Each of the seven days is written, on or off, by taking the letter at its offset from
    // Sunday. An empty text clears them all, which is the "no day chosen" case.
    for (int weekday = Days::Sunday; weekday <= Days::Saturday; ++weekday)
        r.Weekdays.set(weekday, set.contains(QLatin1Char("SMTWRFA"[weekday - Days::Sunday])));
    return r;
}

// The schedule is searched as text, not parsed: days need two digits ("05", not "5"), and the
// month's last day is written as LastDay. Several entries are separated by commas.
RecurrencePattern monthlyOnDays(short every, const char* schedule)
{
    RecurrencePattern r = pattern(3, 4, every);
    r.MonthDOM = QString::fromLatin1(schedule);
    return r;
}

// `week` is 1 to 4 or 5 for the last, and `dayCode` is 1 to 7 for Sunday to Saturday, 8 for Monday
// to Friday and 9 for a weekend day. Values outside these ranges are passed in some rows to show
// that they give no dates.
RecurrencePattern monthlyNth(short every, short week, short dayCode)
{
    RecurrencePattern r = pattern(3, 5, every);
    r.MonthWOM = week;
    r.MonthDOW = dayCode;
    return r;
}

// The month and day are not checked against each other, so dates such as 31 April or 30 February
// can be built. They must give an empty walk, not a date moved to a nearby day.
RecurrencePattern yearlyOnDate(short month, short day)
{
    RecurrencePattern r = pattern(4, 6, 0);
    r.YearMonth = month;
    r.YearDOM = day;
    return r;
}

RecurrencePattern yearlyNth(short month, short week, short dayCode)
{
    RecurrencePattern r = pattern(4, 7, 0);
    r.YearMonth = month;
    r.YearWOM = week;
    r.YearDOW = dayCode;
    return r;
}

// The pattern is taken by value, so one base pattern can serve many rows without being changed.
// The preset matters for end rule 4, where 0 means that the end date is ignored; the default is
// non-zero, so the date given here counts.
RecurrencePattern endingOn(RecurrencePattern r, short rule, DayNumber end, short preset = 17)
{
    r.ADateStyle = rule;
    r.ADate = end;
    r.ADatePreset = preset;
    return r;
}

// The values are the stored codes, not just labels. Sun to Sat must equal the numbers
// Days::Weekday returns, and isKind and isNth test for 8, 9 and 5 directly, so inserting or
// reordering a name would silently change what the rows mean.
enum : short { Sun = 1, Mon, Tue, Wed, Thu, Fri, Sat, Weekday, WeekendDay };
// Last is 5 and means the final matching day of the month, not the fifth one: a month with four
// Fridays still has a Last Friday.
enum : short { First = 1, Second, Third, Fourth, Last };

// One row of a golden table. Start and horizon are both inclusive, and `expected` is in date order
// without repeats, because whole vectors are compared. The prefix and seeking tests run over the
// same rows, so a new row is checked three ways.
struct Case {
    const char* name;
    RecurrencePattern rec;
    DayNumber start;
    DayNumber horizon;
    std::vector<DayNumber> expected;
};

// EXPECT is used so that a wrong row does not hide the ones after it; the trace gives the row's
// name in the failure.
void expectGolden(const std::vector<Case>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PatternWalk::Dates(c.rec, c.start, c.horizon, LastDay), c.expected);
    }
}

// The table is built on the first call and kept for the life of the program, which lets the tests
// below hold its address. For the 400-day row, 2008 has 366 days, so 400 days after 1 January 2008
// is 34 days after 1 January 2009: 4 February. The next step falls in March 2010, past the
// horizon.
const std::vector<Case>& everyNDaysCases()
{
    static const std::vector<Case> cases = {
        {"every 3 days from the 1st", everyNDays(3), d(2008, 3, 1), d(2008, 3, 12),
         {d(2008, 3, 1), d(2008, 3, 4), d(2008, 3, 7), d(2008, 3, 10)}},
        {"every 3 days across 29 February", everyNDays(3), d(2008, 2, 28), d(2008, 3, 8),
         {d(2008, 2, 28), d(2008, 3, 2), d(2008, 3, 5), d(2008, 3, 8)}},
        {"every 400 days across a leap year", everyNDays(400), d(2008, 1, 1), d(2010, 1, 1),
         {d(2008, 1, 1), d(2009, 2, 4)}},
        {"every 7 days up to an end date", endingOn(everyNDays(7), 3, d(2008, 1, 29)), d(2008, 1, 1),
         d(2009, 1, 1), {d(2008, 1, 1), d(2008, 1, 8), d(2008, 1, 15), d(2008, 1, 22), d(2008, 1, 29)}},
        {"every 0 days walks nothing", everyNDays(0), d(2008, 1, 1), d(2008, 2, 1), {}},
        {"every -2 days walks nothing", everyNDays(-2), d(2008, 1, 1), d(2008, 2, 1), {}},
        {"start after the horizon", everyNDays(1), d(2008, 2, 2), d(2008, 2, 1), {}},
        {"every weekday from a Saturday", everyWeekday(), d(2008, 1, 5), d(2008, 1, 14),
         {d(2008, 1, 7), d(2008, 1, 8), d(2008, 1, 9), d(2008, 1, 10), d(2008, 1, 11), d(2008, 1, 14)}},
        {"every weekday from a Sunday", everyWeekday(), d(2008, 1, 6), d(2008, 1, 14),
         {d(2008, 1, 7), d(2008, 1, 8), d(2008, 1, 9), d(2008, 1, 10), d(2008, 1, 11), d(2008, 1, 14)}},
        {"every weekday from a Friday to a Sunday", everyWeekday(), d(2008, 1, 11), d(2008, 1, 13),
         {d(2008, 1, 11)}},
        {"every weekday over a weekend alone", everyWeekday(), d(2008, 1, 12), d(2008, 1, 13), {}},
    };
    return cases;
}

// Weeks run from Sunday to Saturday, and the week holding the start counts as the first even when
// it is nearly over. From Wednesday 2 January 2008, every 2 weeks on Monday and Thursday gives the
// 3rd; the week of the 6th is skipped, and the week of the 13th gives the 14th and the 17th.
const std::vector<Case>& weeklyCases()
{
    static const std::vector<Case> cases = {
        {"every 2 weeks on Monday and Thursday from a Wednesday", weekly(2, "MR"), d(2008, 1, 2),
         d(2008, 1, 31), {d(2008, 1, 3), d(2008, 1, 14), d(2008, 1, 17), d(2008, 1, 28), d(2008, 1, 31)}},
        {"every 2 weeks from a Saturday: the start week ends that day", weekly(2, "SA"), d(2008, 1, 5),
         d(2008, 1, 20), {d(2008, 1, 5), d(2008, 1, 13), d(2008, 1, 19)}},
        {"every Tuesday across the new year", weekly(1, "T"), d(2008, 12, 25), d(2009, 1, 15),
         {d(2008, 12, 30), d(2009, 1, 6), d(2009, 1, 13)}},
        {"every 3 weeks on Sunday", weekly(3, "S"), d(2008, 1, 1), d(2008, 2, 29),
         {d(2008, 1, 20), d(2008, 2, 10)}},
        {"no day chosen", weekly(1, ""), d(2008, 1, 1), d(2008, 12, 31), {}},
        {"every 0 weeks", weekly(0, "MTWRF"), d(2008, 1, 1), d(2008, 12, 31), {}},
    };
    return cases;
}

// The start's month is the first period even if its chosen days have passed. Every 12 months on
// the 15th from 16 January 2008 therefore gives 15 January 2009, not a date in February. A month
// without the chosen day is passed over: the 31st gives nothing in February or April.
const std::vector<Case>& monthlyOnDaysCases()
{
    static const std::vector<Case> cases = {
        {"the 31st only in months of 31 days", monthlyOnDays(1, "31"), d(2008, 1, 1), d(2008, 5, 31),
         {d(2008, 1, 31), d(2008, 3, 31), d(2008, 5, 31)}},
        {"the 31st and the last day give the 31st once", monthlyOnDays(1, "31, Last Day"), d(2008, 1, 1),
         d(2008, 4, 30), {d(2008, 1, 31), d(2008, 2, 29), d(2008, 3, 31), d(2008, 4, 30)}},
        {"the last day alone", monthlyOnDays(1, "Last Day"), d(2009, 1, 15), d(2009, 3, 31),
         {d(2009, 1, 31), d(2009, 2, 28), d(2009, 3, 31)}},
        {"every 2 months on the 1st and the last day", monthlyOnDays(2, "01, Last Day"), d(2008, 1, 1),
         d(2008, 3, 31), {d(2008, 1, 1), d(2008, 1, 31), d(2008, 3, 1), d(2008, 3, 31)}},
        {"every 2 months from the 20th", monthlyOnDays(2, "05, 25"), d(2008, 1, 20), d(2008, 5, 31),
         {d(2008, 1, 25), d(2008, 3, 5), d(2008, 3, 25), d(2008, 5, 5), d(2008, 5, 25)}},
        {"every 2 months from 31 January", monthlyOnDays(2, "Last Day"), d(2008, 1, 31), d(2008, 6, 30),
         {d(2008, 1, 31), d(2008, 3, 31), d(2008, 5, 31)}},
        {"every 12 months across years", monthlyOnDays(12, "15"), d(2008, 1, 16), d(2010, 12, 1),
         {d(2009, 1, 15), d(2010, 1, 15)}},
        {"\"05\" does not match inside \"15\"", monthlyOnDays(1, "15, 25"), d(2008, 1, 1), d(2008, 1, 31),
         {d(2008, 1, 15), d(2008, 1, 25)}},
        {"a single digit is no day", monthlyOnDays(1, "5"), d(2008, 1, 1), d(2008, 12, 31), {}},
        {"a last-day text of another language", monthlyOnDays(1, "Dernier jour"), d(2008, 1, 1),
         d(2008, 12, 31), {}},
        {"every 0 months", monthlyOnDays(0, "01"), d(2008, 1, 1), d(2008, 12, 31), {}},
    };
    return cases;
}

// "First" to "Fourth" with "weekday" or "weekend day" name the n-th
// Monday-to-Friday (or Saturday-or-Sunday) day of the month.
const std::vector<Case>& monthlyNthCases()
{
    // The n-th day is counted from the 1st of the month, not from the start date. From Friday 14
    // November 2008 the second weekday of November, the 4th, is already past, so the first date is
    // 2 December. For weekend days each Saturday and Sunday counts singly: the third of March 2008
    // is the 8th, after the 1st and the 2nd.
    static const std::vector<Case> cases = {
        {"second Tuesday", monthlyNth(1, Second, Tue), d(2008, 1, 1), d(2008, 3, 31),
         {d(2008, 1, 8), d(2008, 2, 12), d(2008, 3, 11)}},
        {"first Monday every 3 months", monthlyNth(3, First, Mon), d(2008, 1, 1), d(2008, 12, 31),
         {d(2008, 1, 7), d(2008, 4, 7), d(2008, 7, 7), d(2008, 10, 6)}},
        {"first Monday every 2 months from 20 January", monthlyNth(2, First, Mon), d(2008, 1, 20),
         d(2008, 5, 31), {d(2008, 3, 3), d(2008, 5, 5)}},
        {"last Friday of a month that ends on a Friday", monthlyNth(1, Last, Fri), d(2008, 2, 1),
         d(2008, 2, 29), {d(2008, 2, 29)}},
        {"fourth Monday of a month with five Mondays", monthlyNth(1, Fourth, Mon), d(2008, 9, 1),
         d(2008, 9, 30), {d(2008, 9, 22)}},
        {"fourth Friday, 31-day month starting on a Friday", monthlyNth(1, Fourth, Fri), d(2008, 8, 1),
         d(2008, 8, 31), {d(2008, 8, 22)}},
        {"last Friday, 31-day month starting on a Friday", monthlyNth(1, Last, Fri), d(2008, 8, 1),
         d(2008, 8, 31), {d(2008, 8, 29)}},
        {"fourth and last Friday agree in a 28-day February", monthlyNth(1, Last, Fri), d(2013, 2, 1),
         d(2013, 2, 28), {d(2013, 2, 22)}},
        {"first weekday, month starting on a Saturday", monthlyNth(1, First, Weekday), d(2008, 3, 1),
         d(2008, 4, 30), {d(2008, 3, 3), d(2008, 4, 1)}},
        {"first weekend day, month starting on a Sunday", monthlyNth(1, First, WeekendDay), d(2008, 6, 1),
         d(2008, 6, 30), {d(2008, 6, 1)}},
        {"first weekend day, month starting on a Wednesday", monthlyNth(1, First, WeekendDay), d(2008, 10, 1),
         d(2008, 10, 31), {d(2008, 10, 4)}},
        {"second weekday from the 1st of a month starting on a Monday", monthlyNth(1, Second, Weekday),
         d(2008, 9, 1), d(2008, 10, 31), {d(2008, 9, 2), d(2008, 10, 2)}},
        {"second weekday from Friday the 14th", monthlyNth(1, Second, Weekday), d(2008, 11, 14),
         d(2008, 12, 31), {d(2008, 12, 2)}},
        {"third weekend day", monthlyNth(1, Third, WeekendDay), d(2008, 3, 1), d(2008, 4, 30),
         {d(2008, 3, 8), d(2008, 4, 12)}},
        {"fourth weekday", monthlyNth(1, Fourth, Weekday), d(2008, 3, 1), d(2008, 3, 31), {d(2008, 3, 6)}},
        {"last weekend day, months ending on a Wednesday and a Saturday", monthlyNth(1, Last, WeekendDay),
         d(2008, 4, 1), d(2008, 5, 31), {d(2008, 4, 27), d(2008, 5, 31)}},
        {"last weekend day of a 30-day month ending on a Sunday", monthlyNth(1, Last, WeekendDay),
         d(2008, 11, 1), d(2008, 11, 30), {d(2008, 11, 30)}},
        {"last weekday of a month ending on a Sunday", monthlyNth(1, Last, Weekday), d(2008, 11, 1),
         d(2008, 11, 30), {d(2008, 11, 28)}},
        {"every 0 months", monthlyNth(0, First, Mon), d(2008, 1, 1), d(2008, 12, 31), {}},
        {"week code out of range", monthlyNth(1, 6, Mon), d(2008, 1, 1), d(2008, 12, 31), {}},
        {"day code out of range", monthlyNth(1, First, 10), d(2008, 1, 1), d(2008, 12, 31), {}},
    };
    return cases;
}

// Yearly patterns try each year in turn, and a year in which the date does not exist gives
// nothing: 29 February from 2009 to 2016 comes in 2012 and 2016. If the start is past this year's
// date, the walk begins with next year's, as 15 March does from 20 March 2008.
const std::vector<Case>& yearlyCases()
{
    static const std::vector<Case> cases = {
        {"29 February only in leap years", yearlyOnDate(2, 29), d(2009, 1, 1), d(2016, 12, 31),
         {d(2012, 2, 29), d(2016, 2, 29)}},
        {"15 March from 20 March", yearlyOnDate(3, 15), d(2008, 3, 20), d(2010, 12, 31),
         {d(2009, 3, 15), d(2010, 3, 15)}},
        {"31 December across years", yearlyOnDate(12, 31), d(2008, 12, 31), d(2010, 12, 31),
         {d(2008, 12, 31), d(2009, 12, 31), d(2010, 12, 31)}},
        {"31 April never comes", yearlyOnDate(4, 31), d(2008, 1, 1), d(2020, 12, 31), {}},
        {"30 February never comes", yearlyOnDate(2, 30), d(2008, 1, 1), d(2020, 12, 31), {}},
        {"day 0", yearlyOnDate(3, 0), d(2008, 1, 1), d(2010, 12, 31), {}},
        {"month 13", yearlyOnDate(13, 1), d(2008, 1, 1), d(2010, 12, 31), {}},
        {"last Friday of January", yearlyNth(1, Last, Fri), d(2008, 1, 1), d(2010, 1, 31),
         {d(2008, 1, 25), d(2009, 1, 30), d(2010, 1, 29)}},
        {"first Monday of September from 10 September", yearlyNth(9, First, Mon), d(2008, 9, 10),
         d(2010, 12, 31), {d(2009, 9, 7), d(2010, 9, 6)}},
        {"first weekday of a March starting on a Saturday", yearlyNth(3, First, Weekday), d(2008, 1, 1),
         d(2008, 12, 31), {d(2008, 3, 3)}},
        {"first weekend day of a June starting on a Sunday", yearlyNth(6, First, WeekendDay), d(2008, 1, 1),
         d(2008, 12, 31), {d(2008, 6, 1)}},
        {"first weekend day of an October starting on a Wednesday", yearlyNth(10, First, WeekendDay),
         d(2008, 1, 1), d(2008, 12, 31), {d(2008, 10, 4)}},
        {"last weekday of a November ending on a Sunday", yearlyNth(11, Last, Weekday), d(2008, 1, 1),
         d(2008, 12, 31), {d(2008, 11, 28)}},
        {"last weekend day of a June ending on a Monday", yearlyNth(6, Last, WeekendDay), d(2008, 1, 1),
         d(2008, 12, 31), {d(2008, 6, 29)}},
        {"second weekday of May, every year", yearlyNth(5, Second, Weekday), d(2008, 1, 1),
         d(2009, 12, 31), {d(2008, 5, 2), d(2009, 5, 4)}},
        {"third weekend day of March, every year", yearlyNth(3, Third, WeekendDay), d(2008, 1, 1),
         d(2009, 12, 31), {d(2008, 3, 8), d(2009, 3, 8)}},
        {"fourth weekend day of March, every year", yearlyNth(3, Fourth, WeekendDay), d(2008, 1, 1),
         d(2009, 12, 31), {d(2008, 3, 9), d(2009, 3, 14)}},
        {"month out of range", yearlyNth(0, First, Mon), d(2008, 1, 1), d(2010, 12, 31), {}},
    };
    return cases;
}

// The walk stops at the nearer of the horizon and the end date, and both days are included. The
// rows change the end rule over one daily pattern, so the number of dates shows which limit took
// effect. The last rows use unknown style and sub-kind pairs, which must give an empty walk.
const std::vector<Case>& endRuleCases()
{
    // The table copies this pattern into its rows while it is being built, so it need not be
    // static itself.
    const RecurrencePattern daily = everyNDays(1);
    static const std::vector<Case> cases = {
        {"end date stops the walk, inclusive", endingOn(daily, 3, d(2008, 1, 3)), d(2008, 1, 1),
         d(2008, 12, 31), {d(2008, 1, 1), d(2008, 1, 2), d(2008, 1, 3)}},
        {"end rule 2 stops at its derived end date", endingOn(daily, 2, d(2008, 1, 2)), d(2008, 1, 1),
         d(2008, 12, 31), {d(2008, 1, 1), d(2008, 1, 2)}},
        {"end rule 4 with a preset stops at its end date", endingOn(daily, 4, d(2008, 1, 2), 5),
         d(2008, 1, 1), d(2008, 12, 31), {d(2008, 1, 1), d(2008, 1, 2)}},
        {"end rule 4 without a preset ignores the end date", endingOn(daily, 4, d(2007, 1, 1), 0),
         d(2008, 1, 1), d(2008, 1, 3), {d(2008, 1, 1), d(2008, 1, 2), d(2008, 1, 3)}},
        {"start after the end date", endingOn(daily, 3, d(2007, 12, 31)), d(2008, 1, 1), d(2008, 12, 31),
         {}},
        {"an unknown end rule stops at the end date", endingOn(daily, 1, d(2008, 1, 1)), d(2008, 1, 1),
         d(2008, 12, 31), {d(2008, 1, 1)}},
        {"the horizon is inclusive", daily, d(2008, 1, 1), d(2008, 1, 1), {d(2008, 1, 1)}},
        {"unknown kinds", pattern(1, 4), d(2008, 1, 1), d(2008, 12, 31), {}},
        {"unknown kinds: monthly sub-kind 6", pattern(3, 6), d(2008, 1, 1), d(2008, 12, 31), {}},
        {"unknown kinds: style 5", pattern(5, 1), d(2008, 1, 1), d(2008, 12, 31), {}},
    };
    return cases;
}

TEST(PatternWalk, EveryNDaysAndEveryWeekday) { expectGolden(everyNDaysCases()); }
TEST(PatternWalk, Weekly) { expectGolden(weeklyCases()); }
TEST(PatternWalk, MonthlyOnDays) { expectGolden(monthlyOnDaysCases()); }
TEST(PatternWalk, MonthlyOnTheNthWeekday) { expectGolden(monthlyNthCases()); }
TEST(PatternWalk, YearlyOnADateAndOnTheNthWeekday) { expectGolden(yearlyCases()); }
TEST(PatternWalk, EndRules) { expectGolden(endRuleCases()); }

// Walking to a nearer horizon gives exactly the dates of a farther walk up
// to that horizon: callers with different windows never disagree.
TEST(PatternWalk, NearerHorizonGivesAPrefix)
{
    // The tables are reused by address, so each row added to one of them is also checked here
    // without further work.
    for (const auto* table : {&everyNDaysCases(), &weeklyCases(), &monthlyOnDaysCases(), &monthlyNthCases(),
                              &yearlyCases(), &endRuleCases()}) {
        for (const auto& c : *table) {
            SCOPED_TRACE(c.name);
            const auto far = PatternWalk::Dates(c.rec, c.start, c.horizon, LastDay);
            // The first horizon tried is the day before the start, where the prefix must be empty.
            // The loop then moves one day at a time up to and including the row's own horizon. For
            // every 3 days from 1 March 2008, a horizon of 5 March must give the 1st and the 4th.
            for (DayNumber near = c.start - 1; near <= c.horizon; ++near) {
                std::vector<DayNumber> prefix;
                for (DayNumber date : far) {
                    if (date <= near)
                        prefix.push_back(date);
                }
                // ASSERT ends the test at the first mismatch; a row that spans years tries
                // thousands of horizons, and one fault could otherwise be reported for each of
                // them.
                ASSERT_EQ(PatternWalk::Dates(c.rec, c.start, near, LastDay), prefix) << "horizon " << near;
            }
        }
    }
}

// A plain day-by-day walk with a period counter, the way the rules read,
// against which the leaping cursor is checked on many random recurrences.
bool isKind(int weekday, int code)
{
    // Weekdays are numbered 1 for Sunday to 7 for Saturday. Code 8 accepts 2 to 6 and code 9
    // accepts 1 and 7; a code from 1 to 7 must equal the weekday itself.
    return code == 8 ? weekday >= 2 && weekday <= 6 : code == 9 ? weekday == 1 || weekday == 7 : weekday == code;
}

bool isNth(DayNumber day, int week, int code)
{
    if (!isKind(Days::Weekday(day), code))
        return false;
    // The last matching day is one with no other match after it in its month. For Friday 29
    // February 2008 the loop has no days to look at, so the answer is true at once.
    if (week == 5) {
        for (DayNumber later = day + 1; later <= Days::LastOfMonth(day); ++later) {
            if (isKind(Days::Weekday(later), code))
                return false;
        }
        return true;
    }
    // The count runs from the 1st up to and including `day`, which is known to match by now, so it
    // is at least 1. For 8 March 2008 as a weekend day it counts the 1st, the 2nd and the 8th,
    // giving 3.
    int seen = 0;
    for (DayNumber earlier = Days::FirstOfMonth(day); earlier <= day; ++earlier)
        seen += isKind(Days::Weekday(earlier), code) ? 1 : 0;
    return seen == week;
}

// The end rule is not looked at, so this may be compared only with patterns that never end, which
// is what the builders give when endingOn is not applied. Day, week and month patterns also need
// an Every of at least 1, as the counter is divided by it.
std::vector<DayNumber> dayByDay(const RecurrencePattern& r, DayNumber start, DayNumber horizon)
{
    std::vector<DayNumber> dates;
    // The place of the current period in its cycle, from 1 to Every; dates are taken while it is
    // 1. Starting at 1 makes the period that holds the start the first one.
    int counter = 1;
    for (DayNumber day = start; day <= horizon; ++day) {
        const int weekday = Days::Weekday(day);
        const bool lastOfMonth = day == Days::LastOfMonth(day);
        // The leading zero keeps the search from matching half of another day: the 5th looks for
        // "05", which is not found in "15, 25".
        const QString token = QStringLiteral("%1").arg(Days::DayOfMonth(day), 2, 10, QLatin1Char('0'));
        // One flag per day means that a date chosen twice is still added once, as with the 31st in
        // a schedule that names both "31" and the last day. The yearly sub-kinds 6 and 7 do not
        // look at the counter, since they come each year.
        bool selected = false;
        if (r.RecStyle == 1 && r.RecSubStyle == 1)
            selected = counter == 1;
        else if (r.RecStyle == 1)
            selected = weekday != 1 && weekday != 7;
        else if (r.RecStyle == 2)
            selected = counter == 1 && r.Weekdays.has(weekday);
        else if (r.RecSubStyle == 4)
            selected = counter == 1 && (r.MonthDOM.contains(token) || (lastOfMonth && r.MonthDOM.contains(LastDay)));
        else if (r.RecSubStyle == 5)
            selected = counter == 1 && isNth(day, r.MonthWOM, r.MonthDOW);
        else if (r.RecSubStyle == 6)
            selected = Days::Month(day) == r.YearMonth && Days::DayOfMonth(day) == r.YearDOM;
        else if (r.RecSubStyle == 7)
            selected = Days::Month(day) == r.YearMonth && isNth(day, r.YearWOM, r.YearDOW);
        if (selected)
            dates.push_back(day);
        // The counter moves after the day has been judged, so a Saturday or the last of a month
        // still belongs to the period it closes. With Every 3 it goes 1, 2, 3 and back to 1; with
        // Every 1 it stays at 1. The yearly and every-weekday kinds never reach the division, so
        // their Every of 0 does no harm.
        if ((r.RecStyle == 1 && r.RecSubStyle == 1) || (r.RecStyle == 2 && weekday == 7)
            || (r.RecStyle == 3 && lastOfMonth))
            counter = counter % r.Every + 1;
    }
    return dates;
}

struct RandomCase {
    RecurrencePattern rec;
    // The number of the builder that was drawn, 0 to 6. It is kept for the failure trace.
    short kind;
    DayNumber start;
    DayNumber horizon;
};

// The generator is passed by reference so that each call carries on from the last and gives a new
// recurrence. Changing the number or order of draws here changes all the cases that follow in the
// same run.
RandomCase randomCase(std::mt19937& random)
{
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const short kind = short(pick(0, 6));
    // The ranges keep to codes and intervals that dayByDay can handle, so Every starts at 1 where
    // it is counted. A yearly date may still be impossible, such as 31 April; both walks must then
    // give nothing.
    RecurrencePattern r = kind == 0   ? weekly(short(pick(1, 4)), "")
                    : kind == 1 ? monthlyOnDays(short(pick(1, 4)), "")
                    : kind == 2 ? monthlyNth(short(pick(1, 4)), short(pick(1, 5)), short(pick(1, 9)))
                    : kind == 3 ? yearlyOnDate(short(pick(1, 12)), short(pick(1, 31)))
                    : kind == 4 ? yearlyNth(short(pick(1, 12)), short(pick(1, 5)), short(pick(1, 9)))
                    : kind == 5 ? everyNDays(short(pick(1, 10)))
                                : everyWeekday();
    // Each weekday is set with a chance of one in three, whatever the kind, which replaces the
    // empty set given to weekly above. A weekly pattern may end up with no day at all, and that is
    // a case worth comparing too.
    for (int weekday = Days::Sunday; weekday <= Days::Saturday; ++weekday)
        r.Weekdays.set(weekday, pick(0, 2) == 0);
    QStringList days;
    // Each day is taken with a chance of one in ten, about three a month, and written with two
    // digits as the schedule needs.
    for (int day = 1; day <= 31; ++day) {
        if (pick(0, 9) == 0)
            days << QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
    }
    if (pick(0, 2) == 0)
        days << LastDay;
    // This replaces the empty schedule given to monthlyOnDays above. It is filled in for the other
    // kinds as well, where it must have no effect on the dates.
    r.MonthDOM = days.join(QStringLiteral(", "));
    const DayNumber start = d(2000, 1, 1) + pick(0, 4000);
    // Yearly kinds get up to 3000 days, a little over eight years, so that several dates can fall
    // inside; 800 days are plenty for the rest. The horizon is never before the start, which the
    // seeking test relies on when it draws a day between the two.
    const DayNumber horizon = start + pick(0, kind == 3 || kind == 4 ? 3000 : 800);
    return {r, kind, start, horizon};
}

TEST(PatternWalk, AgreesWithADayByDayWalk)
{
    // The fixed seed makes a failure come back on the next run of the same build. Another compiler
    // or standard library may draw other cases, because neither the order in which arguments are
    // evaluated nor the distribution's method is laid down by the language.
    std::mt19937 random(12);
    // With seven kinds drawn evenly, this gives about 80 recurrences of each.
    for (int i = 0; i < 560; ++i) {
        const RandomCase c = randomCase(random);
        SCOPED_TRACE(testing::Message() << "recurrence " << i << " kind " << c.kind << " every " << c.rec.Every);
        ASSERT_EQ(PatternWalk::Dates(c.rec, c.start, c.horizon, LastDay), dayByDay(c.rec, c.start, c.horizon));
    }
}

// The reference for a seeking walk: the complete list with the earlier dates dropped. A date equal
// to `from` is kept.
std::vector<DayNumber> onOrAfter(const std::vector<DayNumber>& dates, DayNumber from)
{
    std::vector<DayNumber> kept;
    for (const DayNumber date : dates) {
        if (date >= from)
            kept.push_back(date);
    }
    return kept;
}

// A walk that seeks a date inside the pattern's life hands out exactly the
// dates of the walk from the start on and after it: the periods are counted
// from the start either way.
TEST(PatternWalk, SeekingGivesTheDatesOfTheWalkFromTheStart)
{
    std::mt19937 random(47);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (const auto* table : {&everyNDaysCases(), &weeklyCases(), &monthlyOnDaysCases(), &monthlyNthCases(),
                              &yearlyCases(), &endRuleCases()}) {
        for (const auto& c : *table) {
            SCOPED_TRACE(c.name);
            for (int i = 0; i < 6; ++i) {
                // A row may start after its horizon, and the distribution needs a range that is
                // not reversed; the lower limit of 0 then makes the walk seek the start itself.
                const DayNumber from = c.start + pick(0, std::max(0, c.horizon - c.start));
                // Seeking must not restart the count at `from`. Every 3 days from 1 March 2008,
                // sought from the 5th, gives the 7th and the 10th, not the 5th and the 8th.
                ASSERT_EQ(PatternWalk::DatesFrom(c.rec, c.start, from, c.horizon, LastDay), onOrAfter(c.expected, from))
                    << "from " << from;
            }
        }
    }
    // The same generator goes on from the table rows above, so adding a row or changing the six
    // tries also changes the recurrences drawn here.
    for (int i = 0; i < 560; ++i) {
        const RandomCase c = randomCase(random);
        const DayNumber from = c.start + pick(0, c.horizon - c.start);
        SCOPED_TRACE(testing::Message() << "recurrence " << i << " kind " << c.kind << " from " << from);
        ASSERT_EQ(PatternWalk::DatesFrom(c.rec, c.start, from, c.horizon, LastDay),
                  onOrAfter(dayByDay(c.rec, c.start, c.horizon), from));
    }
}

// A count-ended pattern ends at the date its count gives, whichever side of
// the window that lies.
TEST(PatternWalk, SeekingACountEndedPattern)
{
    RecurrencePattern r = weekly(1, "MR");
    r.SDate = d(2025, 1, 1);
    r.ADateStyle = 2;
    r.NumOccurrences = 10;
    // The start date must be set first, since the count runs from it and it is not passed
    // separately. The result has to be stored in ADate because a walk under end rule 2 stops at
    // that date; a walk that begins in the middle then needs no count of the dates before it.
    r.ADate = PatternWalk::EndDateFromCount(r, r.NumOccurrences, CalendarEndDate);
    // 2, 6, 9, 13, 16, 20, 23, 27 and 30 January, then 3 February.
    ASSERT_EQ(r.ADate, d(2025, 2, 3));
    struct Window {
        const char* name;
        DayNumber first;
        DayNumber last;
        std::vector<DayNumber> expected;
    };
    // In the first window the eighth, ninth and tenth dates remain. Thursday 6 February also lies
    // inside it and fits the weekdays, but would be the eleventh, so it must be missing. The
    // second window holds a Monday and a Thursday as well, both after the end.
    const Window windows[] = {
        {"the count runs out inside the window", d(2025, 1, 26), d(2025, 2, 8),
         {d(2025, 1, 27), d(2025, 1, 30), d(2025, 2, 3)}},
        {"the count ran out before the window", d(2025, 2, 9), d(2025, 2, 15), {}},
        {"the count runs out after the window", d(2025, 1, 12), d(2025, 1, 18), {d(2025, 1, 13), d(2025, 1, 16)}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(PatternWalk::DatesFrom(r, r.SDate, w.first, w.last, LastDay), w.expected);
    }
}

TEST(PatternWalk, TheActionEndsTheWalk)
{
    std::vector<DayNumber> seen;
    // The action answers whether to go on. The pattern never ends and the horizon is the largest
    // date, so only the action's false answer can stop the walk this early. The third date is
    // stored before that answer, so it is among those seen.
    PatternWalk::Walk(everyNDays(1), d(2008, 1, 1), ProgramState::MaxDate, LastDay, [&](DayNumber date) {
        seen.push_back(date);
        return seen.size() < 3;
    });
    EXPECT_EQ(seen, (std::vector<DayNumber>{d(2008, 1, 1), d(2008, 1, 2), d(2008, 1, 3)}));
}

TEST(PatternWalk, SelectsNothingNamesThePatternsWithoutDates)
{
    // The question is about the pattern alone, so the two day arguments can be 0. The patterns
    // after this one fail for different reasons: no weekday chosen, a date that no year has, and
    // an interval of 0.
    EXPECT_FALSE(PatternCursor(weekly(1, "M"), 0, 0, LastDay).selectsNothing());
    EXPECT_TRUE(PatternCursor(weekly(1, ""), 0, 0, LastDay).selectsNothing());
    EXPECT_TRUE(PatternCursor(yearlyOnDate(4, 31), 0, 0, LastDay).selectsNothing());
    EXPECT_TRUE(PatternCursor(monthlyNth(0, First, Mon), 0, 0, LastDay).selectsNothing());
    EXPECT_TRUE(PatternCursor(monthlyOnDays(1, "Last Day"), 0, 0, QString()).selectsNothing());
}

} // namespace
