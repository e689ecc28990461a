// The calendar window's pane sizes without a screen: the view pane's width
// and the month block's height clamped to the window (the upper bound
// first), what a splitter's release stores, the normal window's least size,
// the task column's width, and the amounts written with a routine's
// characters.

#include "calendar/CalendarLayout.h"
#include "items/AmountFormat.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr double px(double pixels)
{
    return pixels * 15;  // twips
}

TEST(CalendarLayout, PaneSizesKeepToTheWindowAndComeBackWhenItGrows)
{
    struct Case {
        const char* name;
        bool height;        // the month block, else the view pane
        double chosenTwips;
        int window;         // inner width or height, pixels
        int expected;
    };
    const Case cases[] = {
        {"a stored width of 0 gives the smallest pane", false, 0, 1000, 60},
        {"a width below 60 pixels is raised", false, px(50), 1000, 60},
        {"a width within the bounds is kept", false, px(333), 1000, 333},
        {"a width above 0.85 W - 2 margins is cut to it", false, px(900), 1000, 830},
        {"a window too narrow for 60 pixels gives the upper bound", false, px(200), 70, 39},
        {"the same window grown brings the width back", false, px(900), 2000, 900},
        {"a height of 0 gives the smallest block", true, 0, 800, 60},
        {"a height below 60 pixels is raised", true, px(59), 800, 60},
        {"a height within the bounds is kept", true, px(200), 800, 200},
        {"a height above 0.75 H - 2 margins is cut to it", true, px(700), 800, 580},
        {"a window too low for 60 pixels gives the upper bound", true, px(200), 100, 55},
        {"the same window grown brings the height back", true, px(700), 1200, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int got = c.height ? CalendarLayout::MonthBlockHeight(c.chosenTwips, c.window)
                                 : CalendarLayout::ViewWidth(c.chosenTwips, c.window);
        EXPECT_EQ(got, c.expected);
    }
}

TEST(CalendarLayout, TheViewSplittersReleaseStoresAWidthWithinTheOuterWindow)
{
    struct Case { const char* name; int released; int outer; double stored; };
    const Case cases[] = {
        {"far to the left", 20, 1000, px(60)},
        {"within", 400, 1000, px(400)},
        {"beyond 85 percent", 950, 1000, px(830)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(CalendarLayout::StoredViewWidth(c.released, c.outer), c.stored);
    }
}

TEST(CalendarLayout, ANormalWindowIsNeverSmallerThan4000TwipsAndTheTaskColumnTakesTheRest)
{
    EXPECT_EQ(CalendarLayout::NormalWindowTwips({3000, 5000}), QSize(4000, 5000));
    EXPECT_EQ(CalendarLayout::NormalWindowTwips({5000, 3999}), QSize(5000, 4000));
    EXPECT_EQ(CalendarLayout::NormalWindowTwips({4000, 4500}), QSize(4000, 4500));

    const std::pair<int, int> columns[] = {{100, 80}, {159, 80}, {160, 0}, {200, 40}, {500, 340}};
    for (const auto& [list, column] : columns) {
        SCOPED_TRACE(list);
        EXPECT_EQ(CalendarLayout::TaskColumnWidth(list), column);
    }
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
