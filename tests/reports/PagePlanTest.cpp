// The page plan of printed rows, laid out without a screen: a generated
// report of five pages in grid units, with one memo taller than a page.

#include "PagePlanText.h"

#include "platform/print/PagePlan.h"
#include "platform/AppError.h"

#include <QFile>

#include <gtest/gtest.h>

#include <numeric>

namespace {

constexpr double PageHeight = 100;
constexpr int MemoRow = 19;

// Row 1 empty, rows 2 to 18 default rows, row 19 a memo of 230 units, then
// six more default rows: 9 rows, 9 rows, the memo over three pages with the
// last six rows below its end.
std::vector<double> SampleHeights()
{
    std::vector<double> heights(18, 10.5);
    heights.push_back(230);
    heights.insert(heights.end(), 6, 10.5);
    return heights;
}

TEST(PagePlan, WholeRowsOnEachPageAndOnlyTheTallMemoContinued)
{
    const std::vector<double> heights = SampleHeights();
    const PagePlan plan(heights, PageHeight, QStringLiteral("Sample"));
    ASSERT_EQ(plan.PageCount(), 5);

    const std::vector<std::vector<int>> starting = {
        {1, 2, 3, 4, 5, 6, 7, 8, 9},
        {10, 11, 12, 13, 14, 15, 16, 17, 18},
        {19},
        {},
        {20, 21, 22, 23, 24, 25},
    };
    std::vector<double> drawn(heights.size() + 1, 0);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const PlannedPage& page = plan.Page(n);
        EXPECT_EQ(page.Number, n);
        EXPECT_EQ(plan.RowsStartingOn(n), starting[n - 1]);
        EXPECT_EQ(page.Footer, QStringLiteral("Sample - Page %1 of 5").arg(n));
        double top = 0;
        for (const PlannedSlice& s : page.Slices) {
            EXPECT_DOUBLE_EQ(s.Top, top) << "slices follow one another";
            top += s.Height;
            drawn[s.Row] += s.Height;
            if (s.Row != MemoRow) {
                EXPECT_DOUBLE_EQ(s.Height, heights[s.Row - 1]) << "row " << s.Row << " split";
            }
        }
        EXPECT_LE(top, PageHeight);
    }
    for (std::size_t row = 1; row < drawn.size(); ++row)
        EXPECT_DOUBLE_EQ(drawn[row], heights[row - 1]) << "row " << row << " drawn whole";

    // The memo starts a fresh page and goes on where the last part ended.
    EXPECT_EQ(plan.Page(3).Slices, (std::vector<PlannedSlice>{{MemoRow, 0, 0, 100}}));
    EXPECT_EQ(plan.Page(4).Slices, (std::vector<PlannedSlice>{{MemoRow, 0, 100, 100}}));
    EXPECT_EQ(plan.Page(5).Slices.front(), (PlannedSlice{MemoRow, 0, 200, 30}));
    EXPECT_THROW(plan.Page(6), AppError);
}

// The memo's lines are 12 units high: a page holds 8 of them whole, and
// the memo is cut between two lines where its caller says where those are.
TEST(PagePlan, ARowTallerThanAPageIsCutWhereItsCallerSaysACutIsClean)
{
    const std::vector<double> heights = SampleHeights();
    std::vector<double> betweenLines;
    for (double cut = 12; cut < 230; cut += 12)
        betweenLines.push_back(cut);
    const struct {
        const char* name;
        std::vector<double> cuts;
        std::vector<double> parts;
    } cases[] = {
        {"between its lines", betweenLines, {96, 96, 38}},
        {"nowhere said", {}, {100, 100, 30}},
        {"only far from the page's foot", {50}, {50, 100, 80}},
        {"not within a page's reach", {150}, {100, 50, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PagePlan plan(heights, PageHeight, QStringLiteral("Sample"), 1, [&c](int row) {
            EXPECT_EQ(row, MemoRow) << "asked only for the row taller than a page";
            return c.cuts;
        });
        std::vector<double> parts;
        for (const PlannedPage& page : plan.Pages()) {
            for (const PlannedSlice& s : page.Slices) {
                if (s.Row == MemoRow)
                    parts.push_back(s.Height);
            }
        }
        EXPECT_EQ(parts, c.parts);
    }
}

TEST(PagePlan, AnEmptyListIsOnePage)
{
    const PagePlan plan({}, PageHeight, QStringLiteral("Nothing"));
    ASSERT_EQ(plan.PageCount(), 1);
    EXPECT_TRUE(plan.Page(1).Slices.empty());
    EXPECT_EQ(plan.Page(1).Footer, QStringLiteral("Nothing - Page 1 of 1"));
}

TEST(PagePlan, PagesAPrintGives)
{
    const PagePlan plan(SampleHeights(), PageHeight, QStringLiteral("Sample"));
    struct Case {
        const char* name;
        bool all;
        double from, to;
        std::vector<int> pages;
    };
    const Case cases[] = {
        {"all pages", true, 2, 3, {1, 2, 3, 4, 5}},
        {"pages 2 to 3", false, 2, 3, {2, 3}},
        {"the dialog's own range 1 to 999", false, 1, 999, {1, 2, 3, 4, 5}},
        {"a first page of 0", false, 0, 2, {1, 2}},
        {"parts of pages cut to whole ones", false, 2.7, 3.2, {2, 3}},
        {"a range past the last page", false, 6, 9, {}},
        {"a range that ends before it starts", false, 3, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plan.PagesToPrint(c.all, c.from, c.to), c.pages);
    }
}

TEST(PagePlan, AFrameCutByAPageBreakIsOpenOnBothPages)
{
    const PagePlan plan(SampleHeights(), PageHeight, QStringLiteral("Sample"));
    // Rows 8 and 9 end page 1, row 10 opens page 2.
    EXPECT_EQ(plan.BoxParts(8, 10), (std::vector<PlannedBoxPart>{{1, 73.5, 94.5, false, true},
                                                                 {2, 0, 10.5, true, false}}));
    // A frame on one page is closed all round.
    EXPECT_EQ(plan.BoxParts(11, 13), (std::vector<PlannedBoxPart>{{2, 10.5, 42, false, false}}));
    // The memo's frame runs over three pages.
    EXPECT_EQ(plan.BoxParts(MemoRow, MemoRow),
              (std::vector<PlannedBoxPart>{{3, 0, 100, false, true}, {4, 0, 100, true, true},
                                           {5, 0, 30, true, false}}));
}

// The reference recorded from a printed report's own row heights: the
// plan of those heights is the recorded one, page by page.
TEST(PagePlan, APrintedReportsRecordedPlanIsPlannedAgain)
{
    QFile f(QStringLiteral(REPORTS_TEST_DATA "/page-plan-five-pages.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const PagePlanText::Recorded recorded = PagePlanText::Read(QString::fromUtf8(f.readAll()));
    ASSERT_GT(recorded.Heights.size(), 30u);
    const PagePlan plan(recorded.Heights, recorded.PageHeight, recorded.Caption);
    ASSERT_EQ(plan.PageCount(), 5);
    EXPECT_EQ(PagePlanText::Pages(plan), recorded.Pages);
}

} // namespace
