// The report view drawing report documents headless: rows fitted to their
// content, spacers in proportion, frames where the composer put them, and
// the cell under a click as the windows' handlers read it.

#include "ReportSampleRows.h"

#include "ui/ReportView.h"
#include "ui/BgrColor.h"
#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QScrollBar>
#include <QTextLayout>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace reporttest;

// Colours are packed with blue in the high byte and red in the low one, so 0x00FF0000 is pure blue
// and 0x0000FFFF is red with green, yellow. The pixel scans tell a frame from a value's background
// by these two exact colours, so a test that uses them must keep them different.
constexpr qint32 FrameBgr = 0x00FF0000;   // blue
constexpr qint32 ValueBackBgr = 0x0000FFFF;   // yellow

// Holds a document and the view that draws it. The view keeps a pointer to the document, so the
// document is declared first: members are destroyed in reverse order, and the view goes while its
// document still exists. Tests add rows to the document, call Refresh, and only then read the
// layout.
struct Shown {
    ReportDocument document;
    ReportView view;

    Shown()
    {
        view.resize(800, 700);
        view.SetDocument(&document);
    }
    // Rows added to the document reach the layout here, so this has to run after the last row is
    // added and before a height or a cell is read. Showing the view and processing events delivers
    // the pending resize and paint work first.
    void Refresh()
    {
        view.Refresh();
        view.show();
        QApplication::processEvents();
    }
    QImage Picture()
    {
        Refresh();
        // Grabbing the viewport and not the whole view leaves out the scroll bars and the view's
        // border. While nothing is scrolled, a layout coordinate is therefore also a pixel
        // position in the picture.
        return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    double Height(int row) const { return view.Layout()->RowHeight(row); }
};

// Sends the press and its release straight to the widget, so the handlers have run by the time
// this returns. A caller can pass the double-click type in place of the press; no ordinary press
// then comes before it. The release names the button but reports no button as still held.
void Press(QWidget* w, Qt::MouseButton button, QPoint at, QEvent::Type type = QEvent::MouseButtonPress)
{
    QMouseEvent press(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), w->mapToGlobal(QPointF(at)), button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

// An exact match, with no tolerance for blended edge pixels. The caller keeps x and y inside the
// image, because QImage::pixel gives no meaningful result outside it.
bool Is(const QImage& image, int x, int y, qint32 bgr)
{
    return QColor(image.pixel(x, y)) == ColorFromBgr(bgr);
}

TEST(ReportView, ALongValueInALargerHeaderDataFontMakesItsRowTaller)
{
    const QString value = Words(90);
    double heights[2] = {};
    for (int i = 0; i < 2; ++i) {
        RoutinePreferences styles = NewRoutineStyles();
        // Only the data font differs between the two passes, size 10 and then 20, so any
        // difference in height comes from it.
        styles.HeaderDataSize = i == 0 ? 10 : 20;
        Shown shown;
        ReportComposer(shown.document, styles).AddHeader(QStringLiteral("Report:"), value, 0, 0, 0);
        shown.Refresh();
        // Row 2 is the first row a composer adds; row 1 is already in the document and keeps the
        // default height.
        heights[i] = shown.Height(2);
    }
    EXPECT_GT(heights[0], 0);
    // Twice the font size should give about twice the height, or more if the value needs more
    // lines. The factor 1.5 leaves room for padding and rounding.
    EXPECT_GT(heights[1], heights[0] * 1.5);
}

TEST(ReportView, ALongMemoWrapsAndItsRowGrows)
{
    const RoutinePreferences styles = NewRoutineStyles();
    Shown shown;
    const int shortRow = AddMemoRow(shown.document, styles, QStringLiteral("Notes:"), QStringLiteral("One line."), 2, 1);
    const int longRow = AddMemoRow(shown.document, styles, QStringLiteral("Notes:"), Words(5000), 2, 1);
    shown.Refresh();
    // The length limit follows the text: 5,000 characters give a limit of 5,010, so the limit
    // cannot cut the memo short.
    EXPECT_EQ(shown.document.Row(longRow).Blocks.back().Style.MaxLength, 5010);
    // 5,000 characters over 40 narrow columns make dozens of lines.
    EXPECT_GT(shown.Height(longRow), 30 * shown.Height(shortRow));
    // The whole memo is drawn: the text reaches down to the row's last lines.
    const QImage image = [&] {
        // The view is made taller than the whole sheet, so that one grab without scrolling
        // includes the memo's last lines.
        shown.view.resize(800, int(shown.view.Layout()->Height()) + 20);
        return shown.Picture();
    }();
    const QRectF text = shown.view.Layout()->CellRect(15, longRow, 54, longRow);
    // Counts pixel rows that hold some dark pixel, not the pixels themselves; the break moves on
    // after the first one found. The band is the 28 pixel rows from 30 to 2 above the cell's
    // bottom, inset at the sides to keep clear of its edges. Asking for more than 3 means a single
    // stray line does not pass for text.
    int darkRowsNearTheEnd = 0;
    for (int y = int(text.bottom()) - 30; y < int(text.bottom()) - 2; ++y)
        for (int x = int(text.left()) + 3; x < int(text.right()) - 3; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ++darkRowsNearTheEnd;
                break;
            }
    EXPECT_GT(darkRowsNearTheEnd, 3);
}

TEST(ReportView, AMemoWrapsBetweenWordsAndBreaksOnlyAWordLongerThanItsLine)
{
    const RoutinePreferences styles = NewRoutineStyles();
    Shown shown;
    // A one-letter memo is laid out first, so that the font and the usable width come from the
    // real cell and are not assumed.
    const int probeRow = AddMemoRow(shown.document, styles, QStringLiteral("Notes:"), QStringLiteral("x"), 2, 1);
    shown.Refresh();
    // This refers into the document, so everything needed from it, the font and the width, is
    // taken before further rows are added.
    const ReportBlock& memo = shown.document.Row(probeRow).Blocks.back();
    const QFontMetricsF metrics(shown.view.Layout()->BlockFont(memo.Style));
    const double width =
        shown.view.Layout()->CellRect(memo.FirstColumn, probeRow, memo.LastColumn(), probeRow).width()
        - 2 * ReportLayout::Padding;
    // Words a little wider than half the line: one to a line when words are
    // kept whole, nearly two to a line when a line may end inside a word.
    QString word;
    // The word ends up at least 0.6 of the line wide, so two of them need 1.2 lines and cannot
    // share one. The assertion below makes sure that the last letter added did not push a single
    // word past the line.
    while (metrics.horizontalAdvance(word) < width * 0.6)
        word += QLatin1Char('w');
    ASSERT_LT(metrics.horizontalAdvance(word), width);
    QStringList words;
    for (int i = 0; i < 12; ++i)
        words << word;
    const int wordsRow = AddMemoRow(shown.document, styles, QStringLiteral("Notes:"), words.join(QLatin1Char(' ')), 2, 1);
    // Four words joined without a space are at least 4 x 0.6 = 2.4 lines wide, so breaking inside
    // the word has to give three lines or more.
    const int longWordRow = AddMemoRow(shown.document, styles, QStringLiteral("Notes:"), word.repeated(4), 2, 1);
    shown.Refresh();
    // Twelve words kept whole need twelve lines. Broken anywhere, they would fill only about 12 x
    // 0.6 = 7.2 lines plus the spaces, and fall short of this bound.
    EXPECT_GE(shown.Height(wordsRow), 12 * metrics.height());
    // A word longer than the line is broken, so none of it is cut off.
    EXPECT_GE(shown.Height(longWordRow), 3 * metrics.height());
}

TEST(ReportView, SpacersAreInProportionToTheDefaultRow)
{
    Shown shown;
    const RoutinePreferences styles = NewRoutineStyles();
    ReportComposer c(shown.document, styles);
    c.AddSpace(0, 0, 1);
    c.AddSpace(0, 0, 2);
    c.AddSpace(0, 0, 10);
    shown.Refresh();
    // Pixels for one unit of row height, taken from a row of known height. A spacer of 10 units
    // must then be exactly 10 times this, with no rounding to whole pixels on the way.
    const double base = shown.Height(1) / ReportDocument::DefaultRowHeight;   // row 1 keeps the default
    EXPECT_GT(base, 0);
    EXPECT_DOUBLE_EQ(shown.Height(2), 1 * base);
    EXPECT_DOUBLE_EQ(shown.Height(3), 2 * base);
    EXPECT_DOUBLE_EQ(shown.Height(4), 10 * base);
}

TEST(ReportView, ADateIsFramedOneColumnPastItsValue)
{
    RoutinePreferences styles = NewRoutineStyles();
    styles.DateDataBorderStyle = BorderStyle::Solid;
    styles.DateDataBorderColor = FrameBgr;
    styles.DateDataBackColor = ValueBackBgr;
    Shown shown;
    ReportComposer(shown.document, styles).AddDate(QStringLiteral("Date:"), Days::Make(2008, 1, 5), 0, 0, 0);
    const QImage image = shown.Picture();
    const ReportLayout& layout = *shown.view.Layout();
    // One horizontal line of pixels through the middle of the date's row, away from the frame's
    // top and bottom edges, is enough to find where the value and the frame end.
    const int y = int(layout.RowTop(2) + layout.RowHeight(2) / 2);
    int valueRight = -1;
    int frameRight = -1;
    for (int x = 0; x < image.width(); ++x) {
        // Each match overwrites the one before, so after the scan both variables hold the
        // rightmost pixel of their colour, or -1 if the colour never appears.
        if (Is(image, x, y, ValueBackBgr))
            valueRight = x;
        if (Is(image, x, y, FrameBgr))
            frameRight = x;
    }
    ASSERT_GT(valueRight, 0);
    // Any column of the value serves as the measure of one column's width. The two pixels of
    // tolerance below cover the thickness of the frame line and rounding.
    const double column = layout.ColumnWidth(20);
    EXPECT_NEAR(frameRight - valueRight, column, 2.0) << "the frame ends one column past the value";
    EXPECT_NEAR(valueRight, layout.ColumnLeft(25), 2.0) << "the value ends with column 24";
}

TEST(ReportView, AFrameOverThreeRowsIsOneBox)
{
    RoutinePreferences styles = NewRoutineStyles();
    styles.GoalBorderColor = FrameBgr;
    QTemporaryDir dir;
    const QString sound = WriteMarker(dir.filePath(QStringLiteral("sound.png")), Qt::green);
    Shown shown;
    // The returned row is the middle one of the three: the text is in the row above it and the
    // spacer in the row below, which is why the box runs from markers - 1 to markers + 1.
    const int markers = AddGoalMemoWithSound(shown.document, styles, QStringLiteral("Finish the marathon."), sound, 2, 17,
                                             0, 0x00000000);
    const QImage image = shown.Picture();
    const ReportLayout& layout = *shown.view.Layout();
    const QRectF box = layout.CellRect(15, markers - 1, 54, markers + 1);
    const int left = int(box.left());
    // The left side runs unbroken from the text row down through the spacer.
    int framed = 0;
    // The box's left edge may fall between two pixels, so a height counts as framed when either
    // neighbouring pixel has the frame colour. The bound below allows for the ends left out here
    // and for rounding.
    for (int y = int(box.top()) + 1; y < int(box.bottom()) - 1; ++y)
        framed += Is(image, left, y, FrameBgr) || Is(image, left + 1, y, FrameBgr) ? 1 : 0;
    EXPECT_GE(framed, int(box.height()) - 3);
    // No line between the rows inside the box.
    const int middle = int(box.center().x()) + 40;   // right of the marker
    // The two boundaries inside the box are the tops of the marker row and of the spacer. Each is
    // checked one pixel to either side as well, so a line shifted by rounding is still noticed.
    for (const int row : {markers, markers + 1}) {
        const int y = int(layout.RowTop(row));
        for (int dy = -1; dy <= 1; ++dy)
            EXPECT_FALSE(Is(image, middle, y + dy, FrameBgr)) << "a line at the top of row " << row;
    }
    // The marker shows at its own size.
    EXPECT_EQ(layout.RowHeight(markers), 16);
    // Eight pixels in from the left and the top is the middle of a 16-pixel marker, which was
    // written in green.
    EXPECT_TRUE(Is(image, int(layout.ColumnLeft(15)) + 8, int(layout.RowTop(markers)) + 8, 0x0000FF00));
}

TEST(ReportView, APictureWiderThanItsSpanIsScaledDownKeepingItsShape)
{
    QTemporaryDir dir;
    const QString wide = dir.filePath(QStringLiteral("wide.png"));
    // The picture is four times as wide as it is high, so once scaled to the span its row must be
    // a quarter of the span high: a span of 600 gives 150. The small marker must keep its 16
    // pixels and not be enlarged to fill the span.
    QImage image(2000, 500, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(wide);
    const QString small = WriteMarker(dir.filePath(QStringLiteral("small.png")), Qt::red);
    Shown shown;
    const int wideRow = AddPictureRow(shown.document, wide, 2, 1);
    const int smallRow = AddPictureRow(shown.document, small, 2, 1);
    shown.Refresh();
    const ReportLayout& layout = *shown.view.Layout();
    const double span = layout.CellRect(15, wideRow, 54, wideRow).width();
    EXPECT_NEAR(layout.RowHeight(wideRow), span / 4, 1.0);
    EXPECT_EQ(layout.RowHeight(smallRow), 16);
}

TEST(ReportView, ClicksTellTheRowColumnKindIdAndMarker)
{
    QTemporaryDir dir;
    const QString sound = WriteMarker(dir.filePath(QStringLiteral("sound.png")), Qt::green);
    Shown shown;
    const RoutinePreferences styles = NewRoutineStyles();
    ReportComposer c(shown.document, styles);
    c.AddTitle(QStringLiteral("Goals Report"));
    c.AddData(QStringLiteral("Priority:"), QStringLiteral("A"), 2, ItemTypeCode::Task, 42, false, 0, 0);
    const int markers = AddGoalMemoWithSound(shown.document, styles, QStringLiteral("Text"), sound, ItemTypeCode::Goal, 17,
                                             2, 0);
    c.AddPerfStat(QStringLiteral("Active goals:"), 4);
    shown.Refresh();
    std::vector<ReportHit> clicks, doubleClicks, rightClicks;
    QObject::connect(&shown.view, &ReportView::CellClicked, [&](const ReportHit& h) { clicks.push_back(h); });
    QObject::connect(&shown.view, &ReportView::CellDoubleClicked, [&](const ReportHit& h) { doubleClicks.push_back(h); });
    QObject::connect(&shown.view, &ReportView::CellRightClicked, [&](const ReportHit& h) { rightClicks.push_back(h); });
    const ReportLayout& layout = *shown.view.Layout();
    // The centre of a cell in sheet coordinates serves directly as a mouse position, because
    // nothing is scrolled in this test.
    auto at = [&](int column, int row) {
        return layout.CellRect(column, row, column, row).center().toPoint();
    };
    QWidget* viewport = shown.view.viewport();
    Press(viewport, Qt::LeftButton, at(16, 3));
    Press(viewport, Qt::LeftButton, at(17, markers));
    Press(viewport, Qt::RightButton, at(30, 2));
    Press(viewport, Qt::LeftButton, at(20, 3), QEvent::MouseButtonDblClick);
    // Three left-button events were sent but only two count as clicks: the double click arrives
    // through its own signal alone, and so does the right click.
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0], (ReportHit{3, 16, ItemTypeCode::Task, 42, {}}));
    // The first 17 is the column clicked and the second is the goal's id; they are equal by chance
    // of the sample. The last field names the marker under the mouse and is empty for cells
    // without one.
    EXPECT_EQ(clicks[1], (ReportHit{markers, 17, ItemTypeCode::Goal, 17, QStringLiteral("A2")}));
    ASSERT_EQ(rightClicks.size(), 1u);
    EXPECT_EQ(rightClicks[0], (ReportHit{2, 30, 0, 0, {}})) << "the title reads as kind 0, id 0";
    ASSERT_EQ(doubleClicks.size(), 1u);
    EXPECT_EQ(doubleClicks[0], (ReportHit{3, 20, ItemTypeCode::Task, 42, {}}));
    // Outside the sheet: no row; the hidden tag columns never take a click.
    EXPECT_EQ(shown.view.HitAt(QPoint(5, int(layout.Height()) + 5)).Row, 0);
    EXPECT_EQ(shown.view.HitAt(QPoint(0, at(16, 3).y())).Column, ReportDocument::MarginColumn);
}

TEST(ReportView, ScrollingMovesTheCellsUnderTheMouse)
{
    Shown shown;
    const RoutinePreferences styles = NewRoutineStyles();
    ReportComposer c(shown.document, styles);
    for (int i = 0; i < 200; ++i)
        c.AddData(QStringLiteral("Row:"), QString::number(i), 4, ItemTypeCode::Task, i, false, 0, 0);
    shown.view.resize(400, 200);
    shown.Refresh();
    ASSERT_GT(shown.view.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(shown.view.HitAt(QPoint(200, 1)).Row, 1);
    // Rounding up keeps the last pixels of row 100 out of the viewport when the row's top is not a
    // whole number, so the point one pixel down lies in row 101.
    shown.view.verticalScrollBar()->setValue(qCeil(shown.view.Layout()->RowTop(101)));
    EXPECT_EQ(shown.view.HitAt(QPoint(200, 1)).Row, 101);
    // Item 0 is in row 2, so row 101 holds item 99.
    EXPECT_EQ(shown.view.HitAt(QPoint(200, 1)).ItemId, 99);
}

} // namespace

namespace {

// Every text of the document that does not run to the last column, against
// the cell it is drawn in: the width its font needs fits the cell.
void ExpectNoTextCut(const ReportLayout& layout)
{
    const ReportDocument& document = layout.Document();
    for (int r = 1; r <= document.RowCount(); ++r) {
        for (const ReportBlock& block : document.Row(r).Blocks) {
            if (block.Text.isEmpty() || block.LastColumn() >= ReportDocument::LastContentColumn)
                continue;
            const QFontMetricsF metrics(layout.BlockFont(block.Style));
            double needed = 0;
            // Text that may wrap only needs room for its widest word, since it can break at every
            // space; other text needs its full width on one line.
            if (block.Style.MultiLine) {
                for (const QString& word : block.Text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    needed = std::max(needed, metrics.horizontalAdvance(word));
            } else
                needed = metrics.horizontalAdvance(block.Text);
            const double cell = layout.CellRect(block.FirstColumn, r, block.LastColumn(), r).width();
            // The cell has to hold the padding on both sides as well as the text. Half a pixel is
            // allowed for rounding.
            EXPECT_LE(needed + 2 * ReportLayout::Padding, cell + 0.5)
                << "row " << r << " cuts \"" << block.Text.toStdString() << "\"";
        }
    }
}

} // namespace

TEST(ReportView, LabelsDatesAndHeadingsReadWholeAtEveryIndentAndSize)
{
    for (const int size : {10, 14}) {
        SCOPED_TRACE(size);
        RoutinePreferences styles = NewRoutineStyles();
        styles.DateSize = size;
        styles.MiscSize = size;
        styles.HeaderSize = size;
        // Bold text is usually wider, so these settings make the labels press harder against their
        // columns.
        styles.DateBold = true;
        styles.MiscBold = true;
        Shown shown;
        ReportComposer c(shown.document, styles);
        for (qint16 indent = 0; indent <= 4; ++indent) {
            c.AddDate(QStringLiteral("Accomplish By:"), Days::Make(2026, 12, 15), 0, 0, indent);
            c.AddData(QStringLiteral("Recurrent Support:"), QStringLiteral("12345"), 5, 0, 0, false, 0, indent);
            c.AddSupportData(QStringLiteral("Objective Support:"), QStringLiteral("3"),
                             QStringLiteral("Actual Support:"), QStringLiteral("1"), 5, 0, 0, false, 0, indent);
        }
        // The two headings stand side by side: the second starts at column 21, where the six
        // columns from 15 end, so neither can borrow room from the other.
        c.AddTableHeading({{{15, 6, 0, ReportAlignment::Centre, true}, QStringLiteral("Morning Review")},
                           {{21, 6, 0, ReportAlignment::Centre, true}, QStringLiteral("Evening Review")}});
        shown.Refresh();
        const ReportLayout& layout = *shown.view.Layout();
        ExpectNoTextCut(layout);
        // A value running to the last column wraps there; it never widens
        // the report past its columns.
        EXPECT_LT(layout.Width(), 2 * 51 * ReportDocument::ColumnWidthInCharacters
                                      * QFontMetricsF(layout.BlockFont({})).averageCharWidth());
    }
}

// A recurrence's description runs to the row's end; one longer than its
// cell wraps there on the screen as it does on paper, between words, and
// its row grows to hold every line instead of cutting the text at the right.
TEST(ReportView, AValueLongerThanItsCellWrapsAndItsRowHoldsEveryLine)
{
    const QString recurrence = QStringLiteral(
        "Weekly: Every 1 week(s) on Monday, Tuesday, Wednesday, Thursday and Friday. Start time: 6:30 PM. "
        "End time: 7:45 PM. Start: Jan. 05, 2008. End: None");
    const RoutinePreferences styles = NewRoutineStyles();
    Shown shown;
    ReportComposer c(shown.document, styles);
    // The short value in row 2 is the yardstick for the long one in row 3.
    c.AddHeader(QStringLiteral("Recurrence:"), QStringLiteral("Daily"), ItemTypeCode::Task, 1, 1);
    c.AddHeader(QStringLiteral("Recurrence:"), recurrence, ItemTypeCode::Task, 1, 1);
    shown.Refresh();
    const ReportLayout& layout = *shown.view.Layout();
    const ReportBlock& value = shown.document.Row(3).Blocks.back();
    ASSERT_EQ(value.Text, recurrence);
    const double width = layout.CellRect(value.FirstColumn, 3, value.LastColumn(), 3).width() - 2 * ReportLayout::Padding;
    QTextLayout lines;
    // Lays the value out again in the test's own text layout, at the width left inside the cell's
    // padding, so that the lines can be examined one by one and their total height compared with
    // the row.
    const double height = layout.LayOutText(lines, value, width);
    ASSERT_GE(lines.lineCount(), 2);
    int characters = 0;
    for (int i = 0; i < lines.lineCount(); ++i) {
        // The natural width is what the line's text really takes up, so this fails if a line runs
        // past the cell even though it was given the right width.
        EXPECT_LE(lines.lineAt(i).naturalTextWidth(), width + 0.5) << "line " << i;
        characters += lines.lineAt(i).textLength();
    }
    // A space at which a line breaks still counts towards that line's length, so the sum equals
    // the whole text only if nothing was dropped.
    EXPECT_EQ(characters, recurrence.size()) << "every character on a line";
    EXPECT_GE(shown.Height(3), height + 2 * ReportLayout::Padding - 0.5);
    // The factor is below 2 because padding is counted once per row, not per line: with lines of
    // 16 and padding of 2 in all, two lines against one is 34 to 18, about 1.89.
    EXPECT_GT(shown.Height(3), 1.8 * shown.Height(2)) << "the short value keeps one line";
}

// A report is shown while it is written: the rows appended since are laid
// out alone, and where one of them widens the columns every row is laid
// out again; either way the layout is the one made afresh.
TEST(ReportView, RowsAppendedAreLaidOutAsAFreshLayoutLaysThemOut)
{
    const RoutinePreferences styles = NewRoutineStyles();
    RoutinePreferences large = styles;
    large.MiscSize = 20;
    large.MiscBold = true;
    ReportDocument document;
    ReportComposer c(document, styles);
    c.AddTitle(QStringLiteral("Report"));
    c.AddHeader(QStringLiteral("Name:"), QStringLiteral("Ann Lee"), 0, 0, 0);
    // This layout starts with the title and the header already in the document; what is appended
    // later reaches it only through Extend.
    ReportLayout extended(document);
    // The cases run in order on one document and one layout, so each builds on the rows before it.
    // The last one checks that extending with no new rows, after the columns have widened, changes
    // nothing.
    const struct {
        const char* name;
        std::function<void()> append;
        bool widens;
    } cases[] = {
        {"a memo, a spacer and a header",
         [&] {
             AddMemoRow(document, styles, QStringLiteral("Notes:"), Words(400), ItemTypeCode::Goal, 2, 1);
             c.AddSpace(ItemTypeCode::Goal, 2, 2);
             c.AddHeader(QStringLiteral("Goal:"), QStringLiteral("Run"), ItemTypeCode::Goal, 2, 1);
         },
         false},
        {"a large bold label wider than its columns",
         [&] {
             // A second composer with the larger styles writes to the same document, so only this
             // row has the wide label.
             ReportComposer(document, large)
                 .AddData(QStringLiteral("Recurrent Support:"), QStringLiteral("12"), 3, 0, 0, false, 0, 0);
         },
         true},
        {"nothing", [] {}, false},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.name);
        step.append();
        // Extend returns true when the new rows widened the columns and every row had to be laid
        // out again, and false when laying out the new rows was enough.
        EXPECT_EQ(extended.Extend(), step.widens);
        const ReportLayout fresh(document);
        ASSERT_EQ(extended.RowHeights().size(), fresh.RowHeights().size());
        // Going one past the last row compares that row's bottom edge too, and so its height; the
        // columns below are treated the same way.
        for (int r = 1; r <= document.RowCount() + 1; ++r)
            EXPECT_DOUBLE_EQ(extended.RowTop(r), fresh.RowTop(r)) << "row " << r;
        for (int col = 1; col <= ReportDocument::ColumnCount + 1; ++col)
            EXPECT_DOUBLE_EQ(extended.ColumnLeft(col), fresh.ColumnLeft(col)) << "column " << col;
    }
}
