/*
 * Pins the numbering of days and the month arithmetic built on it, with one table of cases for
 * each test. The first test takes each date to its number and back, and reads weekday and date
 * parts from the number. The second uses Make for both inputs and expected values, so it leans on
 * the conversions that the first one checks.
 */
#include "services/DayNumber.h"
#include "services/Goal.h"

#include <gtest/gtest.h>

TEST(DayNumber, KnownDatesConvertBothWays)
{
    struct Case { const char* name; QDate date; DayNumber day; int weekday; };
    const Case cases[] = {
        {"day 0 is 30 December 1899, a Saturday", QDate(1899, 12, 30), 0, Days::Saturday},
        {"the day before day 0 is negative", QDate(1899, 12, 29), -1, Days::Friday},
        {"1 January 1900", QDate(1900, 1, 1), 2, Days::Monday},
        {"29 February 2008, leap day", QDate(2008, 2, 29), 39507, Days::Friday},
        {"5 March 2008", QDate(2008, 3, 5), 39512, Days::Wednesday},
        {"MinDate is 30 October 1980", QDate(1980, 10, 30), ProgramState::MinDate, Days::Thursday},
        {"MaxDate is 30 October 2199", QDate(2199, 10, 30), ProgramState::MaxDate, Days::Wednesday},
    };
    // The numbers count on from day 0: 31 December 1899 is 1 and 1 January 1900 is 2. Likewise 29
    // February 2008 is 39507, and five days later 5 March is 39512.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Days::FromDate(c.date), c.day);
        EXPECT_EQ(Days::ToDate(c.day), c.date);
        EXPECT_EQ(Days::Make(c.date.year(), c.date.month(), c.date.day()), c.day);
        EXPECT_EQ(Days::Weekday(c.day), c.weekday);
        EXPECT_EQ(Days::Year(c.day), c.date.year());
        EXPECT_EQ(Days::Month(c.day), c.date.month());
        EXPECT_EQ(Days::DayOfMonth(c.day), c.date.day());
    }
    // An invalid date also gives 0, the number of 30 December 1899, so the result alone cannot
    // tell the two apart.
    EXPECT_EQ(Days::FromDate(QDate()), 0);
}

TEST(DayNumber, MonthArithmeticClampsToTheTargetMonthsLastDay)
{
    const auto d = Days::Make;
    struct Case { const char* name; DayNumber got; DayNumber expected; };
    const Case cases[] = {
        {"31 January + 1 month, leap year", Days::AddMonths(d(2008, 1, 31), 1), d(2008, 2, 29)},
        {"31 January + 1 month, common year", Days::AddMonths(d(2007, 1, 31), 1), d(2007, 2, 28)},
        {"31 March - 1 month", Days::AddMonths(d(2008, 3, 31), -1), d(2008, 2, 29)},
        {"December + 1 month crosses the year", Days::AddMonths(d(2007, 12, 15), 1), d(2008, 1, 15)},
        {"29 February + 1 year", Days::AddYears(d(2008, 2, 29), 1), d(2009, 2, 28)},
        {"29 February + 4 years", Days::AddYears(d(2008, 2, 29), 4), d(2012, 2, 29)},
        {"Make clamps a day past the month's end", d(2008, 2, 31), d(2008, 2, 29)},
        {"first of month", Days::FirstOfMonth(d(2008, 2, 17)), d(2008, 2, 1)},
        {"last of a leap February", Days::LastOfMonth(d(2008, 2, 1)), d(2008, 2, 29)},
        {"last of a common February", Days::LastOfMonth(d(1900, 2, 10)), d(1900, 2, 28)},
        {"last of December", Days::LastOfMonth(d(2199, 12, 1)), d(2199, 12, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
    // A month out of range is not carried into the next year and gives 0, while a day past the
    // month's end is clamped.
    EXPECT_EQ(Days::Make(2008, 13, 1), 0);
}
