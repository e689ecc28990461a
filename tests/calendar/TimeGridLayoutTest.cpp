// The time grid's store and geometry without a screen: the rows the
// settings give, items that overlap in time standing side by side and
// never overlapping on screen, items outside the hours drawn at the edge,
// and the strip of items without a time of day.

#include "calendar/TimeGrid.h"
#include "calendar/TimeGridLayout.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

TimeGridMetrics Metrics(const TimeGrid& grid, double width = 600, double height = 2000)
{
    TimeGridMetrics m;
    m.Area = QRectF(0, 0, width, height);
    m.HeaderHeight = grid.Mode() == TimeGridMode::OneDay ? 0 : 24;
    m.StripLineHeight = 18;
    m.GutterWidth = 60;
    m.RowHeight = 20;
    const auto [first, last] = grid.Settings.ShownRange(grid.Settings.FirstTime, grid.Settings.LastTime,
                                                        grid.Settings.RowMinutes());
    m.FirstMinute = first;
    m.LastMinute = last;
    m.RowMinutes = grid.Settings.RowMinutes();
    return m;
}

bool Overlap(const QRectF& a, const QRectF& b)
{
    return a.intersected(b).width() > 0.01 && a.intersected(b).height() > 0.01;
}

void ExpectApart(const TimeGridLayout& layout)
{
    const auto& items = layout.Items();
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j)
            EXPECT_FALSE(Overlap(items[i].Rect, items[j].Rect))
                << "items " << items[i].Index << " and " << items[j].Index << " overlap on screen";
}

} // namespace

TEST(TimeGridSettings, ShownHoursAndRows)
{
    struct Case {
        const char* name;
        int first, last;
        short code;
        int shownStart, shownEnd, rowMinutes;
    };
    const Case cases[] = {
        {"a new routine's 0 and 0 shows the whole day", 0, 0, 2, 0, 1440, 15},
        {"a last time before the first shows the whole day", 600, 480, 2, 0, 1440, 15},
        {"a last time equal to the first shows the whole day", 480, 480, 3, 0, 1440, 30},
        {"8:00 to 18:00 in 15-minute rows", 480, 1080, 2, 480, 1080, 15},
        {"code 3 gives 30-minute rows, rounded out to whole rows", 490, 1075, 3, 480, 1080, 30},
        {"any other code gives 15-minute rows", 490, 1075, 7, 480, 1080, 15},
        {"a last time past midnight stops at midnight", 1200, 2000, 2, 1200, 1440, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeGridSettings s;
        s.FirstTime = c.first;
        s.LastTime = c.last;
        s.RowIntervalCode = c.code;
        EXPECT_EQ(s.ShownStart(), c.shownStart);
        EXPECT_EQ(s.ShownEnd(), c.shownEnd);
        EXPECT_EQ(s.RowMinutes(), c.rowMinutes);
    }
}

TEST(TimeGridLayout, OverlappingItemsStandSideBySide)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> spans;
        int subColumns;  // how many share the lane's width
    };
    const Case cases[] = {
        {"two overlapping", {{540, 600}, {570, 630}}, 2},
        {"three overlapping at one time", {{540, 600}, {540, 660}, {550, 570}}, 3},
        {"a chain of three where the first and last do not meet", {{540, 600}, {570, 660}, {630, 700}}, 2},
        {"one after the other share nothing", {{540, 600}, {600, 660}}, 1},
        {"the same start and end", {{600, 660}, {600, 660}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeGrid grid(TimeGridMode::OneDay);
        for (const auto& [start, end] : c.spans)
            grid.AddItem(start, end, 0, QStringLiteral("x"), QStringLiteral("A 1"));
        const TimeGridLayout layout(grid, Metrics(grid));
        ExpectApart(layout);
        const double lane = layout.Lanes().front().Column.width();
        double narrowest = lane;
        for (const PlacedItem& placed : layout.Items())
            narrowest = std::min(narrowest, placed.Rect.width());
        EXPECT_NEAR(lane / narrowest, c.subColumns, 0.5);
        for (const PlacedItem& placed : layout.Items())
            EXPECT_TRUE(layout.Lanes().front().Column.adjusted(0, -2000, 0, 2000).contains(placed.Rect));
    }
}

TEST(TimeGridLayout, RandomItemsNeverOverlapOnScreen)
{
    QRandomGenerator random(51);
    for (int round = 0; round < 200; ++round) {
        TimeGrid grid(TimeGridMode::Days);
        grid.SetFirstDate(1000);
        grid.Settings.FirstTime = 480;
        grid.Settings.LastTime = 1080;
        grid.Settings.RowIntervalCode = random.bounded(2) ? 3 : 2;
        const int count = random.bounded(1, 12);
        for (int i = 0; i < count; ++i) {
            const int start = random.bounded(0, 1500);
            const int end = start + random.bounded(-30, 300);
            grid.AddItem(start, end, 1000 + random.bounded(7), QStringLiteral("x"), QStringLiteral("A 1"));
        }
        const TimeGridLayout layout(grid, Metrics(grid, 900, 1400));
        SCOPED_TRACE(round);
        ExpectApart(layout);
        EXPECT_EQ(int(layout.Items().size()), count) << "every item dated in the week is drawn";
    }
}

TEST(TimeGridLayout, ItemsOutsideTheHoursAreDrawnAtTheEdge)
{
    TimeGrid grid(TimeGridMode::OneDay);
    grid.Settings.FirstTime = 480;   // 8:00
    grid.Settings.LastTime = 1080;   // 18:00
    const int early = grid.AddItem(420, 540, 0, QStringLiteral("7:00 to 9:00"), QStringLiteral("A 1"));
    const int late = grid.AddItem(1410, 1500, 0, QStringLiteral("23:30 past midnight"), QStringLiteral("A 2"));
    const int before = grid.AddItem(300, 330, 0, QStringLiteral("wholly before"), QStringLiteral("A 3"));
    const int untimed = grid.AddItem(1440, 1500, 0, QStringLiteral("no time of day"), QStringLiteral("A 4"));
    const TimeGridLayout layout(grid, Metrics(grid));
    const double top = layout.YOfMinute(480);
    const double bottom = layout.YOfMinute(1080);

    EXPECT_NEAR(layout.Placed(early)->Rect.top(), top, 2);
    EXPECT_NEAR(layout.Placed(early)->Rect.bottom(), layout.YOfMinute(540), 2);
    EXPECT_NEAR(layout.Placed(late)->Rect.bottom(), bottom, 2) << "past midnight runs to the bottom";
    EXPECT_NEAR(layout.Placed(before)->Rect.top(), top, 2) << "an item before the hours is kept in view";
    EXPECT_GT(layout.Placed(before)->Rect.height(), 10);

    const PlacedItem* strip = layout.Placed(untimed);
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->Timed);
    EXPECT_LT(strip->Rect.bottom(), layout.GridViewport().top() + 0.5) << "stands in the strip over the rows";
    EXPECT_EQ(grid.Item(untimed)->Start, 1440);
    EXPECT_EQ(grid.Item(late)->End, 1500) << "the values stay as given";

    // Heights read back as times of whole rows, held to the hours.
    EXPECT_EQ(layout.MinuteAt(layout.YOfMinute(600) + 1), 600);
    EXPECT_EQ(layout.MinuteAt(layout.YOfMinute(600) - 1), 585);
    EXPECT_EQ(layout.MinuteAt(layout.GridViewport().top() - 50), 480);
    EXPECT_EQ(layout.MinuteAt(layout.YOfMinute(1300)), 1065);
}

TEST(TimeGridLayout, LanesOfTheThreeModes)
{
    TimeGrid columns(TimeGridMode::Columns);
    columns.AddColumn(17, QStringLiteral("Health"));
    columns.AddColumn(9999999, QStringLiteral("My Year"));
    const int inRoutine = columns.AddItem(600, 660, 0, QStringLiteral("a"), QStringLiteral("A 1"));
    columns.PutItemInColumn(inRoutine, 9999999);
    const int unplaced = columns.AddItem(600, 660, 0, QStringLiteral("b"), QStringLiteral("A 2"));
    EXPECT_EQ(columns.LaneOf(*columns.Item(inRoutine)), 1);
    EXPECT_EQ(columns.LaneOf(*columns.Item(unplaced)), 0) << "an item without a column stands in the first";

    TimeGrid week(TimeGridMode::Days);
    week.SetFirstDate(46000);
    ASSERT_EQ(week.Lanes().size(), 7u);
    EXPECT_EQ(week.Lanes()[6].Date, 46006);
    const int saturday = week.AddItem(600, 660, 46006, QStringLiteral("c"), QStringLiteral("A 3"));
    const int nextSunday = week.AddItem(600, 660, 46007, QStringLiteral("d"), QStringLiteral("A 4"));
    EXPECT_EQ(week.LaneOf(*week.Item(saturday)), 6);
    EXPECT_EQ(week.LaneOf(*week.Item(nextSunday)), -1);

    TimeGrid none(TimeGridMode::Columns);
    EXPECT_EQ(none.Lanes().size(), 1u) << "a column view without columns keeps one lane";
}
