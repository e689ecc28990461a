// The calendar window's pane sizes without a screen: the view pane's share
// of the window read from the routine's stored width and written back at a
// release, each pane kept at its least size while the window has the room
// and which pane gives where it has not, the month block's
// height, the normal window's least size, and the amounts written with a
// routine's characters.

#include "calendar/CalendarLayout.h"
#include "items/AmountFormat.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr double px(double pixels)
{
    return pixels * 15;  // twips
}

// A stored width in the reference calendar of 1280 pixels.
constexpr double share(double s)
{
    return px(s * CalendarLayout::ReferenceWidthPixels);
}

TEST(CalendarLayout, TheStoredWidthIsAShareOfTheWindowKeptWithinThePanesLeastWidths)
{
    // The panes of a 1280 x 800 screen and of a 1920 x 1080 one, with the
    // week view's and the right column's least widths.
    constexpr int small = 960;
    constexpr int large = 1500;
    constexpr int view = 620;
    constexpr int side = 280;
    struct Case {
        const char* name;
        double storedTwips;
        int across;
        int expected;
    };
    const Case cases[] = {
        {"a new routine takes the default share", CalendarLayout::NewRoutineTwips, large, 1080},
        {"the default share on a small screen leaves the right column its least", CalendarLayout::NewRoutineTwips,
         small, small - side},
        {"half the reference is half the window", share(0.5), large, 750},
        {"a width chosen at 1920 keeps its share at 1280, within the least widths", share(0.45), small, view},
        {"an old absolute width beyond the reference is the whole share, less the right column",
         px(1700), large, large - side},
        {"a stored 0 gives the view its least width", 0, large, view},
        {"a negative width reads as 0", -px(300), large, view},
        {"a window short of both: the right column keeps its least, the view gives", share(0.9), 760, 480},
        {"down to half the view's least width", share(0.1), 590, 310},
        {"a still narrower window shares it by the least widths", share(0.9), 450, 310},
        {"and smaller again", share(0.9), 300, 207},
        {"no room at all", share(0.5), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CalendarLayout::ViewWidth(c.storedTwips, c.across, view, side), c.expected);
    }
}

TEST(CalendarLayout, AReleaseStoresItsShareAndTheNextLayoutOfAnyWindowKeepsIt)
{
    constexpr int view = 300;
    constexpr int side = 250;
    // Released at 60 percent of a 1500-pixel window: 60 percent of the
    // reference is stored, and a 1000-pixel window shows 600 pixels.
    const double stored = CalendarLayout::StoredViewWidth(900, 1500, view, side);
    EXPECT_DOUBLE_EQ(stored, share(0.6));
    EXPECT_EQ(CalendarLayout::ViewWidth(stored, 1000, view, side), 600);
    EXPECT_EQ(CalendarLayout::ViewWidth(stored, 1500, view, side), 900);

    // A release beyond a pane's least width stores the width laid out.
    EXPECT_DOUBLE_EQ(CalendarLayout::StoredViewWidth(20, 1000, view, side), share(0.3));
    EXPECT_DOUBLE_EQ(CalendarLayout::StoredViewWidth(990, 1000, view, side), share(0.75));

    // A split that comes out at the new routine's value is moved off it, so
    // it is never read as "never chosen".
    const double onDefault = CalendarLayout::StoredViewWidth(500, 1920, 0, 0);
    EXPECT_NE(onDefault, CalendarLayout::NewRoutineTwips);
    EXPECT_EQ(CalendarLayout::ViewWidth(onDefault, 1920, 0, 0), 500);
}

TEST(CalendarLayout, TheMonthBlockKeepsItsHeightWithinTheWindowAndComesBackWhenItGrows)
{
    constexpr int block = 190;
    constexpr int tasks = 150;
    struct Case {
        const char* name;
        double chosenTwips;
        int down;
        int expected;
    };
    const Case cases[] = {
        {"the height chosen fits", px(200), 600, 200},
        {"below the month calendar's least height", px(100), 600, block},
        {"above what leaves the task list its rows", px(500), 600, 600 - tasks},
        {"the same window grown brings the height back", px(500), 900, 500},
        {"a low window: the month calendar keeps its height, the task list scrolls", px(200), 300, block},
        {"a window too low for both", px(200), 170, 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CalendarLayout::MonthBlockHeight(c.chosenTwips, c.down, block, tasks), c.expected);
    }
}

TEST(CalendarLayout, ANormalWindowIsNeverSmallerThan4000Twips)
{
    EXPECT_EQ(CalendarLayout::NormalWindowTwips({3000, 5000}), QSize(4000, 5000));
    EXPECT_EQ(CalendarLayout::NormalWindowTwips({5000, 3999}), QSize(5000, 4000));
    EXPECT_EQ(CalendarLayout::NormalWindowTwips({4000, 4500}), QSize(4000, 4500));
}

TEST(AmountFormat, AmountsAreWrittenAndReadWithTheRoutinesCharacters)
{
    const AmountChars dollars;
    AmountChars euros;
    euros.Currency = QStringLiteral("€");
    euros.Decimal = QStringLiteral(",");
    euros.Separator = QStringLiteral(".");

    EXPECT_EQ(AmountFormat::Text(12.5, dollars, true), QStringLiteral("$12.50"));
    EXPECT_EQ(AmountFormat::Text(1234.5, euros), QStringLiteral("1234,50"));
    EXPECT_EQ(AmountFormat::Text(-0.001, dollars), QStringLiteral("0.00"));
    EXPECT_EQ(AmountFormat::EditText(0.1f, euros), QStringLiteral("0,1"));
    EXPECT_EQ(AmountFormat::EditText(16777216.0f, dollars), QStringLiteral("16777216"));

    struct Case {
        const char* text;
        const AmountChars& chars;
        std::optional<double> value;
        bool intermediate;  // may still become a number while typed
    };
    const Case cases[] = {
        {"12.50", dollars, 12.5, true},
        {" $1,234.5 ", dollars, 1234.5, true},
        {"-2", dollars, -2, true},
        {".5", dollars, 0.5, true},
        {"12,5", euros, 12.5, true},
        {"1.234,50", euros, 1234.5, true},
        {"€3", euros, 3, true},
        // "." groups digits in threes here: "12.5" is on its way to "12.500".
        {"12.5", euros, std::nullopt, true},
        {"1.2345", euros, std::nullopt, false},
        {"1,2,3", euros, std::nullopt, false},
        {"12.5", AmountChars{QStringLiteral("$"), QStringLiteral(","), QString()}, std::nullopt, false},
        {"", dollars, std::nullopt, true},
        {"-", dollars, std::nullopt, true},
        {"1,", dollars, std::nullopt, true},
        {"abc", dollars, std::nullopt, false},
        {"1e5", dollars, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(AmountFormat::Parse(text, c.chars), c.value);
        EXPECT_EQ(AmountFormat::IsIntermediate(text, c.chars), c.intermediate);
    }
    // What is written reads back.
    for (const double amount : {0.0, 12.5, 1234567.25, -3.75}) {
        SCOPED_TRACE(amount);
        EXPECT_EQ(AmountFormat::Parse(AmountFormat::Text(amount, euros, true), euros), amount);
    }
}

} // namespace
