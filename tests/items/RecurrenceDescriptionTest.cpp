// The readable description of a recurrence, one of each kind. Each key reads
// as itself in brackets, so "[Monday]" shows where the text of "Monday" stands.

#include "items/cRecurrence.h"

#include "BracketStrings.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

DayNumber d(int y, int m, int day) { return Days::Make(y, m, day); }

// Lists the names that the description may ask for, so that the fixture can hand them to
// BracketStrings. A new label, day or month name in an expected text has to be added here as well.
QStringList descriptionKeys()
{
    QStringList keys = {
        "frmRecurrence.rdoDaily", "frmRecurrence.Every", "frmRecurrence.lblDailyEvery",
        "frmRecurrence.rdoDailyWeekdays", "frmRecurrence.rdoWeekly", "frmRecurrence.lblWeekOn",
        "frmRecurrence.rdoMonthly", "frmRecurrence.lblMonthOn", "frmRecurrence.The",
        "frmRecurrence.lblMonthOfEvery", "frmRecurrence.lblMonthMonth", "frmRecurrence.rdoYearly",
        "frmRecurrence.Of", "frmRecurrence.lblStartTime", "frmRecurrence.lblDuration",
        "frmRecurrence.lblStartDate", "frmRecurrence.rdoOccurrences", "frmRecurrence.lblOccurrences",
        "frmRecurrence.rdoEndDate", "frmRecurrence.rdoADatePreset", "frmRecurrence.rdoADatePreset.NoEndDate",
        "First", "Second", "Third", "Fourth", "Last", "weekday", "weekend day",
        "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
        "January", "February", "March", "April", "May", "June", "July", "August", "September",
        "October", "November", "December", "0 minutes", "15 minutes", "30 minutes", "45 minutes",
    };
    // Slots are padded to two digits in base 10, so slot 1 gives "Time01" and slot 37 gives
    // "Time37", the forms that the expected start times below use.
    for (int slot = 1; slot <= 96; ++slot)
        keys << QStringLiteral("Time%1").arg(slot, 2, 10, QLatin1Char('0'));
    return keys;
}

class Description : public ::testing::Test {
protected:
    // The expected dates hold English month abbreviations such as "Jan.", so the default locale is
    // fixed before the test body runs instead of following the machine's settings.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Fills in an end date and a count whatever the end rule is, so the rule alone decides which
    // of them shows up in the text. Rule 3 prints ADate, 2 prints the count of 10, 4 goes by
    // ADatePreset, and with 0 or 1 the expected texts carry neither a start date nor an end.
    static cRecurrence recurrence(short style, short sub, short every, short endRule)
    {
        cRecurrence r;
        r.Pattern.RecStyle = style;
        r.Pattern.RecSubStyle = sub;
        r.Pattern.Every = every;
        r.Pattern.ADateStyle = endRule;
        r.Pattern.SDate = d(2008, 1, 7);
        r.Pattern.ADate = d(2008, 2, 29);
        r.Pattern.NumOccurrences = 10;
        r.EventStyle = 3;
        return r;
    }

    // Takes the recurrence by value: building writes RecurrenceString into the copy, so the const
    // cases can be passed and the caller's object stays as it was.
    static QString describe(cRecurrence r)
    {
        r.BuildRecurrenceString();
        return r.RecurrenceString;
    }

    BracketStrings strings{descriptionKeys()};
};

TEST_F(Description, OneOfEachKind)
{
    cRecurrence everyN = recurrence(1, 1, 2, 3);

    // Every is 0 here and no number appears in the expected text, because the weekday kind does
    // not mention its interval.
    cRecurrence weekdays = recurrence(1, 2, 0, 4);
    weekdays.Pattern.ADatePreset = 0;
    weekdays.EventStyle = 0;

    cRecurrence weekly = recurrence(2, 1, 2, 4);
    // A preset other than 0 prints the preset label followed by ADate, whereas preset 0 above
    // prints the no-end text and leaves ADate out.
    weekly.Pattern.ADatePreset = 5;
    weekly.Pattern.Weekdays.DoMon = weekly.Pattern.Weekdays.DoSat = true;

    // Differs from weekly in the end rule alone. Preset 5 is still set, but under rule 1 the start
    // date disappears along with the end.
    cRecurrence weeklyAlone = weekly;
    weeklyAlone.Pattern.ADateStyle = 1;

    cRecurrence onDays = recurrence(3, 4, 1, 1);
    // This text is copied into the description unchanged, which is why "Last Day" stands without
    // brackets in the expected string.
    onDays.Pattern.MonthDOM = QStringLiteral("01, 15, Last Day");

    // An appointment on the second Tuesday of every 3 months, 10 times.
    cRecurrence nth = recurrence(3, 5, 3, 2);
    // Week 2 reads as [Second] and day code 3 as [Tuesday]; code 2 is Monday and 9 is the weekend
    // day, as other cases show.
    nth.Pattern.MonthWOM = 2;
    nth.Pattern.MonthDOW = 3;
    // Style 4 is what brings the start time and duration into the text. Slot 37 becomes [Time37],
    // and 90 minutes split into 1 hour and [30 minutes].
    nth.EventStyle = 4;
    nth.STime = 37;
    nth.Duration = 90;
    nth.Pattern.SDate = d(2008, 1, 8);

    cRecurrence onDate = recurrence(4, 6, 1, 0);
    onDate.Pattern.YearMonth = 3;
    onDate.Pattern.YearDOM = 15;

    // Week 5 reads as [Last]. Unlike the yearly kind on a date, this one has no
    // [frmRecurrence.Every] in its text.
    cRecurrence yearlyNth = recurrence(4, 7, 1, 0);
    yearlyNth.Pattern.YearMonth = 11;
    yearlyNth.Pattern.YearWOM = 5;
    yearlyNth.Pattern.YearDOW = 9;

    struct Case { const char* name; cRecurrence rec; const char* expected; };
    // Punctuation is part of what is compared. The weekly text keeps its full stop even with
    // nothing after it, while the monthly text on days and both yearly ones end without one when
    // no range follows.
    const Case cases[] = {
        {"every N days, to an end date", everyN,
         "[frmRecurrence.rdoDaily]: [frmRecurrence.Every] 2 [frmRecurrence.lblDailyEvery]. "
         "[frmRecurrence.lblStartDate] Jan. 07, 2008, [frmRecurrence.rdoEndDate] Feb. 29, 2008"},
        {"every weekday, never ending", weekdays,
         "[frmRecurrence.rdoDaily]: [frmRecurrence.rdoDailyWeekdays]. "
         "[frmRecurrence.lblStartDate] Jan. 07, 2008, [frmRecurrence.rdoADatePreset.NoEndDate]."},
        {"weekly, to a preset end", weekly,
         "[frmRecurrence.rdoWeekly]: [frmRecurrence.Every] 2 [frmRecurrence.lblWeekOn] [Monday], [Saturday]. "
         "[frmRecurrence.lblStartDate] Jan. 07, 2008, [frmRecurrence.rdoADatePreset], Feb. 29, 2008"},
        {"weekly with nothing after it", weeklyAlone,
         "[frmRecurrence.rdoWeekly]: [frmRecurrence.Every] 2 [frmRecurrence.lblWeekOn] [Monday], [Saturday]."},
        {"monthly on days, the schedule as stored", onDays,
         "[frmRecurrence.rdoMonthly]: [frmRecurrence.Every] 1 [frmRecurrence.lblMonthOn] 01, 15, Last Day"},
        {"monthly on the nth weekday, an appointment", nth,
         "[frmRecurrence.rdoMonthly]: [frmRecurrence.The] [Second] [Tuesday] [frmRecurrence.lblMonthOfEvery] 3 "
         "[frmRecurrence.lblMonthMonth]. [frmRecurrence.lblStartTime] [Time37], [frmRecurrence.lblDuration]  1 - "
         "[30 minutes]. [frmRecurrence.lblStartDate] Jan. 08, 2008, [frmRecurrence.rdoOccurrences] 10 "
         "[frmRecurrence.lblOccurrences]"},
        {"yearly on a date", onDate, "[frmRecurrence.rdoYearly]: [frmRecurrence.Every] [March] 15"},
        {"yearly on the nth weekday", yearlyNth,
         "[frmRecurrence.rdoYearly]: [Last] [weekend day] [frmRecurrence.Of] [November]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(c.rec), QString::fromUtf8(c.expected));
    }
}

TEST_F(Description, DurationsAndCodesOutOfRange)
{
    struct Case { int duration; const char* expected; };
    // The hours are the whole part of the duration divided by 60, and the rest is looked up among
    // the quarter hours: 135 gives 2 and [15 minutes]. A rest that is not a quarter hour is not
    // rounded down to one, so 20 reads as [0 minutes] and not as [15 minutes].
    const Case cases[] = {
        {60, "[frmRecurrence.lblDuration]  1 - [0 minutes]"},
        {45, "[frmRecurrence.lblDuration]  0 - [45 minutes]"},
        {20, "[frmRecurrence.lblDuration]  0 - [0 minutes]"},
        {135, "[frmRecurrence.lblDuration]  2 - [15 minutes]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        // End rule 0 keeps the date range out, so the duration is the last thing in the text.
        cRecurrence r = recurrence(1, 2, 1, 0);
        r.EventStyle = 4;
        r.STime = 1;
        r.Duration = c.duration;
        EXPECT_EQ(describe(r), "[frmRecurrence.rdoDaily]: [frmRecurrence.rdoDailyWeekdays]. "
                               "[frmRecurrence.lblStartTime] [Time01], " + QString::fromUtf8(c.expected));
    }

    cRecurrence outOfRange = recurrence(4, 6, 1, 0);
    // A month number past 12 still yields a name: 13 reads as December.
    outOfRange.Pattern.YearMonth = 13;
    outOfRange.Pattern.YearDOM = 1;
    EXPECT_EQ(describe(outOfRange), QStringLiteral("[frmRecurrence.rdoYearly]: [frmRecurrence.Every] [December] 1"));

    cRecurrence noWeek = recurrence(3, 5, 1, 0);
    // Week 0 has no name, but the spaces around it remain, hence the two spaces before [Monday] in
    // the expected start.
    noWeek.Pattern.MonthWOM = 0;
    noWeek.Pattern.MonthDOW = 2;
    EXPECT_TRUE(describe(noWeek).startsWith(QStringLiteral("[frmRecurrence.rdoMonthly]: [frmRecurrence.The]  [Monday] ")));
}

TEST_F(Description, BuildingAgainGivesTheSameText)
{
    cRecurrence r = recurrence(2, 1, 1, 3);
    r.Pattern.Weekdays.DoWed = true;
    // Built directly on r and not through describe, which works on a copy: the second build has to
    // start with the first text already in place to show that it is replaced and not appended to.
    r.BuildRecurrenceString();
    const QString first = r.RecurrenceString;
    r.BuildRecurrenceString();
    EXPECT_EQ(r.RecurrenceString, first);

    // A kind outside the table describes its start and end only.
    cRecurrence unknown = recurrence(1, 4, 1, 3);
    unknown.RecurrenceString = QStringLiteral("old text");
    EXPECT_EQ(describe(unknown), QStringLiteral("[frmRecurrence.lblStartDate] Jan. 07, 2008, [frmRecurrence.rdoEndDate] Feb. 29, 2008"));
}

} // namespace
