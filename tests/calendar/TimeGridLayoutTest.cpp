// The time grid's store and geometry without a screen: the rows the
// settings give, items that overlap in time standing side by side and
// never overlapping on screen, items outside the hours drawn at the edge,
// and the strip of items without a time of day.

#include "calendar/TimeGrid.h"
#include "calendar/TimeGridGesture.h"
#include "calendar/TimeGridLayout.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Builds a TimeGrid in memory, pairs it with fixed pixel measures from this helper and checks the
// rectangles and lookups that TimeGridLayout derives from the two. The measures are read from the
// grid's settings at the moment of the call, so each test sets its hours, row code and items first
// and builds the layout last. With rows 20 pixels high, expected values can be worked out by hand:
// at 15 minutes a row, one hour is 80 pixels. The settings and gesture tests need no layout and
// compare plain minutes since midnight.
TimeGridMetrics Metrics(const TimeGrid& grid, double width = 600, double height = 2000)
{
    TimeGridMetrics m;
    m.Area = QRectF(0, 0, width, height);
    // The one-day grid gets no header height, while the modes with several lanes reserve 24 pixels
    // above the rows.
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

// The intersection must exceed a hundredth of a pixel in both directions, so items that merely
// share an edge, or differ by floating-point rounding, do not count as overlapping.
bool Overlap(const QRectF& a, const QRectF& b)
{
    return a.intersected(b).width() > 0.01 && a.intersected(b).height() > 0.01;
}

// Compares each pair once, whatever lane the items are in, and names both items on failure. It
// passes trivially for an empty layout, so callers that care about missing items must check the
// count themselves.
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
    // The start is rounded down and the end up, so no requested minute is cut off: 490 to 1075
    // becomes 480 to 1080 with either row length. An end that is not after the start is no usable
    // range and gives 0 to 1440.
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
        // This is the number of parallel sub-columns needed, not the number of items: the chain
        // has three items but needs two, because the third starts at 630, after the first ended at
        // 600.
        int subColumns;  // how many share the lane's width
    };
    // Ends are exclusive, so an item starting at 600 does not clash with one ending at 600. In the
    // last case the item at 600 reuses the first sub-column, but at 610 that one is busy until 630
    // and the second until 660, so a third is opened.
    const Case cases[] = {
        {"two overlapping", {{540, 600}, {570, 630}}, 2},
        {"three overlapping at one time", {{540, 600}, {540, 660}, {550, 570}}, 3},
        {"a chain of three where the first and last do not meet", {{540, 600}, {570, 660}, {630, 700}}, 2},
        {"one after the other share nothing", {{540, 600}, {600, 660}}, 1},
        {"the same start and end", {{600, 660}, {600, 660}}, 2},
        {"a sub-column free again is taken before a new one", {{540, 600}, {540, 660}, {600, 630}, {610, 640}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimeGrid grid(TimeGridMode::OneDay);
        for (const auto& [start, end] : c.spans)
            grid.AddItem(start, end, 0, QStringLiteral("x"), QStringLiteral("A 1"));
        const TimeGridLayout layout(grid, Metrics(grid));
        ExpectApart(layout);
        const double lane = layout.Lanes().front().Column.width();
        // Starting from the full lane width keeps the ratio below at 1 or more, even if every item
        // is as wide as the lane.
        double narrowest = lane;
        for (const PlacedItem& placed : layout.Items())
            narrowest = std::min(narrowest, placed.Rect.width());
        // The tolerance leaves room for gaps between items while still telling neighbouring counts
        // apart: for three sub-columns the ratio must lie between 2.5 and 3.5.
        EXPECT_NEAR(lane / narrowest, c.subColumns, 0.5);
        // The column is stretched by 2000 pixels up and down so that, in effect, only the left and
        // right sides are tested.
        for (const PlacedItem& placed : layout.Items())
            EXPECT_TRUE(layout.Lanes().front().Column.adjusted(0, -2000, 0, 2000).contains(placed.Rect));
    }
}

TEST(TimeGridLayout, RandomItemsNeverOverlapOnScreen)
{
    // A fixed seed makes each run produce the same 200 grids, so a failing round can be repeated.
    QRandomGenerator random(51);
    for (int round = 0; round < 200; ++round) {
        TimeGrid grid(TimeGridMode::Days);
        grid.SetFirstDate(1000);
        grid.Settings.FirstTime = 480;
        grid.Settings.LastTime = 1080;
        grid.Settings.RowIntervalCode = random.bounded(2) ? 3 : 2;
        const int count = random.bounded(1, 12);
        for (int i = 0; i < count; ++i) {
            // Starts run from 0 to 1499 and so include items without a time of day, from 1440 on,
            // as well as items outside the 8:00 to 18:00 hours. The length can be negative, which
            // puts an end before its start. The upper bounds are exclusive.
            const int start = random.bounded(0, 1500);
            const int end = start + random.bounded(-30, 300);
            grid.AddItem(start, end, 1000 + random.bounded(7), QStringLiteral("x"), QStringLiteral("A 1"));
        }
        const TimeGridLayout layout(grid, Metrics(grid, 900, 1400));
        SCOPED_TRACE(round);
        ExpectApart(layout);
        // Without this count, a layout that dropped awkward items would still pass the overlap
        // check.
        EXPECT_EQ(int(layout.Items().size()), count) << "every item dated in the week is drawn";
    }
}

TEST(TimeGridLayout, ItemsOutsideTheHoursAreDrawnAtTheEdge)
{
    TimeGrid grid(TimeGridMode::OneDay);
    grid.Settings.FirstTime = 480;   // 8:00
    grid.Settings.LastTime = 1080;   // 18:00
    const int early = grid.AddItem(420, 540, 0, QStringLiteral("7:00 to 9:00"), QStringLiteral("A 1"));
    // The start lies after the last hour shown and the end after midnight, so the item has no
    // minutes inside the grid and can only be kept in view at its bottom edge.
    const int late = grid.AddItem(1410, 1500, 0, QStringLiteral("23:30 past midnight"), QStringLiteral("A 2"));
    const int before = grid.AddItem(300, 330, 0, QStringLiteral("wholly before"), QStringLiteral("A 3"));
    // A start of 1440 is what marks an item as having no time of day; the end plays no part in
    // what is checked here.
    const int untimed = grid.AddItem(1440, 1500, 0, QStringLiteral("no time of day"), QStringLiteral("A 4"));
    const TimeGridLayout layout(grid, Metrics(grid));
    const double top = layout.YOfMinute(480);
    const double bottom = layout.YOfMinute(1080);

    EXPECT_NEAR(layout.Placed(early)->Rect.top(), top, 2);
    EXPECT_NEAR(layout.Placed(early)->Rect.bottom(), layout.YOfMinute(540), 2);
    EXPECT_NEAR(layout.Placed(late)->Rect.bottom(), bottom, 2) << "past midnight runs to the bottom";
    EXPECT_NEAR(layout.Placed(before)->Rect.top(), top, 2) << "an item before the hours is kept in view";
    // Its 30 minutes lie wholly above the grid, so clipping alone would leave no height; more than
    // half a row must remain visible.
    EXPECT_GT(layout.Placed(before)->Rect.height(), 10);

    const PlacedItem* strip = layout.Placed(untimed);
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->Timed);
    EXPECT_LT(strip->Rect.bottom(), layout.GridViewport().top() + 0.5) << "stands in the strip over the rows";
    EXPECT_EQ(grid.Item(untimed)->Start, 1440);
    EXPECT_EQ(grid.Item(late)->End, 1500) << "the values stay as given";

    // Heights read back as times of whole rows, held to the hours.
    EXPECT_EQ(layout.MinuteAt(layout.YOfMinute(600) + 1), 600);
    // A minute is the start of the row containing the height, not the nearest boundary, so one
    // pixel above 600 already belongs to the 585 row. Heights past the end give 1065, the start of
    // the last row, rather than 1080.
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
    // The lane is the column's position in the order added, not its id: 9999999 was added second
    // and so is lane 1.
    EXPECT_EQ(columns.LaneOf(*columns.Item(inRoutine)), 1);
    EXPECT_EQ(columns.LaneOf(*columns.Item(unplaced)), 0) << "an item without a column stands in the first";

    TimeGrid week(TimeGridMode::Days);
    week.SetFirstDate(46000);
    ASSERT_EQ(week.Lanes().size(), 7u);
    EXPECT_EQ(week.Lanes()[6].Date, 46006);
    const int saturday = week.AddItem(600, 660, 46006, QStringLiteral("c"), QStringLiteral("A 3"));
    const int nextSunday = week.AddItem(600, 660, 46007, QStringLiteral("d"), QStringLiteral("A 4"));
    EXPECT_EQ(week.LaneOf(*week.Item(saturday)), 6);
    // Seven days from 46000 end at 46006. A date outside them gives -1, unlike an item without a
    // column, which falls back to lane 0.
    EXPECT_EQ(week.LaneOf(*week.Item(nextSunday)), -1);

    TimeGrid none(TimeGridMode::Columns);
    EXPECT_EQ(none.Lanes().size(), 1u) << "a column view without columns keeps one lane";
}

TEST(TimeGridLayout, WhatLiesUnderThePointer)
{
    TimeGrid week(TimeGridMode::Days);
    week.Settings.FirstTime = 480;
    week.Settings.LastTime = 1080;
    week.SetFirstDate(46000);
    const int tall = week.AddItem(600, 720, 46001, QStringLiteral("tall"), QStringLiteral("A 1"));
    const int short15 = week.AddItem(900, 915, 46001, QStringLiteral("short"), QStringLiteral("A 2"));
    const int untimed = week.AddItem(1440, 1440, 46001, QStringLiteral("all day"), QStringLiteral("A 3"));
    const TimeGridLayout layout(week, Metrics(week, 760, 1000));
    const QRectF rect = layout.Placed(tall)->Rect;
    const QRectF small = layout.Placed(short15)->Rect;
    const double x = rect.center().x();

    struct Case {
        const char* name;
        QPointF point;
        // Index 0 together with ItemPart::None means that nothing was hit.
        int index;
        ItemPart part;
    };
    // The grab distance is 4 pixels, so points 2 pixels inside the tall item count as edges. The
    // untimed item is probed 1 pixel below its top, where a timed item would report its top edge.
    // Minute 800 falls in the gap between 720 and 900.
    const Case cases[] = {
        {"the body", rect.center(), tall, ItemPart::Body},
        {"just under the top", {x, rect.top() + 2}, tall, ItemPart::TopEdge},
        {"just over the bottom", {x, rect.bottom() - 2}, tall, ItemPart::BottomEdge},
        {"a small item's edges take a third of it at most", {x, small.top() + small.height() / 2}, short15, ItemPart::Body},
        {"an item without a time of day has no edges", layout.Placed(untimed)->Rect.topLeft() + QPointF(3, 1), untimed,
         ItemPart::Body},
        {"beside the items", {x, layout.YOfMinute(800)}, 0, ItemPart::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ItemHit hit = layout.HitAt(c.point, 4);
        EXPECT_EQ(hit.Index, c.index);
        EXPECT_EQ(hit.Part, c.part);
    }

    // Edges land on the nearest row boundary; rows and lanes are found by
    // where the pointer is, held to the grid.
    EXPECT_EQ(layout.BoundaryAt(layout.YOfMinute(600) + 9), 600);
    // Half a row is 10 pixels, so 9 pixels below 600 stays there and 11 goes on to 615. Unlike
    // MinuteAt, the result can reach the end of the grid, 1080, because an edge may lie there.
    EXPECT_EQ(layout.BoundaryAt(layout.YOfMinute(600) + 11), 615);
    EXPECT_EQ(layout.BoundaryAt(layout.YOfMinute(2000)), 1080);
    // A distance converts to minutes without rounding: 30 pixels are one and a half rows of 15
    // minutes. Snapping is left to the gesture functions.
    EXPECT_DOUBLE_EQ(layout.MinutesOver(30), 22.5);
    EXPECT_EQ(layout.NearestLane(-100), 0);
    EXPECT_EQ(layout.NearestLane(rect.center().x()), 1);
    EXPECT_EQ(layout.NearestLane(5000), 6);
    EXPECT_TRUE(layout.OnRows({x, layout.YOfMinute(800)}));
    EXPECT_FALSE(layout.OnRows({layout.Gutter().center().x(), layout.YOfMinute(800)})) << "the gutter";
    EXPECT_FALSE(layout.OnRows(layout.Lanes()[1].Strip.center())) << "the strip";
    const QRectF rows = layout.RowsRect(1, 600, 720);
    EXPECT_NEAR(rows.top(), layout.YOfMinute(600), 0.01);
    // From 600 to 720 is 120 minutes, or eight 15-minute rows of 20 pixels each.
    EXPECT_NEAR(rows.height(), 8 * 20, 0.01);
    EXPECT_TRUE(layout.RowsRect(7, 600, 720).isEmpty()) << "no such lane";
}

// Moved rounds the new start and carries the length along: 540 plus 37 is 577, nearest to 570, so
// the end becomes 630. The start is held between the first and last row shown, but the end may
// pass the last hour, as 1185 does with hours ending at 1080.
TEST(TimeGridGesture, MovesAndResizesSnapToTheRows)
{
    struct Case {
        const char* name;
        std::pair<int, int> got, expected;
    };
    using namespace TimeGridGesture;
    // Resizing takes the dragged edge as given, so 495 stands even with 30-minute rows, and leaves
    // the other edge alone. For the odd start 547, one row more is 562, which goes up to the
    // boundary at 570. Range takes row starts in either order and includes the later row whole:
    // 720 back to 600 in 30-minute rows gives 600 to 750.
    const Case cases[] = {
        {"a move rounds to the nearest row", Moved(540, 600, 37, 15, 0, 1440), {570, 630}},
        {"an odd start moved lands on a row", Moved(547, 607, 15, 15, 0, 1440), {555, 615}},
        {"30-minute rows", Moved(540, 600, 44, 30, 0, 1440), {570, 630}},
        {"held to the first hour shown", Moved(510, 570, -90, 30, 480, 1080), {480, 540}},
        {"held to the last row shown, the length kept", Moved(900, 1020, 400, 15, 480, 1080), {1065, 1185}},
        {"an item shorter than a row is moved one row long", Moved(600, 600, 0, 15, 0, 1440), {600, 615}},
        {"the bottom dragged down", ResizedAtBottom(540, 600, 690, 15), {540, 690}},
        {"the bottom dragged above the start keeps one row", ResizedAtBottom(540, 600, 420, 15), {540, 555}},
        {"an odd start keeps the end on a row", ResizedAtBottom(547, 600, 540, 15), {547, 570}},
        {"the top dragged up", ResizedAtTop(540, 600, 495, 30), {495, 600}},
        {"the top dragged past the end keeps one row", ResizedAtTop(540, 600, 700, 30), {570, 600}},
        {"a range downwards", Range(600, 660, 15), {600, 675}},
        {"a range upwards", Range(720, 600, 30), {600, 750}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
}
