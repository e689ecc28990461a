/*
 * Pins today's date and checks the start and end day that each time-frame code yields, then the
 * position of a day in its month and the flattening of line breaks. The frame functions take only
 * a code: they read today from the shared program state and, for code 1, the first login from the
 * open-routine port, so both must be set up before the call. Days are serial numbers, which lets
 * the tables mix calendar dates with arithmetic such as today minus 89.
 */
#include "services/Goal.h"
#include "services/OpenRoutinePort.h"
#include "services/modFuncs.h"

#include <gtest/gtest.h>

using namespace modFuncs;

namespace {

DayNumber d(int y, int m, int day) { return Days::Make(y, m, day); }

class TimeFrames : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Today is process-wide; a pinned day left here would reach the tests that follow.
        ProgramState::current().TodayDate = 0;
    }
};

// An open routine whose first login is a given day.
class RoutineFirstLoggedInOn : public OpenRoutinePort {
public:
    explicit RoutineFirstLoggedInOn(DayNumber day)
        : m_day(day)
    {
    }
    QString FileName() const override { return QStringLiteral("/routines/Plan.vtr"); }
    RoutineTerms Terms() const override { return {}; }
    DayNumber FirstLoginDate() const override { return m_day; }

private:
    DayNumber m_day;
};

} // namespace

TEST_F(TimeFrames, EveryFrameFromAFixedToday)
{
    // Both ends are inclusive, so a span of n days starts at today minus n - 1: the past 30 days
    // from 5 March start at 39512 - 29 = 39483, which is 5 February. A code without a range gives
    // 0 for both ends.
    struct Case { const char* name; DayNumber today; int code; DayNumber start; DayNumber end; };
    // Written as numbers, not built with d, so that a shift in the day count of Days::Make is
    // noticed: yesterday from a Sunday is 39509 - 1 and must equal 1 March.
    const DayNumber wed5Mar = 39512, sun2Mar = 39509, wed9Jan = 39456;
    // Weeks run from Sunday to Saturday. This week, month and year stop at today, while the last
    // ones are whole: from Wednesday 9 January, last week is 30 December to 5 January.
    const Case cases[] = {
        {"none", wed5Mar, 0, 0, 0},
        {"today", wed5Mar, 2, wed5Mar, wed5Mar},
        {"yesterday", wed5Mar, 3, wed5Mar - 1, wed5Mar - 1},
        {"this week starts on Sunday", wed5Mar, 4, d(2008, 3, 2), wed5Mar},
        {"last week", wed5Mar, 5, d(2008, 2, 24), d(2008, 3, 1)},
        {"this month", wed5Mar, 6, d(2008, 3, 1), wed5Mar},
        {"last month ends on the leap day", wed5Mar, 7, d(2008, 2, 1), d(2008, 2, 29)},
        {"this year", wed5Mar, 8, d(2008, 1, 1), wed5Mar},
        {"last year", wed5Mar, 9, d(2007, 1, 1), d(2007, 12, 31)},
        {"past 7 days", wed5Mar, 10, d(2008, 2, 28), wed5Mar},
        {"past 30 days", wed5Mar, 11, d(2008, 2, 5), wed5Mar},
        {"past 90 days", wed5Mar, 12, wed5Mar - 89, wed5Mar},
        {"past 180 days", wed5Mar, 13, wed5Mar - 179, wed5Mar},
        {"past 365 days spans the leap day", wed5Mar, 14, d(2007, 3, 7), wed5Mar},
        {"custom", wed5Mar, 15, 0, 0},
        {"unknown code", wed5Mar, 16, 0, 0},
        {"negative code", wed5Mar, -1, 0, 0},
        {"this week on a Sunday is that day", sun2Mar, 4, sun2Mar, sun2Mar},
        {"last week from a Sunday", sun2Mar, 5, d(2008, 2, 24), d(2008, 3, 1)},
        {"yesterday from a Sunday", sun2Mar, 3, d(2008, 3, 1), d(2008, 3, 1)},
        {"last week across the year", wed9Jan, 5, d(2007, 12, 30), d(2008, 1, 5)},
        {"last month across the year", wed9Jan, 7, d(2007, 12, 1), d(2007, 12, 31)},
        {"last year in January", wed9Jan, 9, d(2007, 1, 1), d(2007, 12, 31)},
        {"this year on 9 January", wed9Jan, 8, d(2008, 1, 1), wed9Jan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState::current().TodayDate = c.today;
        EXPECT_EQ(GetTimeFrameStartDate(c.code), c.start);
        EXPECT_EQ(GetTimeFrameEndDate(c.code), c.end);
    }
}

TEST_F(TimeFrames, AllRunsFromTheFirstLoginToToday)
{
    ProgramState::current().TodayDate = 39512;
    // Without an open routine it is today alone.
    EXPECT_EQ(GetTimeFrameStartDate(1), 39512);
    RoutineFirstLoggedInOn routine(39000);
    // The routine counts as open while this object lives. It is declared after the routine and so
    // is undone before the routine is destroyed.
    OpenRoutinePort::Override open(routine);
    EXPECT_EQ(GetTimeFrameStartDate(1), 39000);
    EXPECT_EQ(GetTimeFrameEndDate(1), 39512);
}

TEST(MonthPositions, WeekOfMonthAndLastDaysAcrossMonthEndsAndLeapYears)
{
    // The digit of week is (day - 1) / 7 + 1, so day 28 gives 4 and day 29 gives 5. The letter is
    // t when the same weekday does not come again in the month: 22 February 2008 is followed by
    // the 29th and gives 4f, while the 24th would need a day 31 and gives 4t.
    struct Case {
        const char* name;
        DayNumber date;
        const char* week;
        bool lastWeekday;
        bool lastWeekendDay;
        bool lastDay;
    };
    // Each of the two weekday flags is false only when a later day of the same kind follows in the
    // month. A day of the other kind gives true: Friday 22 February counts as true for the weekend
    // flag although the 23rd and 24th follow.
    const Case cases[] = {
        {"Fri 29 Feb 2008", d(2008, 2, 29), "5t", true, true, true},
        {"Thu 28 Feb 2008", d(2008, 2, 28), "4t", false, true, false},
        {"Fri 22 Feb 2008", d(2008, 2, 22), "4f", false, true, false},
        {"Sun 24 Feb 2008: no weekend day follows", d(2008, 2, 24), "4t", true, true, false},
        {"Wed 28 Feb 2007, no leap day", d(2007, 2, 28), "4t", true, true, true},
        {"Fri 28 Mar 2008: Monday 31 follows", d(2008, 3, 28), "4t", false, true, false},
        {"Sat 29 Mar 2008: Sunday 30 follows", d(2008, 3, 29), "5t", true, false, false},
        {"Sun 30 Mar 2008", d(2008, 3, 30), "5t", true, true, false},
        {"Mon 31 Mar 2008", d(2008, 3, 31), "5t", true, true, true},
        {"Tue 1 Jan 2008", d(2008, 1, 1), "1f", false, true, false},
        {"Wed 31 Dec 2008", d(2008, 12, 31), "5t", true, true, true},
        {"Sat 31 May 2008: last day on a weekend", d(2008, 5, 31), "5t", true, true, true},
        {"Fri 30 May 2008: Saturday 31 is no weekday", d(2008, 5, 30), "5t", true, true, false},
        {"Sun 1 Feb 2009, day 1", d(2009, 2, 1), "1f", true, false, false},
        {"Sat 28 Feb 2009: Feb ends on Saturday", d(2009, 2, 28), "4t", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetWeekOfMonth(c.date), QString::fromLatin1(c.week));
        EXPECT_EQ(IsLastWeekdayOfMonth(c.date), c.lastWeekday);
        EXPECT_EQ(IsLastWeekendDayOfMonth(c.date), c.lastWeekendDay);
        EXPECT_EQ(IsLastDayOfMonth(c.date), c.lastDay);
    }
}

TEST(MonthPositions, FirstAndThirtyFirstOfEveryMonth)
{
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(GetWeekOfMonth(d(2008, month, 1)), QStringLiteral("1f"));
        // Shorter months have no 31st to ask about. For the 31st, (31 - 1) / 7 + 1 = 5, and seven
        // days on is past the month's end, hence 5t.
        if (Days::DaysInMonth(d(2008, month, 1)) == 31) {
            EXPECT_EQ(GetWeekOfMonth(d(2008, month, 31)), QStringLiteral("5t"));
        }
    }
}

TEST(MakeSingleLine, LineBreaksBecomeBlanksAndTheLengthStays)
{
    // Each carriage return and each line feed becomes a blank of its own, so a pair leaves two
    // blanks and the 21 characters stay 21. Positions in the text therefore remain valid.
    const QString text = QStringLiteral("one\r\ntwo\r\nthree\nfour\r");
    const QString line = MakeSingleLine(text);
    EXPECT_EQ(line, QStringLiteral("one  two  three four "));
    EXPECT_EQ(line.size(), text.size());
    EXPECT_EQ(MakeSingleLine(QString()), QString());
}
