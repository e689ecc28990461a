// End date from a count and count from an end date, on the pattern walk;
// and the start and end dates that a copied recurrence derives from its
// presets.

#include "engine/PatternWalk.h"
#include "engine/RecurrenceRange.h"
#include "items/cRecurrence.h"

#include "BracketStrings.h"
#include "testsupport/ScriptedPorts.h"

#include <gtest/gtest.h>

namespace {

DayNumber d(int y, int m, int day) { return Days::Make(y, m, day); }

// A short form of a recurrence pattern, filled by position, so the order of the fields matters to
// the constants below. Fields left out keep defaults that select nothing.
struct Pattern {
    short style, sub, every;
    bool mon = false, thu = false;
    const char* monthDays = "";
    short week = 0, dayCode = 0, month = 0, dayOfMonth = 0;
};

cRecurrence make(const Pattern& p, DayNumber start)
{
    cRecurrence r;
    r.Pattern.RecStyle = p.style;
    r.Pattern.RecSubStyle = p.sub;
    r.Pattern.Every = p.every;
    r.Pattern.Weekdays.DoMon = p.mon;
    r.Pattern.Weekdays.DoThu = p.thu;
    r.Pattern.MonthDOM = QString::fromLatin1(p.monthDays);
    // Week and day code go into both the monthly and the yearly fields, so one pair serves either
    // kind.
    r.Pattern.MonthWOM = p.week;
    r.Pattern.MonthDOW = p.dayCode;
    r.Pattern.YearWOM = p.week;
    r.Pattern.YearDOW = p.dayCode;
    r.Pattern.YearMonth = p.month;
    r.Pattern.YearDOM = p.dayOfMonth;
    r.Pattern.SDate = start;
    // Rule 2 ends the recurrence by its count. Tests that work from an end date set another rule
    // after calling make.
    r.Pattern.ADateStyle = 2;
    return r;
}

const Pattern every3Days{1, 1, 3};
const Pattern every7Days{1, 1, 7};
const Pattern everyWeekday{1, 2, 1};
const Pattern fortnightlyMonThu{2, 1, 2, true, true};
const Pattern monthlyOn31{3, 4, 1, false, false, "31"};
// Has to equal the text that BracketStrings gives for the key registered in the fixture, brackets
// included; otherwise it would not be recognised as the last day.
const Pattern monthlyLastDay{3, 4, 1, false, false, "[frmMonth.btnLastDay]"};
const Pattern secondTuesday{3, 5, 1, false, false, "", 2, 3};
const Pattern secondWeekdayEvery2{3, 5, 2, false, false, "", 2, 8};
const Pattern yearly29Feb{4, 6, 1, false, false, "", 0, 0, 2, 29};
const Pattern yearly15Mar{4, 6, 1, false, false, "", 0, 0, 3, 15};
const Pattern lastWeekendDayOfMarch{4, 7, 1, false, false, "", 5, 9, 3};

class EndDate : public ::testing::Test {
protected:
    // The last-day text comes from the strings database.
    BracketStrings strings{{QStringLiteral("frmMonth.btnLastDay")}};
    // Collects the messages raised during a test, so a test can require that there were none or
    // look at the prompt of the last one.
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
};

TEST_F(EndDate, EndDateFromACount)
{
    struct Case { const char* name; Pattern p; DayNumber start; int count; DayNumber end; };
    // The count starts at the first selected date on or after the start. On alternate weeks from
    // Wednesday 2 January 2008 that gives Thursday 3, Monday 14 and Thursday 17 January; the week
    // of the 7th is skipped. Months or years without the day are passed over and do not use up the
    // count: the 31st falls on 31 January and then 31 March, and 29 February from 2009 falls in
    // 2012 and 2016.
    const Case cases[] = {
        {"every 3 days", every3Days, d(2008, 3, 1), 4, d(2008, 3, 10)},
        {"every weekday from a Saturday", everyWeekday, d(2008, 1, 5), 5, d(2008, 1, 11)},
        {"every 2 weeks on Monday and Thursday", fortnightlyMonThu, d(2008, 1, 2), 3, d(2008, 1, 17)},
        {"monthly on the 31st", monthlyOn31, d(2008, 1, 1), 2, d(2008, 3, 31)},
        {"monthly on the last day", monthlyLastDay, d(2009, 1, 15), 3, d(2009, 3, 31)},
        {"monthly on the second Tuesday", secondTuesday, d(2008, 1, 1), 3, d(2008, 3, 11)},
        {"yearly on 29 February", yearly29Feb, d(2009, 1, 1), 2, d(2016, 2, 29)},
        {"yearly on 15 March from 20 March", yearly15Mar, d(2008, 3, 20), 1, d(2009, 3, 15)},
        {"one occurrence of every N days is the start", every3Days, d(2008, 3, 1), 1, d(2008, 3, 1)},
        {"a count of 0 gives the start", secondTuesday, d(2008, 1, 1), 0, d(2008, 1, 1)},
        {"a negative count gives the start", secondTuesday, d(2008, 1, 1), -4, d(2008, 1, 1)},
        {"an unknown kind gives the start", Pattern{1, 4, 1}, d(2008, 1, 1), 3, d(2008, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cRecurrence r = make(c.p, c.start);
        r.Pattern.NumOccurrences = c.count;
        // Cleared first, so the expected date can only come from the calculation. For a count of 0
        // or less, or an unknown kind, that is the start date.
        r.Pattern.ADate = 0;
        RecurrenceRange::CalcEndDate(r.Pattern, r.Pattern.NumOccurrences, CalendarEndDate);
        EXPECT_EQ(r.Pattern.ADate, c.end);
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(EndDate, CountFromAnEndDate)
{
    struct Case { const char* name; Pattern p; short rule; short preset; DayNumber start, end; int count; };
    // Both ends are included: every 7 days from 1 to 29 January gives the 1st, 8th, 15th, 22nd and
    // 29th, so 5. Under rule 4 with preset 0, which means no end, the count still runs to ADate.
    // An interval of 0 has to finish with 0 instead of looping.
    const Case cases[] = {
        {"every 7 days", every7Days, 3, 17, d(2008, 1, 1), d(2008, 1, 29), 5},
        {"yearly on 15 March from 20 March", yearly15Mar, 3, 17, d(2008, 3, 20), d(2010, 12, 31), 2},
        {"the start and the end count when selected", monthlyOn31, 3, 17, d(2008, 1, 31), d(2008, 3, 31), 2},
        {"an end before the start", secondTuesday, 3, 17, d(2008, 1, 1), d(2007, 12, 1), 0},
        {"an end before the start, every N days", every3Days, 3, 17, d(2008, 1, 1), d(2007, 12, 1), 0},
        {"never ending: counts up to ADate", everyWeekday, 4, 0, d(2008, 1, 5), d(2008, 1, 11), 5},
        {"every 0 weeks selects nothing", Pattern{2, 1, 0, true}, 3, 17, d(2008, 1, 1), d(2008, 12, 31), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cRecurrence r = make(c.p, c.start);
        r.Pattern.ADateStyle = c.rule;
        r.Pattern.ADatePreset = c.preset;
        r.Pattern.ADate = c.end;
        // No case expects -1, so a calculation that left the count alone would fail even where 0
        // is the right answer.
        r.Pattern.NumOccurrences = -1;
        RecurrenceRange::CalcNumOccurrences(r.Pattern);
        EXPECT_EQ(r.Pattern.NumOccurrences, c.count);
    }
}

// Count to end date and back gives the count again, and the end date is the
// last date the walk hands out for that recurrence.
TEST_F(EndDate, CountAndEndDateRoundTrip)
{
    const std::pair<const char*, Pattern> patterns[] = {
        {"every 3 days", every3Days},
        {"every weekday", everyWeekday},
        {"fortnightly Monday and Thursday", fortnightlyMonThu},
        {"monthly on the 31st", monthlyOn31},
        {"monthly on the last day", monthlyLastDay},
        {"monthly on the second Tuesday", secondTuesday},
        {"every 2 months on the second weekday", secondWeekdayEvery2},
        {"yearly on 29 February", yearly29Feb},
        {"yearly on the last weekend day of March", lastWeekendDayOfMarch},
    };
    for (const auto& [name, p] : patterns) {
        // A count of 40 takes the walk far ahead: 29 February from 2008 reaches 2168, because 2100
        // is not a leap year.
        for (int count : {1, 2, 7, 40}) {
            SCOPED_TRACE(testing::Message() << name << ", " << count);
            cRecurrence r = make(p, d(2008, 1, 16));
            r.Pattern.NumOccurrences = count;
            RecurrenceRange::CalcEndDate(r.Pattern, r.Pattern.NumOccurrences, CalendarEndDate);
            const DayNumber end = r.Pattern.ADate;
            // A reference, not a copy, so the walk has to run before the rule and count are
            // changed below. Here rule 2 is still in force, and the count stops the walk long
            // before MaxDate.
            const RecurrencePattern& walked = r.Pattern;
            const auto dates =
                PatternWalk::Dates(walked, walked.SDate, ProgramState::MaxDate, PatternWalk::LastDayTextFor(walked));
            // Stops the test on a wrong size, since back() on an empty list would be undefined.
            ASSERT_EQ(int(dates.size()), count);
            EXPECT_EQ(dates.back(), end);
            // Wipes the count and switches to the end date rule, so the number checked next is
            // worked out from ADate alone.
            r.Pattern.NumOccurrences = 0;
            r.Pattern.ADateStyle = 3;
            RecurrenceRange::CalcNumOccurrences(r.Pattern);
            EXPECT_EQ(r.Pattern.NumOccurrences, count);
        }
    }
    EXPECT_EQ(messages.count(), 0);
}

// A pattern without dates leaves the end date as it was, without a box; a
// count the calendar cannot hold is reported under the calculation's label
// and keeps the end date too.
TEST_F(EndDate, APatternThatCannotReachItsCountKeepsTheEndDate)
{
    const std::pair<const char*, Pattern> patterns[] = {
        {"weekly without a day", Pattern{2, 1, 1}},
        {"monthly on no day", Pattern{3, 4, 1, false, false, "no day here"}},
        {"yearly on 31 April", Pattern{4, 6, 1, false, false, "", 0, 0, 4, 31}},
        {"yearly on day 0", Pattern{4, 6, 1, false, false, "", 0, 0, 3, 0}},
        {"every 0 days", Pattern{1, 1, 0}},
        {"every 0 months", Pattern{3, 5, 0, false, false, "", 1, 2}},
    };
    for (const auto& [name, p] : patterns) {
        SCOPED_TRACE(name);
        cRecurrence r = make(p, d(2008, 1, 1));
        r.Pattern.NumOccurrences = 3;
        // A date that is neither the start nor one the patterns could produce, so any write to
        // ADate shows. This differs from a count of 0 or an unknown kind, where the end date
        // becomes the start.
        r.Pattern.ADate = d(2009, 9, 9);
        RecurrenceRange::CalcEndDate(r.Pattern, r.Pattern.NumOccurrences, CalendarEndDate);
        EXPECT_EQ(r.Pattern.ADate, d(2009, 9, 9));
    }
    // Checked before the next case, so the single message expected there must come from that case.
    EXPECT_EQ(messages.count(), 0);

    // From 9990 on, 29 February exists in 9992 and 9996 before the year 10000, so a fifth
    // occurrence would need the year 10008.
    cRecurrence r = make(yearly29Feb, d(9990, 1, 1));
    r.Pattern.NumOccurrences = 5;
    r.Pattern.ADate = d(2009, 9, 9);
    RecurrenceRange::CalcEndDate(r.Pattern, r.Pattern.NumOccurrences, CalendarEndDate);
    EXPECT_EQ(r.Pattern.ADate, d(2009, 9, 9));
    // Must hold before last() is read, as there has to be a message to look at.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("frmRecurrence.CalcEndDate")));
}

TEST_F(EndDate, DateRangeFromThePresets)
{
    // The create, startBefore and endBefore dates are what the recurrence holds beforehand; start,
    // end and count are what it should hold afterwards.
    struct Case {
        const char* name;
        short startPreset, rule, endPreset;
        DayNumber create, startBefore, endBefore;
        DayNumber start, end;
        int count;
    };
    // The start is derived first, from the creation date, and the end preset then counts from that
    // start: created on 31 January, one month on is 29 February, and an end one day on is 1 March.
    // End preset 1 is the exception and gives the creation date, which may lie before the start
    // and then counts 0. Months and years are cut to the last valid day, so 29 February plus a
    // year is 28 February. Start preset 17 and end preset 0 keep the dates already stored.
    const Case cases[] = {
        {"start at creation, end in one month", 1, 4, 5, d(2008, 1, 31), 0, 0, d(2008, 1, 31), d(2008, 2, 29), 30},
        {"start one month on from 31 January", 5, 4, 2, d(2008, 1, 31), 0, 0, d(2008, 2, 29), d(2008, 3, 1), 2},
        {"end of month from 31 January", 6, 4, 3, d(2008, 1, 31), 0, 0, d(2008, 1, 31), d(2008, 2, 7), 8},
        {"end of year", 11, 4, 11, d(2008, 5, 5), 0, 0, d(2008, 12, 31), d(2008, 12, 31), 1},
        {"one year on from 29 February", 10, 4, 10, d(2008, 2, 29), 0, 0, d(2009, 2, 28), d(2010, 2, 28), 366},
        {"end preset Today is the creation day", 2, 4, 1, d(2008, 1, 1), 0, 0, d(2008, 1, 2), d(2008, 1, 1), 0},
        {"custom start and no end: count to ADate", 17, 4, 0, d(2008, 1, 1), d(2008, 3, 1), d(2008, 3, 3),
         d(2008, 3, 1), d(2008, 3, 3), 3},
        {"end by date counts to it", 3, 3, 9, d(2008, 1, 1), 0, d(2008, 1, 10), d(2008, 1, 8), d(2008, 1, 10), 3},
        {"end by count derives the date", 1, 2, 9, d(2008, 1, 1), 0, 0, d(2008, 1, 1), d(2008, 1, 5), 5},
        {"an unknown end rule changes the start only", 7, 1, 9, d(2008, 1, 1), 0, d(2001, 1, 1), d(2008, 3, 1),
         d(2001, 1, 1), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With a daily pattern the count is simply the number of days with both ends included,
        // such as 31 January to 29 February 2008 giving 30.
        cRecurrence r = make(Pattern{1, 1, 1}, c.startBefore);
        r.CreateDate = c.create;
        r.SDatePreset = c.startPreset;
        r.Pattern.ADateStyle = c.rule;
        r.Pattern.ADatePreset = c.endPreset;
        r.Pattern.ADate = c.endBefore;
        // Under rule 2 the count is input and the end date follows from it. Otherwise 5 is a
        // leftover that has to be replaced, except under the unknown rule 1, where it must survive
        // together with the old end date.
        r.Pattern.NumOccurrences = c.rule == 2 ? c.count : 5;
        RecurrenceRange::CalcDateRangeInfo(r);
        EXPECT_EQ(r.Pattern.SDate, c.start);
        EXPECT_EQ(r.Pattern.ADate, c.end);
        EXPECT_EQ(r.Pattern.NumOccurrences, c.count);
    }
}

} // namespace
