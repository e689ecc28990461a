// The side panel's widths: the pane kept within its bounds, the panel's
// width with and without a pane, and where a dragged splitter may stand.

#include "mainwindow/SidePanelLayout.h"

#include <gtest/gtest.h>

namespace {

constexpr int tpp = 15;  // twips per pixel
// The functions under test take and return twips, apart from the splitter position in
// BoundSplitter, so the cases give pixel counts and convert them here; px(185) is 2775.
constexpr int px(int pixels)
{
    return pixels * tpp;
}

} // namespace

// The lower bound of 185 pixels is applied first and the upper bound last, so a narrow window can
// push the result under 185.
TEST(SidePanelLayout, ThePaneWidthStaysWithinItsBoundsTheUpperWinning)
{
    const int margin = px(10);
    struct Case {
        const char* name;
        int treeViewSize;
        int outerWidth;
        int listBarSize;
        int expected;
    };
    // The upper bound is the window less 100 pixels, two margins and the list bar: 1280 - 100 - 20
    // - 85 leaves 1075 pixels. At 350 pixels it is 145, and at 150 it is -55, so callers must
    // expect a negative width.
    const Case cases[] = {
        {"a saved 100 pixels is raised to 185", px(100), px(1280), px(85), px(185)},
        {"a width that fits stays", px(250), px(1280), px(85), px(250)},
        {"185 exactly stays", px(185), px(1280), px(85), px(185)},
        {"too wide for the window: cut to what it leaves", px(1200), px(1280), px(85),
         px(1280) - (px(100) + 2 * margin + px(85))},
        {"the list bar's width counts", px(1200), px(1280), px(151), px(1280 - 100 - 20 - 151)},
        {"a narrow window: the upper bound wins below 185", px(300), px(350), px(85), px(350 - 100 - 20 - 85)},
        {"a window narrower than its margins: below zero, as the formula gives", px(300), px(150), px(85),
         px(150 - 100 - 20 - 85)},
    };
    for (const Case& c : cases) {
        // The trace adds the row's name to a failure, and EXPECT_EQ lets the remaining rows run.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SidePanelLayout::BoundPaneWidth(c.treeViewSize, c.outerWidth, c.listBarSize, margin, tpp), c.expected);
    }
}

TEST(SidePanelLayout, ThePanelIsTheListBarAndThePaneOrTheListBarAlone)
{
    const int margin = px(10);
    EXPECT_EQ(SidePanelLayout::PanelWidth(true, px(185), margin), 2265 + px(185) + 3 * margin);
    // Without a pane the width passed in does not count: the result is 2640 twips, or 176 pixels,
    // whatever the saved pane width.
    EXPECT_EQ(SidePanelLayout::PanelWidth(false, px(185), margin), 2265 + 375);
    EXPECT_EQ(SidePanelLayout::PaneLeft(margin), 150 + 2265 + margin);
    // A splitter let go 200 pixels right of the pane's left edge.
    EXPECT_EQ(SidePanelLayout::PaneWidthAtSplitter(SidePanelLayout::PaneLeft(margin) + px(200), margin), px(200));
}

// Here the order is the reverse of the pane's bounds: the lower bound wins when the two cross.
TEST(SidePanelLayout, TheSplitterStops185PixelsIntoThePaneAnd100PixelsShortOfTheEdge)
{
    const int margin = px(10);
    const int lower = (150 + 2265 + margin) / tpp + 185;  // 356
    struct Case {
        const char* name;
        int x;
        int outerWidth;
        int expected;
    };
    // Positions are in pixels but the window width is in twips. At 400 pixels the upper bound is
    // 300, below the lower bound of 356, so 356 is expected.
    const Case cases[] = {
        {"dragged far left", 20, px(1280), lower},
        {"within the bounds", 600, px(1280), 600},
        {"dragged far right", 1270, px(1280), 1180},
        {"a narrow window: the lower bound first", 20, px(400), lower},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SidePanelLayout::BoundSplitter(c.x, c.outerWidth, margin, tpp), c.expected);
    }
}

TEST(SidePanelLayout, ThePanelKeepsWithinAShareOfTheWindowButThePaneNotBelowTheDefaultWidth)
{
    const int margin = px(10);
    // 30 percent of the window, less the list bar, its left edge and two
    // margins: the pane's room in a 1920-pixel window.
    const int roomAt1920 = px(576) - (150 + 2265 + 2 * margin);
    struct Case {
        const char* name;
        int treeViewSize;
        int outerWidth;
        int expected;
    };
    // The 250-pixel floor applies only to panes at least that wide. At 1280 the share is 384
    // pixels, which leaves 203 for the pane, so 380 becomes 250; at 1600 it leaves 299, which is
    // used as it is. A pane of 185 stays 185 even where the share leaves less.
    const Case cases[] = {
        {"a pane within the share stays", px(250), px(1920), px(250)},
        {"a pane chosen at 1920 is cut at 1280, to the default width", px(380), px(1280), px(250)},
        {"a share above the default width", px(380), px(1600), px(480) - (150 + 2265 + 2 * margin)},
        {"and comes back at 1920", px(380), px(1920), px(380)},
        {"a pane wider than the share at 1920", px(600), px(1920), roomAt1920},
        {"a small window: the pane keeps the default width", px(300), px(1024), px(250)},
        {"a pane narrower than the default is not widened", px(185), px(800), px(185)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SidePanelLayout::PaneWidthWithinShare(c.treeViewSize, c.outerWidth, margin, tpp), c.expected);
    }
}
