// The calendar's day view and multi-day view as the window's loaders and
// handlers use them: the item contract, columns and unknown column keys,
// the week's first date and bands, hit tests, selection from code, the
// shown hours, the translated day names, the colours items are painted in,
// an item's title in a narrow lane, and a print of one day and of seven
// days to PDF.

#include "../items/BracketStrings.h"
#include "calendar/PredictedViewItem.h"
#include "calendar/ui/DayView.h"
#include "calendar/ui/ItemColourStyle.h"
#include "calendar/ui/MultiDayView.h"
#include "calendar/ui/TimeGridPainter.h"
#include "calendar/ui/TimeGridPrint.h"
#include "engine/CalendarColour.h"
#include "engine/PredictedEvent.h"
#include "items/cEvent.h"
#include "items/cRecurrence.h"
#include "schema/RoutinePreferences.h"
#include "services/cTranslator.h"
#include "testsupport/ScriptedPorts.h"
#include "ui/BgrColor.h"
#include "ui/PrintDialogSteps.h"
#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The key the tests give the routine's column. It lies far from the other column keys used here
// (5, 11, 12, 44), so a lookup that finds the wrong column shows up.
constexpr qint32 RoutineColumn = 9999999;
// The first lane of each week in these tests. Other days are reached by adding whole days: + 3 is
// Wednesday the 16th, + 6 is Saturday the 19th.
const DayNumber Sunday13Dec2026 = Days::Make(2026, 12, 13);

// Runs a command-line program to its end and returns what it wrote to standard output. A program
// that cannot start gives an empty string and no failure of its own, so each caller has to check
// the result: a page count, a loaded image or an expected text.
QString Tool(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    // Waits at most a minute. The return value is not looked at, so a run that timed out continues
    // with whatever output had arrived by then.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the page count from the "Pages:" line of pdfinfo's report; mid(6) skips those six
// characters. Without such a line, as when the PDF does not exist, the result is -1, which no real
// count can equal.
int PdfPageCount(const QString& pdf)
{
    for (const QString& line : Tool(QStringLiteral("pdfinfo"), {pdf}).split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// Sends a left-button press and no release, so it exercises what the view does on the press
// itself. sendEvent delivers at once, and the caller can check the outcome on the next line
// without running the event loop.
void Click(QWidget& widget, QPointF point)
{
    QMouseEvent press(QEvent::MouseButtonPress, point, widget.mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

// Whether an item is drawn in a lane, across; its time may lie scrolled out of view.
bool InLane(const TimeGridLayout& layout, int lane, int index)
{
    // Lanes count from 0 while items count from 1. The item must have a place in this layout,
    // since the pointer from Placed is used without a null check.
    const QRectF column = layout.Lanes()[size_t(lane)].Column;
    const double x = layout.Placed(index)->Rect.center().x();
    return x > column.left() && x < column.right();
}

// The middle of an item's block in the view's own coordinates, from a layout taken at the time of
// the call. An item without a place gives (-1, -1), a point outside the widget that hits nothing.
QPointF CentreOf(const TimeGridView& view, int index)
{
    // The layout is held in a local variable for as long as the pointer obtained from it is in
    // use.
    const TimeGridLayout layout = view.Layout();
    const PlacedItem* placed = layout.Placed(index);
    return placed ? placed->Rect.center() : QPointF(-1, -1);
}

// Records a view's selection signals in the order they come. The connected lambdas hold this
// object's address, so it must not be copied or moved, and it has to live as long as the view can
// still emit.
struct Reports {
    std::vector<int> selected;
    int deselected = 0;
    explicit Reports(TimeGridView& view)
    {
        QObject::connect(&view, &TimeGridView::itemSelected, [this](int index) { selected.push_back(index); });
        QObject::connect(&view, &TimeGridView::itemDeselected, [this] { ++deselected; });
    }
};

} // namespace

// Items are numbered from 1 in the order they are added, and the view gives back what it was
// handed: times beyond the day are neither clamped nor refused.
TEST(TimeGridView, ItemContract)
{
    DayView day;
    EXPECT_EQ(day.AddItem(540, 600, 46000, QStringLiteral("first"), QStringLiteral("A 1")), 1);
    // 1440 is 24 * 60, the first minute after the day's end, so this item has no place among the
    // day's rows and still gets its number and keeps its times.
    EXPECT_EQ(day.AddItem(1440, 1500, 46000, QStringLiteral("no time of day"), QStringLiteral("A 2")), 2);
    EXPECT_EQ(day.AddItem(600, 40000, 46000, QStringLiteral("long"), QStringLiteral("R 3")), 3);

    struct Case {
        int index;
        int start, end;
        const char* text;
        const char* key;
    };
    const Case cases[] = {
        {1, 540, 600, "first", "A 1"},
        {2, 1440, 1500, "no time of day", "A 2"},
        {3, 600, 40000, "long", "R 3"},
        {0, 0, 0, "", ""},   // 0 names no item
        {4, 0, 0, "", ""},   // nor does an index past the last
    };
    // An index that names no item reads as a blank item with zero times and empty strings, so
    // callers may ask for one without checking first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(day.Item(c.index).Start, c.start);
        EXPECT_EQ(day.Item(c.index).End, c.end);
        EXPECT_EQ(day.Item(c.index).Text, QString::fromUtf8(c.text));
        EXPECT_EQ(day.Item(c.index).Key, QString::fromUtf8(c.key));
    }
    EXPECT_EQ(day.Item(3).Date, 46000);

    day.SetItemKey(3, QStringLiteral("O17"));
    EXPECT_EQ(day.Item(3).Key, QStringLiteral("O17"));
    day.SetItemKey(0, QStringLiteral("O18"));   // changes nothing
    EXPECT_EQ(day.Item(0).Key, QString());

    // Picture places count from 1 in the setter and from 0 in the Pictures array: place 1 is read
    // back as Pictures[0].
    day.SetItemPicture(1, 1, 2);
    day.SetItemPicture(1, 2, 5);
    day.SetItemPicture(1, 3, 6);
    day.SetItemColor(1, 0x00B9FAFF);
    EXPECT_EQ(day.Item(1).Pictures[0], 2);
    EXPECT_EQ(day.Item(1).Pictures[1], 5);
    EXPECT_EQ(day.Item(1).Pictures[2], 6);
    EXPECT_EQ(day.Item(2).Pictures[0], 0);
    // The colour is optional, and -1 stands in for "none" here because 0 is a colour value that
    // can be set. Item 2 was never given one.
    EXPECT_EQ(day.Item(1).Colour.value_or(-1), 0x00B9FAFF);
    EXPECT_EQ(day.Item(2).Colour.value_or(-1), -1);

    // Removing the items starts the numbering over: the next one added is 1 again. An index kept
    // from before the removal would then name a different item.
    day.RemoveAllItems();
    EXPECT_EQ(day.Grid().ItemCount(), 0);
    EXPECT_EQ(day.Item(1).Text, QString());
    EXPECT_EQ(day.AddItem(600, 660, 46000, QStringLiteral("again"), QStringLiteral("A 9")), 1);
}

// Columns are addressed by position from 1, and a position past the last has key 0. Items are tied
// to columns by key, not by position, so 12 names the Career column wherever it stands.
TEST(TimeGridView, ColumnsByKeyAndAnUnknownKey)
{
    MultiDayView view(MultiDayView::Mode::Columns);
    view.resize(800, 600);
    std::vector<qint32> asked;
    // The view calls this for the caption of a column it has to make itself. Each key asked for is
    // recorded, so the test can tell when the source was used and how often.
    view.SetColumnCaptionSource([&asked](qint32 key) {
        asked.push_back(key);
        return QStringLiteral("Objective %1").arg(key);
    });
    view.AddColumn(11, QStringLiteral("Health"));
    view.AddColumn(12, QStringLiteral("Career"));
    view.AddColumn(RoutineColumn, QStringLiteral("My Year"));
    EXPECT_EQ(view.ColumnCount(), 3);
    EXPECT_EQ(view.ColumnKey(1), 11);
    EXPECT_EQ(view.ColumnKey(3), RoutineColumn);
    EXPECT_EQ(view.ColumnKey(4), 0);

    const int inCareer = view.AddItem(540, 600, 46000, QStringLiteral("career"), QStringLiteral("A 1"));
    view.SetItemColumn(inCareer, 12);
    const int inRoutine = view.AddItem(540, 600, 46000, QStringLiteral("routine"), QStringLiteral("A 2"));
    view.SetItemColumn(inRoutine, RoutineColumn);
    EXPECT_EQ(view.ItemColumnKey(inCareer), 12);
    EXPECT_EQ(view.ItemColumnKey(inRoutine), RoutineColumn);
    // Items put into columns that already exist must not cause a caption to be looked up.
    EXPECT_TRUE(asked.empty());

    // An objective not shown in the calendar gets its own column at the end.
    const int hidden = view.AddItem(600, 660, 46000, QStringLiteral("hidden objective"), QStringLiteral("A 3"));
    view.SetItemColumn(hidden, 44);
    // Exactly one question, for the one unknown key: the column is made once and its caption comes
    // from the source.
    EXPECT_EQ(asked, std::vector<qint32>{44});
    EXPECT_EQ(view.ColumnCount(), 4);
    EXPECT_EQ(view.ColumnKey(4), 44);
    EXPECT_EQ(view.ColumnCaption(4), QStringLiteral("Objective 44"));
    EXPECT_EQ(view.ItemColumnKey(hidden), 44);
    // Taken after all the columns exist, because a layout is a copy of the state at the time of
    // the call. Lanes count from 0, so the fourth column is lane 3.
    const TimeGridLayout layout = view.Layout();
    EXPECT_TRUE(InLane(layout, 3, hidden)) << "the item is drawn in its new column";
    EXPECT_TRUE(InLane(layout, 1, inCareer));
    EXPECT_TRUE(InLane(layout, 2, inRoutine));

    // Removing the columns leaves the items in the view. An item whose column is gone reports key
    // 0, the same value as a column position that does not exist.
    view.RemoveAllColumns();
    EXPECT_EQ(view.ColumnCount(), 0);
    EXPECT_EQ(view.ItemColumnKey(inCareer), 0) << "no column holds it any more";
}

TEST(TimeGridView, WeekFirstDateBandsAndHeaders)
{
    // In this mode the lanes are dates rather than keyed columns: lane n shows the first date plus
    // n.
    MultiDayView week(MultiDayView::Mode::Days);
    week.resize(1200, 600);
    week.SetFirstDate(Sunday13Dec2026);
    EXPECT_EQ(week.Grid().FirstDate(), Sunday13Dec2026);
    TimeGridSettings settings;
    // Minutes since midnight: 480 is 8:00 and 1020 is 17:00.
    settings.PrimeTimeStart = 480;
    settings.PrimeTimeEnd = 1020;
    week.SetSettings(settings);
    // The bands below are built from the settings read back from the view, so the checks for 480
    // and 1020 also prove that SetSettings kept them.
    const TimeGridSettings& shown = week.Settings();

    week.AddBand(shown.PrimeTimeStart, shown.PrimeTimeEnd, Sunday13Dec2026, 0, 0x00B9FAFF);
    // The first date plus 6 is the last of the seven lanes, so the two bands cover both ends of
    // the week.
    week.AddBand(shown.PrimeTimeStart, shown.PrimeTimeEnd, Sunday13Dec2026 + 6, 0, 0x00B9FAFF);
    ASSERT_EQ(week.Bands().size(), 2u);
    EXPECT_EQ(week.Bands()[1].Date, Sunday13Dec2026 + 6);
    EXPECT_EQ(week.Bands()[1].Start, 480);
    EXPECT_EQ(week.Bands()[1].End, 1020);
    EXPECT_EQ(week.Bands()[1].Colour, 0x00B9FAFF);

    const auto headers = week.LaneHeaders();
    ASSERT_EQ(headers.size(), 7u);
    EXPECT_EQ(headers[0], QStringLiteral("Sunday, Dec 13"));
    EXPECT_EQ(headers[6], QStringLiteral("Saturday, Dec 19"));

    // An item lands in the lane of its date; selecting it makes that day current.
    const int wednesday = week.AddItem(600, 660, Sunday13Dec2026 + 3, QStringLiteral("w"), QStringLiteral("A 1"));
    const TimeGridLayout layout = week.Layout();
    EXPECT_TRUE(InLane(layout, 3, wednesday));
    week.SelectItem(wednesday);
    // CurrentDay counts from 1 while lanes count from 0: Wednesday is lane 3 and day 4, and the
    // click in lane 5 below makes day 6 current.
    EXPECT_EQ(week.CurrentDay(), 4);
    Click(week, layout.Lanes()[5].Column.center());
    EXPECT_EQ(week.CurrentDay(), 6) << "a click in a day makes it current";
}

TEST(TimeGridView, DayNamesComeFromTheStrings)
{
    // Starts with no strings and sets the four that matter here. They have to be in place before
    // the translator runs, as it takes the names from them.
    BracketStrings strings{{}};
    strings.set(QStringLiteral("DateControl.CalDayHeader"), QStringLiteral("Di,Lu,Ma,Me,Je,Ve,Sa"));
    strings.set(QStringLiteral("DateControl.DayNames"),
                QStringLiteral("Dimanche,Lundi,Mardi,Mercredi,Jeudi,Vendredi,Samedi"));
    strings.set(QStringLiteral("DateControl.MonthNames"),
                QStringLiteral("Janvier,Fevrier,Mars,Avril,Mai,Juin,Juillet,Aout,Septembre,Octobre,Novembre,"
                               "Decembre"));
    strings.set(QStringLiteral("DateControl.CalTodayText"), QStringLiteral("Aujourd'hui"));

    MultiDayView week(MultiDayView::Mode::Days);
    week.resize(1400, 600);
    week.SetFirstDate(Sunday13Dec2026);
    // The names reach the view through this call. A view that has not been through it heads its
    // lanes in English, as the week test above expects.
    cTranslator().TranslateDropDownDate(week);
    const auto headers = week.LaneHeaders();
    EXPECT_EQ(headers[0], QStringLiteral("Dimanche, Dec 13"));
    EXPECT_EQ(headers[3], QStringLiteral("Mercredi, Dec 16"));
    // The print caption has a form of its own, with a point after the month and the year added,
    // but takes its day name from the same translated list.
    EXPECT_EQ(TimeGridPrint::Caption(week, Sunday13Dec2026 + 3), QStringLiteral("Mercredi, Dec. 16, 2026"));

    // Narrower days cut the day name, then the month, never the day of the
    // month; the whole week in the same form, each header within its lane.
    struct Case {
        int width;
        const char* wednesday;
    };
    // Seven lanes share each width, so a lane has at most 114, 68 and 28 pixels. The first still
    // holds a short day name with the month; the other two drop the month and keep the day number.
    for (const Case& c : {Case{800, "Mer, Dec 16"}, Case{480, "Mer 16"}, Case{200, "Mer 16"}}) {
        SCOPED_TRACE(c.width);
        week.resize(c.width, 600);
        const auto narrow = week.LaneHeaders();
        EXPECT_EQ(narrow[3], QString::fromLatin1(c.wednesday));
        // Counting spaces tells the forms apart: "Mer, Dec 16" has two and "Mer 16" has one.
        // Sunday's header must have as many as Wednesday's, so one long name cannot leave the week
        // in mixed forms.
        EXPECT_EQ(narrow[0].count(QLatin1Char(' ')), narrow[3].count(QLatin1Char(' '))) << "one form";
        // The fit is checked for the two wider cases. At 200 pixels a lane is under 29 wide, and
        // the shortest form is kept there whether or not it fits.
        if (c.width > 300) {
            const double lane = week.Layout().Lanes().front().Header.width();
            for (const QString& header : narrow)
                EXPECT_LE(week.fontMetrics().horizontalAdvance(header), lane) << header.toStdString();
        }
    }

    // The least width gives every lane room for a 12-character title.
    week.resize(week.ReadableWidth(), 600);
    for (const PlacedLane& lane : week.Layout().Lanes())
        EXPECT_GE(lane.Column.width(), week.fontMetrics().horizontalAdvance(QStringLiteral("Dentist chec")));
}

// ItemAt turns a point of the widget into an item's index, or 0 when no item is there. The window
// is 8:00 to 18:00 with 8:00 at the top, so the first item starts an hour below the top of the
// grid.
TEST(TimeGridView, HitTests)
{
    DayView day;
    day.resize(500, 300);
    TimeGridSettings settings;
    settings.FirstTime = 480;
    settings.LastTime = 1080;
    settings.TopTime = 480;
    day.SetSettings(settings);
    // The view was given no date and the items carry date 0; the day view places them all the
    // same.
    const int nine = day.AddItem(540, 600, 0, QStringLiteral("nine"), QStringLiteral("A 1"));
    const int eleven = day.AddItem(660, 720, 0, QStringLiteral("eleven"), QStringLiteral("A 2"));
    const TimeGridLayout layout = day.Layout();
    const double x = layout.Placed(nine)->Rect.center().x();

    struct Case {
        const char* name;
        QPointF point;
        int expected;
    };
    // Minute 630 is 10:30, between the first item's end at 10:00 and the second's start at 11:00.
    // Minute 570 is 9:30, inside the first item's time, so in the gutter, left of the view and on
    // the scroll bar it is x alone that rules out a hit. The y of 400 lies below the 300-pixel
    // view.
    const Case cases[] = {
        {"on the first item", CentreOf(day, nine), nine},
        {"on the second item", CentreOf(day, eleven), eleven},
        {"between the two", QPointF(x, layout.YOfMinute(630)), 0},
        {"in the time gutter", QPointF(layout.Gutter().center().x(), layout.YOfMinute(570)), 0},
        {"left of the view", QPointF(-5, layout.YOfMinute(570)), 0},
        {"below the view", QPointF(x, 400), 0},
        {"on the scroll bar", QPointF(495, layout.YOfMinute(570)), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(day.ItemAt(c.point.toPoint()), c.expected);
    }

    // Scrolled past, the item is no longer under the point where it was.
    settings.TopTime = 720;
    // The view takes the settings as a whole, so a changed field has no effect until they are set
    // again. 12:00 is now at the top and the 9:00 item has scrolled out above it.
    day.SetSettings(settings);
    EXPECT_EQ(day.TopTime(), 720);
    // CentreOf works from the new layout, so the point tested is the item's scrolled-out position;
    // an item that is not visible must not be hit even there.
    EXPECT_EQ(day.ItemAt(CentreOf(day, nine).toPoint()), 0);
}

TEST(TimeGridView, SelectionReports)
{
    DayView day;
    // Tall enough for the items and the empty spot at 20:00 to be clicked without scrolling.
    day.resize(500, 2400);
    const int first = day.AddItem(540, 600, 0, QStringLiteral("first"), QStringLiteral("A 1"));
    const int second = day.AddItem(700, 760, 0, QStringLiteral("second"), QStringLiteral("A 2"));
    // Connected after the items are added, so the lists hold just the reports caused by the
    // selections below.
    Reports reports(day);

    day.SelectItem(second);
    EXPECT_EQ(reports.selected, std::vector<int>{second}) << "one report for one selection from code";
    EXPECT_EQ(day.SelectedItem(), second);

    Click(day, CentreOf(day, first));
    EXPECT_EQ(reports.selected, (std::vector<int>{second, first})) << "a click reports as code does";

    // Minute 1200 is 20:00, in the same column but clear of both items. The count of 1 also shows
    // that moving straight from one item to another reported no deselection.
    Click(day, QPointF(CentreOf(day, first).x(), day.Layout().YOfMinute(1200)));
    EXPECT_EQ(reports.deselected, 1);
    EXPECT_EQ(day.SelectedItem(), 0);

    day.SelectItem(7);   // no such item: nothing to report
    EXPECT_EQ(reports.selected.size(), 2u);
    EXPECT_EQ(reports.deselected, 1);
}

// A first and last time of 0 stand for the whole day: the end is read as minute 1440, not as an
// empty range.
TEST(TimeGridView, WholeDayAndHalfHourRows)
{
    DayView day;
    day.resize(500, 600);
    TimeGridSettings settings;
    settings.FirstTime = 0;
    settings.LastTime = 0;
    day.SetSettings(settings);
    TimeGridLayout layout = day.Layout();
    EXPECT_EQ(layout.Metrics().FirstMinute, 0);
    EXPECT_EQ(layout.Metrics().LastMinute, 1440);
    EXPECT_EQ(layout.Metrics().RowMinutes, 15);
    // At 15 minutes a row the day has 96 rows; kept to compare with the 48 rows of half an hour
    // below.
    const double quarterRows = layout.ContentHeight();

    // The interval is set by a code, not in minutes: code 3 gives rows of 30 minutes.
    settings.RowIntervalCode = 3;
    day.SetSettings(settings);
    // Asked for again, because the layout held so far still describes the rows of 15 minutes.
    layout = day.Layout();
    EXPECT_EQ(layout.Metrics().RowMinutes, 30);
    EXPECT_NEAR(layout.ContentHeight(), quarterRows / 2, 1) << "half as many rows";

    settings.PrimeTimeStart = 360;
    // 5:45 falls inside the row that starts at 5:30, so the top time reads back as 330, the next
    // lower multiple of 30. It also lies before the prime time's start at 6:00, which does not
    // override it.
    settings.TopTime = 345;
    day.SetSettings(settings);
    EXPECT_EQ(day.TopTime(), 330) << "the row holding the time is at the top";
}

// The colours of an item's block: a light fill of the item's colour, an edge
// that stands out from the white rows, text that reads on the fill, and the
// palette's own style for an item the user gave no colour (0 is black by
// value, and used to paint black blocks).
TEST(TimeGridView, ItemColoursAreLightWithAnEdgeAndReadableText)
{
    // A highlight colour fixed by the test, so the expected style for items without a colour does
    // not depend on the desktop's theme.
    QPalette palette;
    const QColor highlight(48, 140, 198);
    palette.setColor(QPalette::Active, QPalette::Highlight, highlight);
    struct Case {
        const char* name;
        std::optional<qint32> bgr;
        QColor edge;   // invalid where a light colour's edge is darkened
    };
    // The values hold blue in the high byte and red in the low one: 0x000000FF is red and
    // 0x00800000 is blue 128. The top byte is no part of the colour, so 0x80FF0000 counts as plain
    // blue; it needs the cast because the literal does not fit a signed 32-bit number.
    const Case cases[] = {
        {"no colour given", std::nullopt, highlight},
        {"0, black by value, no colour of the user's", 0x00000000, highlight},
        {"white", 0x00FFFFFF, QColor()},
        {"pale yellow", 0x00B9FAFF, QColor()},
        {"pure red", 0x000000FF, QColor(255, 0, 0)},
        {"dark blue", 0x00800000, QColor(0, 0, 128)},
        {"dark grey", 0x00404040, QColor(64, 64, 64)},
        {"a system colour's high byte", qint32(0x80FF0000), QColor(0, 0, 255)},
    };
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ItemColourStyle style = ItemColourStyle::Of(c.bgr, palette);
        // Contrast is a ratio from 1, for equal colours, to 21, for black on white; the last
        // checks of this test pin both ends.
        EXPECT_GE(ItemColourStyle::Contrast(style.Fill, black), 9) << "a light fill: " << style.Fill.name().toStdString();
        EXPECT_GE(ItemColourStyle::Contrast(style.Text, style.Fill), 7) << "text that reads on the fill";
        EXPECT_GE(ItemColourStyle::Contrast(style.Edge, white), 2) << "an edge that shows on the rows";
        if (c.edge.isValid()) {
            EXPECT_EQ(style.Edge, c.edge);
            // Qt reports the hue of a grey as -1, so for dark grey this asks for a fill that is
            // grey too.
            EXPECT_NEAR(style.Fill.hsvHue(), c.edge.hsvHue(), 3) << "the fill is of the item's colour";
        } else {
            // Reading the optional is sound here because the one case without a value has a valid
            // edge and takes the other branch. White and pale yellow are the cases that come this
            // way.
            EXPECT_NEAR(style.Edge.hsvHue(), ColorFromBgr(*c.bgr).hsvHue(), 3) << "darkened, same hue";
        }
    }
    // Dark red and dark green: the fills are lightened, but not so far that different hues end up
    // alike.
    EXPECT_NE(ItemColourStyle::Of(0x00000080, palette).Fill, ItemColourStyle::Of(0x00008000, palette).Fill)
        << "items of other colours stay apart";
    EXPECT_DOUBLE_EQ(ItemColourStyle::Contrast(black, white), 21);
    EXPECT_DOUBLE_EQ(ItemColourStyle::Contrast(highlight, highlight), 1);
}

// On screen and on paper, an item of colour 0 that fills the whole day is a
// light column in the palette's style, not a black one, and a coloured
// item shows its light fill and its colour in full at its left edge.
TEST(TimeGridView, ItemsPaintInTheirStyleOnScreenAndOnPaper)
{
    DayView day;
    day.resize(420, 700);
    TimeGridSettings settings;
    settings.RowIntervalCode = 3;
    day.SetSettings(settings);
    // From midnight to midnight, so it overlaps the appointment below and the two must share the
    // column's width.
    const int allDay = day.AddItem(0, 1440, Sunday13Dec2026, QStringLiteral("On call"), QStringLiteral("A 1"));
    day.SetItemColor(allDay, 0);
    const int red = day.AddItem(600, 720, Sunday13Dec2026, QStringLiteral("Dentist"), QStringLiteral("A 2"));
    day.SetItemColor(red, 0x000000FF);
    // Scrolls 9:00 to the top, which brings the 10:00 to 12:00 appointment into the part of the
    // view that is grabbed.
    settings.TopTime = 540;
    day.SetSettings(settings);
    // Shown and given a round of events before the grab, so the view has its final size and layout
    // when its pixels are compared with that layout.
    day.show();
    QApplication::processEvents();

    const QImage shot = day.grab().toImage();
    const TimeGridLayout layout = day.Layout();
    const ItemColourStyle plain = ItemColourStyle::Of(0, day.palette());
    const ItemColourStyle redStyle = ItemColourStyle::Of(0x000000FF, day.palette());
    // The day-long block reaches beyond the visible grid at both ends. Cut to the viewport, its
    // fractions below point at pixels that are in the image.
    const QRectF allDayRect = layout.Placed(allDay)->Rect.intersected(layout.GridViewport());
    const QRectF redRect = layout.Placed(red)->Rect;
    // Away from the texts and the pictures: low in each block, right of its middle.
    const auto pixel = [&shot](const QRectF& r, double x, double y) {
        // x and y are fractions of the block, 0 at its left and top and 1 at its right and bottom.
        return QColor(shot.pixel(QPoint(int(r.left() + x * r.width()), int(r.top() + y * r.height()))));
    };
    EXPECT_EQ(pixel(allDayRect, 0.7, 0.9), plain.Fill);
    EXPECT_EQ(pixel(redRect, 0.7, 0.8), redStyle.Fill);
    // Two pixels in from the left is on the edge strip, which shows the item's colour in full
    // rather than the lightened fill.
    EXPECT_EQ(QColor(shot.pixel(QPoint(int(redRect.left()) + 2, int(redRect.center().y())))), QColor(255, 0, 0));

    // The print: pages rendered by pdftoppm hold hardly any black; a black
    // day-long block would cover much of the page.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("day.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const QString caption = TimeGridPrint::Caption(day, Sunday13Dec2026);
    ASSERT_TRUE(TimeGridPrint::Print(day, printer, TimeGridPrintSetup::FromView(day.Settings(), 1, 3, caption)));
    // At 40 dots an inch the page is small enough to read pixel by pixel. With -singlefile the
    // image is named day.png with no page number added, the name loaded next.
    Tool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                      QStringLiteral("-singlefile"), pdf, folder.filePath(QStringLiteral("day"))});
    const QImage page(folder.filePath(QStringLiteral("day.png")));
    // Also catches a failed or absent pdftoppm, which Tool does not report.
    ASSERT_FALSE(page.isNull());
    qint64 dark = 0;
    qint64 tinted = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c(page.pixel(x, y));
            // Each comparison adds 0 or 1, so the sums are counts of pixels.
            dark += c.lightness() < 60;
            // A pixel counts as tinted when it is about as bright as the expected fill and also
            // has some colour; the saturation test keeps white paper and grey text edges out.
            tinted += ItemColourStyle::Contrast(c, plain.Fill) < 1.1 && c.hsvSaturation() > 20;
        }
    }
    const double area = double(page.width()) * page.height();
    // Shares of the whole page, margins included, which is why 3 percent and 20 percent serve as
    // limits rather than exact areas.
    EXPECT_LT(dark / area, 0.03) << "no black block on the page";
    EXPECT_GT(tinted / area, 0.2) << "the day-long item prints in its light fill";
}

// Three appointments at one time share a day of the week view, each a
// few pixels wide: each still shows the first letters of its title, where
// an elided title would leave an empty square.
TEST(TimeGridView, ItemsTooNarrowForAnEllipsisShowTheirFirstLetters)
{
    MultiDayView week(MultiDayView::Mode::Days);
    // Seven days in 515 pixels leave less than 74 for a day, and three items side by side less
    // than 25 each.
    week.resize(515, 560);
    week.SetFirstDate(Sunday13Dec2026);
    TimeGridSettings settings;
    // 6:00 is the start of the three items, so they sit in the top row without scrolling.
    settings.TopTime = 360;
    week.SetSettings(settings);
    std::vector<int> items;
    // The three share one key on purpose of layout alone: the view tells items apart by index, and
    // keys may repeat.
    for (const char* title : {"Morning run", "Stretch", "Breakfast"})
        items.push_back(week.AddItem(360, 375, Sunday13Dec2026 + 3, QString::fromLatin1(title), QStringLiteral("A 1")));
    week.show();
    QApplication::processEvents();

    const QImage shot = week.grab().toImage();
    const TimeGridLayout layout = week.Layout();
    const ItemColourStyle plain = ItemColourStyle::Of(0, week.palette());
    for (const int index : items) {
        SCOPED_TRACE(index);
        // Shrunk by two pixels on each side, so the outline and the neighbouring items stay out of
        // the count.
        const QRect r = layout.Placed(index)->Rect.toAlignedRect().adjusted(2, 2, -2, -2);
        // Guards the setup: were the items wider, a short word could fit and the checks below
        // would prove nothing about narrow ones.
        ASSERT_LT(r.width(), 30) << "the case needs items too narrow for a word";
        // Counts pixels that stand out clearly from the fill. More than six are asked for, so a
        // stray dark pixel or two does not pass for a letter.
        int ink = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ink += ItemColourStyle::Contrast(QColor(shot.pixel(x, y)), plain.Fill) > 2.5;
        EXPECT_GT(ink, 6) << "the item shows a letter of its title";
    }
}

TEST(TimeGridView, ItemsChangedAfterAPaintAreDrawnAgainHiddenOrShown)
{
    // A day's load asks for one paint for all its items; whatever changes
    // after that paint, or while the view was hidden, is drawn once more.
    class Paints : public QObject {
    public:
        int count = 0;
        // Returning false lets the event go on to the view, so counting its paints does not stop
        // them.
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Paint;
            return false;
        }
    } paints;
    DayView day;
    day.resize(420, 500);
    // Installed before the view is shown, so the first paint is counted as well.
    day.installEventFilter(&paints);
    day.show();
    // Makes a change, then runs the event loop until a paint arrives or two seconds have passed,
    // and tells whether one came. Waiting on the count rather than for a fixed time keeps the
    // passing case fast.
    const auto paintedAfter = [&](const auto& change) {
        const int before = paints.count;
        change();
        QElapsedTimer waited;
        waited.start();
        while (paints.count == before && waited.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return paints.count > before;
    };
    // Uses up the paint that comes from showing the view. Left pending, it would be taken for the
    // result of the first change below.
    ASSERT_TRUE(paintedAfter([] {}));
    const auto addItem = [&day](const char* text) {
        const int index = day.AddItem(540, 600, Sunday13Dec2026, QString::fromLatin1(text), QStringLiteral("A 1"));
        day.SetItemColor(index, 0x000000FF);
        day.SetItemPicture(index, 1, 1);
    };
    EXPECT_TRUE(paintedAfter([&] { addItem("First"); }));
    // 150 calls in one go, three for each item; they must end in at least one paint, and how many
    // is left open.
    EXPECT_TRUE(paintedAfter([&] {
        for (int i = 0; i < 50; ++i)
            addItem("Many");
    }));
    EXPECT_TRUE(paintedAfter([&] { day.SetItemText(1, QStringLiteral("Renamed")); }));
    day.hide();
    // Lets the hiding take effect before the item is added, so the change really falls in the
    // hidden time.
    QApplication::processEvents();
    addItem("While hidden");
    EXPECT_TRUE(paintedAfter([&] { day.show(); }));
    EXPECT_TRUE(paintedAfter([&] { day.SetItemColor(1, 0x0000FF00); }));
    EXPECT_TRUE(paintedAfter([&] { addItem("Last"); }));
}

TEST(TimeGridPainter, ATitleBreaksOnlyBetweenWordsAndElidesAWordWiderThanItsBox)
{
    // Nothing is drawn on this image; it supplies the resolution that both the metrics here and
    // TitleLines measure with.
    QImage device(10, 10, QImage::Format_RGB32);
    const QFont font = QApplication::font();
    const QFontMetricsF metrics(font, &device);
    // The width a text needs plus one pixel, so that rounding does not decide whether it fits.
    const auto across = [&](const char* text) { return metrics.horizontalAdvance(QString::fromUtf8(text)) + 1; };
    const auto lines = [&](const char* title, double width, int maxLines) {
        return TimeGridPainter::TitleLines(QString::fromUtf8(title), font, &device, width, maxLines);
    };
    using Lines = std::vector<QString>;
    const QString ellipsis(QChar(0x2026));

    // The cases that show what a user reads.
    EXPECT_EQ(lines("Dentist check-up", across("Dentist check-up"), 3), Lines{QStringLiteral("Dentist check-up")});
    // The box holds "Dentist check" but not the hyphen after it, so the whole of "check-up" moves
    // to the second line instead of being split inside "check".
    EXPECT_EQ(lines("Dentist check-up", across("Dentist check"), 3),
              (Lines{QStringLiteral("Dentist"), QStringLiteral("check-up")}));
    // Both words are wider than the box. Each is elided on a line of its own, and only the first
    // letters are compared because the exact cut depends on the font.
    const Lines elided = lines("Dentist appointment", across("Dentis"), 3);
    ASSERT_EQ(elided.size(), 2u);
    EXPECT_TRUE(elided[0].startsWith(QStringLiteral("Den")) && elided[0].endsWith(ellipsis)) << elided[0].toStdString();
    EXPECT_TRUE(elided[1].startsWith(QStringLiteral("app")) && elided[1].endsWith(ellipsis)) << elided[1].toStdString();
    EXPECT_EQ(lines("Team review of the quarter", across("Team review"), 2).back().right(1), ellipsis)
        << "the last line says that text is left over";
    // The width would hold the whole title on one line, so the break comes from the newline in the
    // text.
    EXPECT_EQ(lines("Call the\nplumber", across("Call the plumber"), 3),
              (Lines{QStringLiteral("Call the"), QStringLiteral("plumber")}));
    // Three words that cannot show a single letter give one ellipsis, not one for each word.
    EXPECT_EQ(lines("Dinner with Sam", metrics.horizontalAdvance(ellipsis) + 1, 3), Lines{ellipsis})
        << "not one letter fits";
    // A box without width or without lines gives no lines at all, not an ellipsis.
    EXPECT_TRUE(lines("Gym", 0, 3).empty());
    EXPECT_TRUE(lines("Gym", 100, 0).empty());

    // Over a range of widths: every line fits its box, starts where a word
    // starts (or after a hyphen) and, unless elided, ends where one ends;
    // a title not elided at its end shows whole, and no line of several is
    // an ellipsis alone.
    const QRegularExpression lineStart(QStringLiteral("(?:^|\\s|-)$"));
    // Matched against the text that follows a line, which must be empty or begin with a space. The
    // pattern before it is matched against the text ahead of a line.
    const QRegularExpression lineEnd(QStringLiteral("^(?:$|\\s)"));
    for (const char* title : {"Dentist check-up", "Team review of the quarter", "Parents' evening at school",
                              "Supercalifragilisticexpialidocious day", "Conference day"}) {
        const QString text = QString::fromUtf8(title);
        // From a box that holds little more than an ellipsis to one wider than the whole title, in
        // steps of three pixels, so each title passes from heavily elided to unbroken.
        for (double width = metrics.horizontalAdvance(ellipsis) + 1; width < metrics.horizontalAdvance(text) + 10; width += 3) {
            SCOPED_TRACE(std::string(title) + " in " + std::to_string(int(width)) + " px");
            // Twenty lines are more than these titles need, so any ellipsis found comes from the
            // width and not from the line limit.
            const Lines shown = TimeGridPainter::TitleLines(text, font, &device, width, 20);
            ASSERT_FALSE(shown.empty());
            // The position in the title up to which the lines so far account for the text; each
            // line has to continue from here.
            int at = 0;
            for (const QString& line : shown) {
                EXPECT_LE(metrics.horizontalAdvance(line), width + 0.5) << line.toStdString();
                // The space or newline at a break belongs to no line, so it is stepped over before
                // the next line is matched.
                while (at < text.size() && text[at].isSpace())
                    ++at;
                EXPECT_TRUE(lineStart.match(text.left(at)).hasMatch()) << "a line starts inside a word: "
                                                                        << line.toStdString();
                const bool cut = line.endsWith(ellipsis);
                const QString body = cut ? line.chopped(1) : line;
                // Stops the test on a mismatch, because the position would mean nothing for the
                // lines that follow.
                ASSERT_TRUE(text.mid(at).startsWith(body)) << line.toStdString();
                at += int(body.size());
                // Steps at least once, as at least one letter was left out, and stops at a space,
                // at the end or just after a hyphen. In "Dentist check-up", a line "ch…" leaves
                // the position at 10 and moves it to 14, the "u" after the hyphen.
                if (cut) {
                    // The rest of the word is left out; the next line takes the next word.
                    do
                        ++at;
                    while (at < text.size() && !text[at].isSpace() && text[at - 1] != u'-');
                } else {
                    EXPECT_TRUE(text[at - 1] == u'-' || lineEnd.match(text.mid(at)).hasMatch())
                        << "a line ends inside a word: " << line.toStdString();
                }
            }
            // Text may go missing only where an ellipsis says so: without one at the end, the
            // lines must have used up the title.
            if (!shown.back().endsWith(ellipsis))
                EXPECT_EQ(at, text.size()) << "the whole title shows";
            // An ellipsis alone is accepted as the one line of a very narrow box, but not among
            // several lines.
            if (shown.size() > 1)
                EXPECT_EQ(std::count(shown.begin(), shown.end(), ellipsis), 0) << "a line of an ellipsis alone";
        }
    }
}

TEST(TimeGridView, PrintsOnePage)
{
    QTemporaryDir folder;
    struct Case {
        const char* name;
        bool week;
        int days;
    };
    const Case cases[] = {{"one day", false, 1}, {"seven days", true, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held by the base type, so both views go through the same settings, items and printing
        // below.
        std::unique_ptr<TimeGridView> view;
        if (c.week) {
            auto week = std::make_unique<MultiDayView>(MultiDayView::Mode::Days);
            week->SetFirstDate(Sunday13Dec2026);
            view = std::move(week);
        } else {
            view = std::make_unique<DayView>();
        }
        TimeGridSettings settings;
        // 8:00 to 18:00, narrower than the items on both sides, so the printed hours have to widen
        // for them to show.
        settings.PrimeTimeStart = 480;
        settings.PrimeTimeEnd = 1080;
        view->SetSettings(settings);
        // Hour-long items starting every half hour from 7:00, dealt out over the seven days. Item
        // 32 starts at 420 + 960 = 1380, the 11:00 PM looked for in the week's print; from item 34
        // on, the start is 1440 or later, past the day's end.
        for (int i = 0; i < 40; ++i)
            view->AddItem(420 + i * 30, 480 + i * 30, Sunday13Dec2026 + i % 7, QStringLiteral("Item %1").arg(i),
                          QStringLiteral("A %1").arg(i));
        // Named by the number of days, so the two cases write 1.pdf and 7.pdf in the shared
        // folder.
        const QString pdf = folder.filePath(QStringLiteral("%1.pdf").arg(c.days));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        const TimeGridPrintSetup setup =
            TimeGridPrintSetup::FromView(view->Settings(), c.days, 2, TimeGridPrint::Caption(*view, Sunday13Dec2026));
        ASSERT_TRUE(TimeGridPrint::Print(*view, printer, setup));
        EXPECT_EQ(PdfPageCount(pdf), 1);
        // The final "-" makes pdftotext write to standard output, which is what Tool returns.
        const QString text = Tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(QStringLiteral("Sunday, Dec. 13, 2026"))) << text.toStdString();
        // The prime time widened to the items printed: from the first at
        // 7:00 AM to the day's end, each item in its own slot.
        EXPECT_TRUE(text.contains(QStringLiteral("7:00 AM")));
        EXPECT_FALSE(text.contains(QStringLiteral("6:00 AM"))) << "no hour before the first item";
        if (c.week) {
            EXPECT_TRUE(text.contains(QStringLiteral("11:00 PM"))) << "the evening items print in their slots";
        }
        if (c.week) {
            // The date of the seventh lane, which shows that the week's last day is on the same
            // single page.
            EXPECT_TRUE(text.contains(QStringLiteral("Dec 19")));
        }
    }
}

// A predicted occurrence handed to the column view as the predictions hand
// it: the view keeps what it was given and puts the item into the routine's
// column, which the view makes when it has none.
TEST(TimeGridView, APredictedOccurrenceThroughTheColumnView)
{
    MultiDayView columns(MultiDayView::Mode::Columns);
    columns.resize(800, 600);
    // The one column at the start. No caption source is set in this test, so the view must manage
    // to add the routine's column without one.
    columns.AddColumn(5, QStringLiteral("Health"));
    cEvent event;
    event.Id = 17;
    event.Contents = QStringLiteral("Night swim");
    event.ItemColor = 0x00336699;
    cRecurrence recurrence;
    // 93 gives 1380 minutes, which fits quarter hours counted from 1: (93 - 1) * 15 = 1380.
    recurrence.STime = 93;   // 23:00
    // Two hours from 23:00 run past midnight: 1380 + 120 = 1500, the end the item must keep.
    recurrence.Duration = 120;
    recurrence.PerformanceTrack = true;
    RoutinePreferences preferences;
    preferences.ColorStyle = 1;
    // The last argument is the column key. The view has no such column yet, so adding the item is
    // what makes it, and the count goes from 1 to 2.
    const int index = PredictedViewItem::Add(columns, PredictedEvent::Of(event, recurrence), Sunday13Dec2026,
                                             CalendarColourSettings::From(preferences, Sunday13Dec2026),
                                             RoutineColumn);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(columns.Item(index).Start, 1380);
    EXPECT_EQ(columns.Item(index).End, 1500);
    EXPECT_EQ(columns.Item(index).Date, Sunday13Dec2026);
    EXPECT_EQ(columns.Item(index).Key, QStringLiteral("R 17"));
    EXPECT_EQ(columns.Item(index).Pictures[0], 1);
    EXPECT_EQ(columns.Item(index).Pictures[1], 4);
    EXPECT_EQ(columns.Item(index).Pictures[2], 6);
    // With these preferences the event's own colour reaches the item unchanged.
    EXPECT_EQ(columns.Item(index).Colour.value_or(-1), 0x00336699);
    EXPECT_EQ(columns.ItemColumnKey(index), RoutineColumn);
    EXPECT_EQ(columns.ColumnCount(), 2);
    const TimeGridLayout layout = columns.Layout();
    EXPECT_TRUE(InLane(layout, 1, index));
    // The stored end stays 1500, while the block is drawn no further than minute 1440, give or
    // take two pixels.
    EXPECT_NEAR(layout.Placed(index)->Rect.bottom(), layout.YOfMinute(1440), 2) << "drawn to the bottom";
}

// The print command goes through the print dialog: cancelled, nothing is
// printed and nothing said; accepted, the page goes to the printer chosen;
// a printer that does not start is named in a message.
TEST(TimeGridView, PrintThroughTheDialog)
{
    // These strings read back as their own key in brackets, so the title checked at the end proves
    // which string was looked up, whatever its wording.
    BracketStrings strings{{QStringLiteral("PrintJob.NotPrintedMsg"), QStringLiteral("PrintJob.NotPrintedTitle")}};
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("chosen.pdf"));
    DayView day;
    day.AddItem(540, 600, Sunday13Dec2026, QStringLiteral("Dentist"), QStringLiteral("A 1"));
    const TimeGridPrintSetup setup = TimeGridPrintSetup::FromView(day.Settings(), 1, 2, QStringLiteral("Sunday"));
    // Collects the messages of all three runs and is never emptied, so each check counts
    // everything said so far.
    ScriptedMessagePort messages;

    {
        // Each scripted dialog has a block of its own, so it is gone before the next one is set
        // up.
        uitest::ScriptedModal modal;   // no step: the user cancels
        TimeGridPrint::PrintWithDialog(day, setup);
        // The dialog did open once; without this, a print command that did nothing would pass for
        // a cancelled one.
        EXPECT_EQ(modal.shown.size(), 1u);
    }
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(messages.messages.empty());

    {
        uitest::ScriptedModal modal;
        modal.then(uitest::PrintIntoPdf(pdf));
        TimeGridPrint::PrintWithDialog(day, setup);
    }
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_TRUE(messages.messages.empty());

    {
        uitest::ScriptedModal modal;
        // The folder in this path does not exist, so the output file cannot be opened and the
        // print job fails to start.
        modal.then(uitest::PrintIntoPdf(folder.filePath(QStringLiteral("no/such/folder/x.pdf"))));
        TimeGridPrint::PrintWithDialog(day, setup);
    }
    // Stops here unless there is exactly one message, since the next line reads the first element.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, QStringLiteral("[PrintJob.NotPrintedTitle]"));
}
