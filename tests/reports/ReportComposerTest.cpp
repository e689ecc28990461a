// The composer's rows on a report document: a table of calls and the rows
// each leaves (blocks, frames, tags, heights, styles), read through the
// document's text form; the statistics rows; and the open routine's report
// area styles reaching the blocks that take them and no others.

#include "platform/AppError.h"
#include "reports/ReportComposer.h"
#include "routine/cRoutine.h"
#include "services/DayNumber.h"
#include "testsupport/ReportDocumentText.h"

#include <QFile>
#include <QLocale>
#include <functional>
#include <set>
#include <gtest/gtest.h>
#include <type_traits>

namespace {

// The composer keeps the styles it is given, so it refuses a temporary,
// which would be gone before the first row is written.
static_assert(!std::is_constructible_v<ReportComposer, ReportDocument&, RoutinePreferences>);
// Keeps the refusal above meaningful: if the constructor took no preferences at all, the check on
// a temporary would pass for the wrong reason.
static_assert(std::is_constructible_v<ReportComposer, ReportDocument&, const RoutinePreferences&>);

// Every report area gets a look of its own (its name as font, sizes 11 to
// 20, colours 0xNN0001 to 0xNN0003 for area NN), so a block styled from the
// wrong area, or a frame taken from the wrong one, shows in the text form.
RoutinePreferences DistinctStyles()
{
    RoutinePreferences p;
    // Counts the areas as the macro below expands. It goes up before it is used, so the first area
    // gets 1, size 11 and colours beginning 0x01.
    int n = 0;
#define VANTREL_TEST_AREA(Area, Style)                                                                       \
    ++n;                                                                                                     \
    p.Area##Font = QStringLiteral(#Area);                                                                    \
    p.Area##Size = qint16(10 + n);                                                                           \
    p.Area##Bold = n % 2 == 1;                                                                               \
    p.Area##Italic = n % 3 == 0;                                                                             \
    p.Area##Underline = n % 4 == 0;                                                                          \
    p.Area##Color = 0x010000 * n + 1;                                                                        \
    p.Area##BackColor = 0x010000 * n + 2;                                                                    \
    p.Area##BorderColor = 0x010000 * n + 3;                                                                  \
    p.Area##BorderStyle = Style;
    // The order of this list is part of the expected texts. HeaderData comes third, so n is 3:
    // size 13, bold because 3 is odd, italic because 3 divides by 3, foreground 0x030001. Putting
    // a new area anywhere but at the end shifts the sizes, colours and flags of those after it,
    // and the label constants below no longer match.
    VANTREL_TEST_AREA(Title, 1)
    VANTREL_TEST_AREA(Header, 2)
    VANTREL_TEST_AREA(HeaderData, 3)
    VANTREL_TEST_AREA(Goal, 4)
    VANTREL_TEST_AREA(Date, 5)
    VANTREL_TEST_AREA(DateData, 11)
    VANTREL_TEST_AREA(Memo, 12)
    VANTREL_TEST_AREA(MemoData, 13)
    VANTREL_TEST_AREA(Misc, 14)
    VANTREL_TEST_AREA(MiscData, 15)
#undef VANTREL_TEST_AREA
    return p;
}

// Fixture for the row tests. The composer is bound to the styles and the document beside it, so a
// test may change a style after construction and then look at what the next call writes to the
// document.
class Composer : public ::testing::Test {
protected:
    // Dates are expected in English, such as "Jan. 05, 2008", so the default locale is fixed here
    // rather than taken from the machine.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(m_locale); }

    // Declared ahead of the composer because members are built in order of declaration and the
    // composer's constructor takes both the styles and the document.
    RoutinePreferences styles = DistinctStyles();
    ReportDocument document;
    ReportComposer composer{document, styles};

private:
    // A default-built QLocale copies the default in force at that moment. The fixture is
    // constructed before SetUp runs, so this holds the earlier locale for TearDown to put back.
    QLocale m_locale;
};

// The lines of the text form that the label blocks of each area give.
const QString HeaderLabel = QStringLiteral("text max 100 right \"Header\" 12 fg 0x020001 bg 0x020002");
// HeaderData is area 3, hence size 13 with both bold and italic. The quoted cell text is left off
// here; the cases append it.
const QString HeaderValue = QStringLiteral("text max 100 \"HeaderData\" 13 bold italic fg 0x030001 bg 0x030002");
const QString DateLabel = QStringLiteral("text max 100 right \"Date\" 15 bold fg 0x050001 bg 0x050002");
// DateData is area 6: even, so not bold, and divisible by 3, so italic. Its frame style, 11, is
// the one given in the area list and does not follow from the 6.
const QString DateValue = QStringLiteral("text max 100 \"DateData\" 16 italic fg 0x060001 bg 0x060002");
const QString MiscLabel = QStringLiteral("text max 100 right \"Misc\" 19 bold italic fg 0x090001 bg 0x090002");
const QString MiscValue = QStringLiteral("text max 100 \"MiscData\" 20 fg 0x0A0001 bg 0x0A0002");

// Lines joined for a comparison that prints them readably when it fails.
std::string Text(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

// One line of a table test: the call to make on a cleared report and the text it must leave. The
// name goes into the failure trace.
struct RowCase {
    const char* name;
    std::function<void(ReportComposer&)> call;
    QStringList rows;   // the text form from row 2 on
};

// Runs the table of calls against one composer, clearing between cases. The columns follow one
// rule: the label starts at 5 plus the indent and spans 9, one column stays free, and the value
// starts at 15 plus the indent. At indent 3 that gives 8 to 16 and 18 onwards.
TEST_F(Composer, EachCallAppendsItsRows)
{
    // Header values run to column 54 whatever the indent, while dates and data have a width of
    // their own and a frame one column wider. Data of size 2 fills 15 to 16 and is framed 15 to
    // 17. In the expected text the frames of a row come after its blocks.
    const RowCase cases[] = {
        {"clearing leaves only the empty first row", [](ReportComposer&) {}, {}},
        {"a title spans the content columns and has no tags",
         [](ReportComposer& c) { c.AddTitle(QStringLiteral("Goals Report")); },
         {"row 2 untagged height fit",
          "  5-54 text max 100 \"Title\" 11 bold fg 0x010001 bg 0x010002 \"Goals Report\"",
          "  frame 5-54 rows 2-2 style 1 color 0x010003"}},
        {"a header at indent 0: value 15 to 54",
         [](ReportComposer& c) { c.AddHeader(QStringLiteral("Goal:"), QStringLiteral("Run"), 2, 17, 0); },
         {"row 2 kind 2 id 17 height fit",
          "  5-13 " + HeaderLabel + " \"Goal:\"",
          "  15-54 " + HeaderValue + " \"Run\"",
          "  frame 5-13 rows 2-2 style 2 color 0x020003",
          "  frame 15-54 rows 2-2 style 3 color 0x030003"}},
        {"a header at indent 3: label 8 to 16, value 18 to 54",
         [](ReportComposer& c) { c.AddHeader(QStringLiteral("Goal:"), QStringLiteral("Run"), 2, 17, 3); },
         {"row 2 kind 2 id 17 height fit",
          "  8-16 " + HeaderLabel + " \"Goal:\"",
          "  18-54 " + HeaderValue + " \"Run\"",
          "  frame 8-16 rows 2-2 style 2 color 0x020003",
          "  frame 18-54 rows 2-2 style 3 color 0x030003"}},
        {"a title header takes its value's text colour from the caller",
         [](ReportComposer& c) { c.AddTitleHeader(QStringLiteral("Task"), QStringLiteral("Call"), 3, 8, 1, 0x00C0FFEE); },
         {"row 2 kind 3 id 8 height fit",
          "  6-14 " + HeaderLabel + " \"Task\"",
          "  16-54 text max 100 \"HeaderData\" 13 bold italic fg 0xC0FFEE bg 0x030002 \"Call\"",
          "  frame 6-14 rows 2-2 style 2 color 0x020003",
          "  frame 16-54 rows 2-2 style 3 color 0x030003"}},
        {"a date value spans 10 columns and is framed over 11",
         [](ReportComposer& c) { c.AddDate(QStringLiteral("Due:"), Days::Make(2008, 1, 5), 4, 41, 0); },
         {"row 2 kind 4 id 41 height fit",
          "  5-13 " + DateLabel + " \"Due:\"",
          "  15-24 " + DateValue + " \"Jan. 05, 2008\"",
          "  frame 5-13 rows 2-2 style 5 color 0x050003",
          "  frame 15-25 rows 2-2 style 11 color 0x060003"}},
        {"a date string is written as it stands",
         [](ReportComposer& c) { c.AddDateString(QStringLiteral("Due:"), QStringLiteral("None"), 2, 5, 2); },
         {"row 2 kind 2 id 5 height fit",
          "  7-15 " + DateLabel + " \"Due:\"",
          "  17-26 " + DateValue + " \"None\"",
          "  frame 7-15 rows 2-2 style 5 color 0x050003",
          "  frame 17-27 rows 2-2 style 11 color 0x060003"}},
        {"data of size 2 is framed over 3 and takes the priority colour",
         [](ReportComposer& c) { c.AddData(QStringLiteral("Priority:"), QStringLiteral("A"), 2, 2, 6, true, 0x0000FF, 0); },
         {"row 2 kind 2 id 6 height fit",
          "  5-13 " + MiscLabel + " \"Priority:\"",
          "  15-16 text max 100 \"MiscData\" 20 fg 0x0000FF bg 0x0A0002 \"A\"",
          "  frame 5-13 rows 2-2 style 14 color 0x090003",
          "  frame 15-17 rows 2-2 style 15 color 0x0A0003"}},
        {"data that is no priority ignores the colour",
         [](ReportComposer& c) { c.AddData(QStringLiteral("Notice:"), QStringLiteral("14"), 4, 2, 6, false, 0x0000FF, 0); },
         {"row 2 kind 2 id 6 height fit",
          "  5-13 " + MiscLabel + " \"Notice:\"",
          "  15-18 " + MiscValue + " \"14\"",
          "  frame 5-13 rows 2-2 style 14 color 0x090003",
          "  frame 15-19 rows 2-2 style 15 color 0x0A0003"}},
        {"spacers take their heights and tags, nothing else",
         [](ReportComposer& c) {
             // The last argument is the height and the first two are the tags, so the three calls
             // differ only in what the row line shows: no blocks and no frames.
             c.AddSpace(2, 17, 1);
             c.AddSpace(2, 17, 2);
             c.AddSpace(0, 0, 10);
         },
         {"row 2 kind 2 id 17 height 1", "row 3 kind 2 id 17 height 2", "row 4 kind 0 id 0 height 10"}},
        {"rows follow one another",
         [](ReportComposer& c) {
             // Three different kinds of row in one report show that the row number moves on by one
             // per call and that the header's frames name row 4, where its blocks are, not row 2.
             c.AddTitle(QStringLiteral("T"));
             c.AddSpace(0, 0, 10);
             c.AddHeader(QStringLiteral("H"), QStringLiteral("D"), 0, 0, 0);
         },
         {"row 2 untagged height fit",
          "  5-54 text max 100 \"Title\" 11 bold fg 0x010001 bg 0x010002 \"T\"",
          "  frame 5-54 rows 2-2 style 1 color 0x010003",
          "row 3 kind 0 id 0 height 10",
          "row 4 kind 0 id 0 height fit",
          "  5-13 " + HeaderLabel + " \"H\"",
          "  15-54 " + HeaderValue + " \"D\"",
          "  frame 5-13 rows 4-4 style 2 color 0x020003",
          "  frame 15-54 rows 4-4 style 3 color 0x030003"}},
        {"an indent of 45 cuts the label at 54 and leaves the value out",
         [](ReportComposer& c) {
             // At indent 45 the label starts at 50 and would end at 58, so it is cut at 54. The
             // value would start at 60, past the last content column, so neither its block nor its
             // frame is written. The same holds for headers, dates and data.
             c.AddHeader(QStringLiteral("H"), QStringLiteral("D"), 2, 9, 45);
             c.AddDate(QStringLiteral("Due:"), Days::Make(2008, 1, 5), 2, 9, 45);
             c.AddData(QStringLiteral("N"), QStringLiteral("1"), 3, 2, 9, false, 0, 45);
         },
         {"row 2 kind 2 id 9 height fit",
          "  50-54 " + HeaderLabel + " \"H\"",
          "  frame 50-54 rows 2-2 style 2 color 0x020003",
          "row 3 kind 2 id 9 height fit",
          "  50-54 " + DateLabel + " \"Due:\"",
          "  frame 50-54 rows 3-3 style 5 color 0x050003",
          "row 4 kind 2 id 9 height fit",
          "  50-54 " + MiscLabel + " \"N\"",
          "  frame 50-54 rows 4-4 style 14 color 0x090003"}},
        {"a date at indent 30 frames column 55; at 31 its value is cut at 54",
         [](ReportComposer& c) {
             // The value starts at 45 and its ten columns end exactly at 54, with the frame
             // reaching 55.
             c.AddDateString(QStringLiteral("Due:"), QStringLiteral("x"), 2, 9, 30);
             // One step further the value starts at 46 and would end at 55, so it loses a column.
             // Its frame would reach 56 and is cut at 55: blocks stop at 54, frames one column
             // later.
             c.AddDateString(QStringLiteral("Due:"), QStringLiteral("x"), 2, 9, 31);
         },
         {"row 2 kind 2 id 9 height fit",
          "  35-43 " + DateLabel + " \"Due:\"",
          "  45-54 " + DateValue + " \"x\"",
          "  frame 35-43 rows 2-2 style 5 color 0x050003",
          "  frame 45-55 rows 2-2 style 11 color 0x060003",
          "row 3 kind 2 id 9 height fit",
          "  36-44 " + DateLabel + " \"Due:\"",
          "  46-54 " + DateValue + " \"x\"",
          "  frame 36-44 rows 3-3 style 5 color 0x050003",
          "  frame 46-55 rows 3-3 style 11 color 0x060003"}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the clearing something to remove. Without this row the first case, which makes no
        // call at all, would prove nothing about ClearReport.
        composer.AddTitle(QStringLiteral("left over from the last report"));
        composer.ClearReport();
        c.call(composer);
        // Row 1 is checked apart from the table because it must come out of the clearing untagged
        // and at the default height whatever the case then writes.
        EXPECT_EQ(ReportRowText(document, 1).toStdString(), "row 1 untagged height default");
        EXPECT_EQ(Text(ReportRowsText(document, 2)), Text(c.rows));
    }
}

// The limit of 100 travels with the cell's style and does not shorten the stored text: 250
// characters go in and 250 come back, for the label and for the value.
TEST_F(Composer, TextsAreKeptWholeWithTheCellsLimit)
{
    const QString longText(250, QLatin1Char('w'));
    composer.AddHeader(longText, longText, 2, 1, 0);
    const ReportRow& row = document.Row(2);
    // Stops the test if a block is missing; the loop below would otherwise pass over an empty list
    // without checking anything.
    ASSERT_EQ(row.Blocks.size(), 2u);
    for (const ReportBlock& block : row.Blocks) {
        EXPECT_EQ(block.Text.toStdString(), longText.toStdString());
        EXPECT_EQ(block.Style.MaxLength, 100);
    }
}

TEST_F(Composer, ABorderStyleOfNoneLeavesNoFrame)
{
    // Changed after the composer was built. The test depends on the composer reading the fixture's
    // styles when a row is added, not on a copy taken at construction.
    styles.HeaderBorderStyle = BorderStyle::None;
    styles.HeaderDataBorderStyle = BorderStyle::None;
    composer.AddHeader(QStringLiteral("H"), QStringLiteral("D"), 2, 1, 0);
    // Only the frames go away. The label and the value are still written, so a border style of
    // none must not be taken as a reason to skip the cell.
    EXPECT_EQ(document.Row(2).Blocks.size(), 2u);
    EXPECT_TRUE(document.Borders().empty());
}

// --- Statistics rows

const QString StatLabel = QStringLiteral("text max 100 right \"Arial\" 10 fg 0x000000 bg 0xFFFFFF");
// The number cell differs from its label in two ways: it is centred and limited to 10 characters
// instead of 100.
const QString StatValue = QStringLiteral("text max 10 centre \"Arial\" 10 fg 0x000000 bg 0xFFFFFF");
// Names row 2 outright, which works because a statistics case writes a single row straight after a
// clearing. A case with several rows would need its own frame text.
const QString HeaderFrame = QStringLiteral("rows 2-2 style 2 color 0x020003");

// Statistics rows begin at column 15, where other rows put their values. The label takes 15 to 46
// and the number 47 to 54, and a heading fills both. The label and number cells are in plain
// Arial, yet their frames take style and colour from the Header area.
TEST_F(Composer, StatisticsRows)
{
    const RowCase cases[] = {
        {"a heading is one centred cell in the Header style",
         [](ReportComposer& c) { c.AddPerfStatHeader(QStringLiteral("Support")); },
         {"row 2 kind 0 id 0 height fit",
          "  15-54 text max 100 centre \"Header\" 12 fg 0x020001 bg 0x020002 \"Support\"",
          "  frame 15-54 " + HeaderFrame}},
        {"a statistics row frames its label and its number",
         [](ReportComposer& c) { c.AddPerfStat(QStringLiteral("Active goals:"), 0); },
         {"row 2 kind 0 id 0 height fit",
          "  15-46 " + StatLabel + " \"Active goals:\"",
          "  47-54 " + StatValue + " \"0\"",
          "  frame 15-46 " + HeaderFrame,
          "  frame 47-54 " + HeaderFrame}},
        {"a total row leaves its label unframed and shows its value in the colour",
         [](ReportComposer& c) { c.AddPerfStatTotal(QStringLiteral("Success:"), 87.0f, true, 0x00FF0000); },
         {"row 2 kind 0 id 0 height fit",
          "  15-46 text max 100 right \"Arial\" 10 bold fg 0x000000 bg 0xFFFFFF \"Success:\"",
          "  47-54 text max 10 centre \"Arial\" 10 bold fg 0xFF0000 bg 0xFFFFFF \"87%\"",
          "  frame 47-54 " + HeaderFrame}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the next case back on row 2, the row its expected text and its frames name.
        composer.ClearReport();
        c.call(composer);
        EXPECT_EQ(Text(ReportRowsText(document, 2)), Text(c.rows));
    }
}

// Checks how the value cell turns numbers into text. Block 0 of the row is the label, so block 1
// is the one read.
TEST_F(Composer, StatisticsNumbersAndPercentages)
{
    struct Number { qint32 value; const char* text; };
    // The locale in force groups thousands, but 12345 must come out as "12345" and not "12,345".
    // Zero is written as a digit, not left blank.
    for (const Number n : {Number{0, "0"}, Number{12345, "12345"}, Number{-3, "-3"}, Number{1234567, "1234567"}}) {
        SCOPED_TRACE(n.text);
        composer.ClearReport();
        composer.AddPerfStat(QStringLiteral("Count:"), n.value);
        EXPECT_EQ(document.Row(2).Blocks.at(1).Text.toStdString(), n.text);
    }
    struct Total { float value; const char* text; };
    // Percentages are rounded to whole numbers, with a half going up: 86.5 gives 87, where
    // rounding a half to the even neighbour would give 86. A small negative such as -0.4 must
    // become "0%" and not "-0%".
    for (const Total t : {Total{87.0f, "87%"}, Total{0.0f, "0%"}, Total{86.5f, "87%"}, Total{12.4f, "12%"},
                          Total{100.0f, "100%"}, Total{-0.4f, "0%"}}) {
        SCOPED_TRACE(t.text);
        composer.ClearReport();
        composer.AddPerfStatTotal(QStringLiteral("Total:"), t.value, true, 0x00FF0000);
        EXPECT_EQ(document.Row(2).Blocks.at(1).Text.toStdString(), t.text);
    }
}

// The rows (and frames) the first call leaves equal those of the second.
void ExpectSameRows(const std::function<void(ReportComposer&)>& first,
                    const std::function<void(ReportComposer&)>& second, const RoutinePreferences& styles)
{
    // Two documents, so that the rows being compared have the same row numbers and neither call
    // can see what the other wrote.
    ReportDocument a;
    ReportDocument b;
    ReportComposer ca(a, styles);
    ReportComposer cb(b, styles);
    first(ca);
    second(cb);
    EXPECT_EQ(a.Rows(), b.Rows());
    EXPECT_EQ(a.Borders(), b.Borders());
    // The empty first row plus exactly one more. Without this, two calls that both wrote nothing
    // would count as equal.
    EXPECT_EQ(a.RowCount(), 2);
}

// Some statistics operations exist in pairs. Whoever changes one of a pair has to change the other
// alike, or this comparison fails.
TEST_F(Composer, TwinStatisticsOperationsGiveTheSameRows)
{
    ExpectSameRows([](ReportComposer& c) { c.AddPerfStatHeader(QStringLiteral("Logins")); },
                   [](ReportComposer& c) { c.AddRecStatHeader(QStringLiteral("Logins")); }, styles);
    ExpectSameRows([](ReportComposer& c) { c.AddPerfStat(QStringLiteral("Completed:"), 42); },
                   [](ReportComposer& c) { c.AddRecStat(QStringLiteral("Completed:"), 42); }, styles);
    // Only the flag differs between these two calls, so the total row must not depend on it.
    ExpectSameRows([](ReportComposer& c) { c.AddPerfStatTotal(QStringLiteral("Rate:"), 87.0f, true, 0x00FF0000); },
                   [](ReportComposer& c) { c.AddPerfStatTotal(QStringLiteral("Rate:"), 87.0f, false, 0x00FF0000); },
                   styles);
}

// Statistics cells borrow the Header area's border, so turning that one off must clear the frames
// from the heading, the row and the total together.
TEST_F(Composer, AHeaderBorderStyleOfNoneFramesNoStatisticsCell)
{
    styles.HeaderBorderStyle = BorderStyle::None;
    composer.AddPerfStatHeader(QStringLiteral("Support"));
    composer.AddPerfStat(QStringLiteral("Active goals:"), 4);
    composer.AddPerfStatTotal(QStringLiteral("Support:"), 50.0f, true, 0x00FF0000);
    // The empty first row and three written ones: the rows are all there, and only their frames
    // are gone.
    EXPECT_EQ(document.RowCount(), 4);
    EXPECT_TRUE(document.Borders().empty());
}

// --- The open routine's styles

class OpenRoutineStyles : public ::testing::Test {
protected:
    // The routine is one shared object, so changes made by a test would reach the tests that run
    // after it. The cast assigns only the preferences part and leaves the rest of the routine
    // alone.
    void TearDown() override { static_cast<RoutinePreferences&>(cRoutine::instance()) = m_saved; }

private:
    // Copies just the preferences out of the routine. It is filled when the fixture is
    // constructed, before the test body changes anything.
    RoutinePreferences m_saved = cRoutine::instance();
};

TEST_F(OpenRoutineStyles, AChangedHeaderStyleReachesHeaderBlocksOnly)
{
    cRoutine& routine = cRoutine::instance();
    routine.HeaderFont = QStringLiteral("Courier");
    routine.HeaderBackColor = 0x00123456;
    routine.HeaderDataFont = QStringLiteral("Verdana");

    ReportDocument document;
    // Built without preferences, unlike the fixture above, so its styles come from the open
    // routine. The checks below rely on the changes made to the routine a few lines earlier.
    ReportComposer composer(document);
    // The four calls land on rows 2 to 5 in this order: header, statistics heading, statistics
    // row, total. The row numbers in the checks follow from that.
    composer.AddHeader(QStringLiteral("Goal:"), QStringLiteral("Run"), 2, 1, 0);
    composer.AddPerfStatHeader(QStringLiteral("Support"));
    composer.AddPerfStat(QStringLiteral("Active goals:"), 4);
    composer.AddPerfStatTotal(QStringLiteral("Support:"), 50.0f, true, 0x00FF0000);

    const auto font = [&](int row, size_t block) { return document.Row(row).Blocks.at(block).Style.FontName.toStdString(); };
    const auto back = [&](int row, size_t block) { return document.Row(row).Blocks.at(block).Style.BackColor; };
    EXPECT_EQ(font(2, 0), "Courier");   // the header's label
    EXPECT_EQ(back(2, 0), 0x00123456);
    EXPECT_EQ(font(2, 1), "Verdana");   // its value is HeaderData
    EXPECT_EQ(font(3, 0), "Courier");   // the statistics heading
    EXPECT_EQ(back(3, 0), 0x00123456);
    // The statistics row and the total keep Arial 10 on white in both their cells, although the
    // Header font and background were changed. Only their frames depend on the Header area.
    for (int row : {4, 5}) {
        for (size_t block : {size_t(0), size_t(1)}) {
            // Packs row and block into one number for the trace: 51 means row 5, block 1.
            SCOPED_TRACE(row * 10 + int(block));
            EXPECT_EQ(font(row, block), "Arial");
            EXPECT_EQ(document.Row(row).Blocks.at(block).Style.FontSize, 10);
            EXPECT_EQ(back(row, block), 0x00FFFFFF);
        }
    }

    // Read at each call: a later change reaches the next row.
    routine.HeaderFont = QStringLiteral("Times");
    // The fifth row written, so it is row 6. The composer is still the one built before the font
    // changed.
    composer.AddHeader(QStringLiteral("Goal:"), QStringLiteral("Walk"), 2, 1, 0);
    EXPECT_EQ(font(6, 0), "Times");
}

// --- The document's own rules

ReportBlock Block(int firstColumn, int span)
{
    // Sets only the position; the text and the style stay at their defaults, which the style test
    // below relies on.
    ReportBlock block;
    block.FirstColumn = firstColumn;
    block.Span = span;
    return block;
}

// Follows one document from empty to two rows. A misuse such as an unknown row, the margin or an
// overlap throws, whereas running off the right edge is normal: the block is refused with false
// and the frame is cut.
TEST(ReportDocument, RowsAndFramesOutsideTheGridFail)
{
    ReportDocument document;
    // A new document already has row 1, so row 2 is the first one that does not exist.
    EXPECT_THROW(document.Row(2), AppError);
    EXPECT_THROW(document.SetTags(0, 2, 1), AppError);
    const int row = document.AppendRow();
    EXPECT_EQ(row, 2);
    EXPECT_THROW(document.AddBlock(row, Block(4, 2)), AppError);   // the margin is never written
    // Takes columns 5 to 9. The next call starts at 9 and so collides in that single column.
    EXPECT_TRUE(document.AddBlock(row, Block(5, 5)));
    EXPECT_THROW(document.AddBlock(row, Block(9, 2)), AppError);   // over the first block
    // Column 55 is one past the last content column. This gives false instead of throwing, which
    // lets a value with a large indent simply be left out.
    EXPECT_FALSE(document.AddBlock(row, Block(55, 1)));
    // The frame reaches down to row 3 while the document ends at row 2. The same two rows are
    // accepted further down, once row 3 has been appended.
    EXPECT_THROW(document.AddBorder({5, 2, 9, 3, BorderStyle::Solid, 0}), AppError);
    document.AppendRow();
    EXPECT_THROW(document.AddBlock(row, Block(20, 1)), AppError);   // blocks go on the last row only
    document.AddBorder({5, 2, 60, 3, BorderStyle::Solid, 0});   // a frame over two rows, cut at 55
    // Also shows that the frame that threw earlier left nothing behind in the list.
    ASSERT_EQ(document.Borders().size(), 1u);
    EXPECT_EQ(document.Borders()[0].LastColumn, 55);
    EXPECT_EQ(document.Borders()[0].LastRow, 3);
}

TEST(ReportDocument, BlocksOfOneSetUpShareOneStyleThatOutlivesTheOneWrittenWith)
{
    ReportDocument document;
    const int row = document.AppendRow();
    {
        // Lives only inside this inner block, so the checks after it read styles whose source is
        // gone. The document must hold its own copies.
        ReportCellStyle bold;
        bold.Bold = true;
        bold.FontName = QStringLiteral("Arial");
        document.AddBlock(row, {5, 2, QStringLiteral("a"), {}, false, bold});
        document.AddBlock(row, {7, 2, QStringLiteral("b"), {}, false, bold});
        // Alters the same object that the first two blocks were written with. Those blocks must
        // stay upright and only the third may be italic, so a kept style must not change once a
        // block uses it.
        bold.Italic = true;
        document.AddBlock(row, {9, 2, QStringLiteral("c"), {}, false, bold});
    }
    const ReportBlockList& blocks = document.Row(row).Blocks;
    ASSERT_EQ(blocks.size(), 3u);
    // Compares addresses, not values: equal styles share one stored object, and a style that
    // differs in one flag gets another.
    EXPECT_EQ(&blocks[0].Style, &blocks[1].Style) << "one copy of a set-up";
    EXPECT_NE(&blocks[1].Style, &blocks[2].Style);
    EXPECT_TRUE(blocks[0].Style.Bold);
    EXPECT_FALSE(blocks[0].Style.Italic);
    EXPECT_TRUE(blocks[2].Style.Italic);
    EXPECT_EQ(blocks[2].Style.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(Block(5, 1).Style, ReportCellStyle{}) << "a block that sets none is plain";
}

// Texts are kept once each, however many blocks show them: every block
// reads back its own text, past the point where the document's index of
// texts grows, and a cleared document starts afresh.
TEST(ReportDocument, EveryBlockReadsBackItsOwnTextAndEqualTextsAreKeptOnce)
{
    ReportDocument document;
    // Each call makes a new copy, as each item read from a file brings its own.
    const auto text = [](int i) { return QStringLiteral("text %1").arg(i % 3 == 0 ? 0 : i); };
    constexpr int Rows = 3000;
    // The second round fills the document again after a clearing, so anything left in the index of
    // texts from the first round would show up as a wrong text or a second copy.
    for (int clearings = 0; clearings < 2; ++clearings) {
        document.Clear();
        for (int i = 0; i < Rows; ++i) {
            const int row = document.AppendRow();
            document.AddBlock(row, {5, 4, text(i), {}, false, ReportCellStyle::Plain()});
            // An empty text beside a filled one: the empty block must read back empty and not pick
            // up its neighbour's text.
            document.AddBlock(row, {10, 4, {}, {}, false, ReportCellStyle::Plain()});
            document.SetTags(row, 2, i);
        }
        ASSERT_EQ(document.RowCount(), Rows + 1);
        // Mismatches are counted and checked once at the end, so a fault that hits many rows gives
        // one failure instead of thousands.
        int wrong = 0;
        std::set<const QChar*> kept;   // where the blocks of the one repeated text read it from
        for (int i = 0; i < Rows; ++i) {
            // Item i was appended after the empty first row, so it sits on row i + 2.
            const ReportRow row = document.Row(i + 2);
            wrong += row.ItemId != i || row.Blocks.size() != 2 || row.Blocks[0].Text != text(i)
                     || !row.Blocks[1].Text.isEmpty();
            // Multiples of 3 all carry "text 0", 1000 of the 3000 rows. Their character pointers
            // go into a set, which stays at one entry only if those rows read the same stored
            // copy.
            if (i % 3 == 0)
                kept.insert(row.Blocks[0].Text.constData());
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(kept.size(), 1u);
    }
}

} // namespace

namespace {

// --- A whole report in a new routine's styles, against a reviewed reference

QStringList Reference(const QString& name)
{
    QFile f(QStringLiteral(REPORTS_TEST_DATA "/") + name);
    // A file that cannot be opened gives a line naming it, so the comparison fails with the reason
    // in its output instead of against an empty list.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("missing reference ") + name};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Lines starting with # are notes in the reference file. Blank lines were dropped by the
    // split, so neither takes part in the comparison.
    lines.removeIf([](const QString& line) { return line.startsWith(QLatin1Char('#')); });
    return lines;
}

// Writes one report using titles, headers, dates, data, spacers and statistics in sequence, and
// compares the whole of it with a text file. An intended change to a default style or to a row's
// layout means updating that file as well.
TEST(SampleReport, NewRoutineStylesGiveTheReferenceRows)
{
    // Holds the default locale until the rows are written. This test has no fixture to restore it,
    // so it does so itself.
    const QLocale locale;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RoutinePreferences styles;   // a new routine's looks, with every frame solid
    styles.TitleBorderStyle = styles.HeaderBorderStyle = styles.HeaderDataBorderStyle = BorderStyle::Solid;
    styles.DateBorderStyle = styles.DateDataBorderStyle = BorderStyle::Solid;
    styles.MiscBorderStyle = styles.MiscDataBorderStyle = BorderStyle::Solid;

    ReportDocument document;
    ReportComposer c(document, styles);
    c.ClearReport();
    c.AddTitle(QStringLiteral("Goals Report"));
    c.AddSpace(0, 0, 10);
    c.AddHeader(QStringLiteral("Report:"), QStringLiteral("All Goals"), 0, 0, 0);
    c.AddDate(QStringLiteral("Date:"), Days::Make(2008, 1, 5), 0, 0, 0);
    c.AddSpace(0, 0, 10);
    c.AddTitleHeader(QStringLiteral("Goal:"), QStringLiteral("Run a marathon"), ItemTypeCode::Goal, 17, 1, 0x000000FF);
    c.AddSpace(ItemTypeCode::Goal, 17, 2);
    c.AddDateString(QStringLiteral("Accomplish By:"), QStringLiteral("None"), ItemTypeCode::Goal, 17, 1);
    c.AddSpace(ItemTypeCode::Goal, 17, 2);
    c.AddData(QStringLiteral("Priority:"), QStringLiteral("A"), 2, ItemTypeCode::Goal, 17, true, 0x0000C000, 1);
    c.AddSpace(0, 0, 10);
    c.AddPerfStatHeader(QStringLiteral("Support"));
    c.AddPerfStat(QStringLiteral("Active goals:"), 4);
    c.AddPerfStat(QStringLiteral("Sufficiently supported:"), 3);
    c.AddPerfStatTotal(QStringLiteral("Support:"), 75.0f, true, 0x00FF0000);
    QLocale::setDefault(locale);

    EXPECT_EQ(Text(ReportRowsText(document)), Text(Reference(QStringLiteral("sample-report.txt"))));
}

} // namespace
