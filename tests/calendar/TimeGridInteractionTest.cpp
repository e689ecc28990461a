// What the user does in the calendar's three time-grid views and what the
// views report of it: typing into a free range, moving and resizing items
// snapped to the rows, moves across days and columns, editing text in
// place, the presses that come before a context menu, and drags out of and
// onto a view.

#include "calendar/CalendarDrag.h"
#include "calendar/ui/DayView.h"
#include "calendar/ui/MultiDayView.h"
#include "services/TrappedSlot.h"

#include <QApplication>
#include <QDataStream>
#include <QIODevice>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// Texts in failure messages as text.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The first date given to every view in these tests. The week view's lanes count on from it, so
// lane 2 is Sunday + 2, and the expected dates are written as such offsets.
const DayNumber Sunday = Days::Make(2026, 12, 13);
// Columns and Week are both a MultiDayView and differ only in its mode. Their lanes mean different
// things: in Columns a lane is a column key on one shared date, in Week a lane is a date.
enum class Kind { Day, Columns, Week };

// A view that keeps the data of a drag out instead of running the
// platform's drag.
template <typename View>
class Recording : public View {
public:
    using View::View;
    // Owns the data of the last drag out and is null until a drag has started, so a test can tell
    // whether there was one.
    std::unique_ptr<QMimeData> dragged;

protected:
    // Takes ownership of the data and returns at once. A real platform drag would run its own
    // event loop until the user lets go, and the test would hang in it.
    void ExecuteDrag(QMimeData* data) override { dragged.reset(data); }
};

// Builds a shown view whose layout can be asked for points straight away. Row code 2 gives
// 15-minute rows and 3 gives 30-minute rows; the expected times in the tests below depend on this.
std::unique_ptr<TimeGridView> MakeView(Kind kind, short rowCode = 2)
{
    std::unique_ptr<TimeGridView> view;
    if (kind == Kind::Day) {
        view = std::make_unique<Recording<DayView>>();
    } else {
        auto multi = std::make_unique<Recording<MultiDayView>>(kind == Kind::Week ? MultiDayView::Mode::Days
                                                                                  : MultiDayView::Mode::Columns);
        // Lanes 0, 1 and 2 get the keys 11, 12 and 13. The keys differ from the lane numbers, so a
        // test that mixes up the two fails.
        if (kind == Kind::Columns) {
            multi->AddColumn(11, QStringLiteral("Health"));
            multi->AddColumn(12, QStringLiteral("Career"));
            multi->AddColumn(13, QStringLiteral("Family"));
        }
        view = std::move(multi);
    }
    view->resize(kind == Kind::Day ? 500 : 900, 1500);
    view->SetFirstDate(Sunday);
    TimeGridSettings settings;
    // Times are minutes since midnight: the rows run from 480 (8:00) to 1200 (20:00), which is 48
    // rows of 15 minutes or 24 rows of 30.
    settings.FirstTime = 480;
    settings.LastTime = 1200;
    settings.RowIntervalCode = rowCode;
    settings.TopTime = 480;
    view->SetSettings(settings);
    view->show();
    // Lets the events waiting after the show arrive now, so that they cannot change the layout
    // after a test has taken its points from it.
    QApplication::processEvents();
    return view;
}

// Returns the recorder's own pointer by reference, so it shows the present state at each use. The
// view must come from MakeView: whatever is not a recording day view is taken to be a recording
// multi-day view.
std::unique_ptr<QMimeData>& DraggedOf(TimeGridView& view)
{
    if (auto* day = dynamic_cast<Recording<DayView>*>(&view))
        return day->dragged;
    return dynamic_cast<Recording<MultiDayView>*>(&view)->dragged;
}

void Mouse(TimeGridView& view, QEvent::Type type, QPointF point, Qt::MouseButton button = Qt::LeftButton)
{
    // Follows Qt's rules for mouse events: a release no longer counts its button as held, and a
    // move names no button of its own but lists the held one. Without the held button in the moves
    // the view could not tell a drag from plain hovering.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, point, view.mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    // Goes straight to the view and not through the window system, so the point may lie outside
    // the view, as in the drag out to x = -30.
    QApplication::sendEvent(&view, &event);
}

// A press, a few moves on the way and a release.
void DragMouse(TimeGridView& view, QPointF from, QPointF to)
{
    Mouse(view, QEvent::MouseButtonPress, from);
    // The moves stop at a quarter, half, three quarters and the whole of the way, so the pointer
    // also passes over what lies between. The last move is already at the end point, and the
    // release adds no distance.
    for (int step = 1; step <= 4; ++step)
        Mouse(view, QEvent::MouseMove, from + (to - from) * step / 4.0);
    Mouse(view, QEvent::MouseButtonRelease, to);
}

void Key(QWidget& widget, int key, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Only the press is sent, directly to the widget whether or not it has the focus. The text is
    // what a typed character would carry; keys such as F2 leave it empty.
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&widget, &event);
}

// A point on the rows of a lane at a time of day, a little into the row.
QPointF At(const TimeGridView& view, int lane, int minute)
{
    // Lanes count from 0. The 3 pixels keep the point off the line between two rows, where
    // rounding could put it in the row above. Callers that pass minute 0 use only the x of the
    // result.
    const TimeGridLayout layout = view.Layout();
    return {layout.Lanes()[size_t(lane)].Column.center().x(), layout.YOfMinute(minute) + 3};
}

QRectF RectOf(const TimeGridView& view, int index)
{
    // The item must have a place in the present layout, since the result is used without a check.
    // The rectangle is true only for this moment: ask again after an item has moved.
    const TimeGridLayout layout = view.Layout();
    return layout.Placed(index)->Rect;
}

// Every report of a view, in order, as one line each.
struct Log {
    std::vector<QString> lines;
    // The connections hold the address of this log, so it must stay where it is while the view
    // reports. Tests create it after adding and selecting their items, which keeps the reports of
    // the set-up out of the lines.
    explicit Log(TimeGridView& view)
    {
        auto add = [this](QString line) { lines.push_back(std::move(line)); };
        QObject::connect(&view, &TimeGridView::itemSelected, [add](int i) { add(QStringLiteral("selected %1").arg(i)); });
        QObject::connect(&view, &TimeGridView::itemDeselected, [add] { add(QStringLiteral("deselected")); });
        QObject::connect(&view, &TimeGridView::itemDoubleClicked,
                         [add](int i) { add(QStringLiteral("double click %1").arg(i)); });
        QObject::connect(&view, &TimeGridView::mouseDown,
                         [add](Qt::MouseButton b, const QPoint&) { add(QStringLiteral("mouse down %1").arg(int(b))); });
        QObject::connect(&view, &TimeGridView::contextMenuRequested, [add](const QPoint&) { add(QStringLiteral("menu")); });
        QObject::connect(&view, &TimeGridView::itemAdded, [add](int i, int s, int e, DayNumber d) {
            add(QStringLiteral("added %1 %2-%3 on %4").arg(i).arg(s).arg(e).arg(d));
        });
        QObject::connect(&view, &TimeGridView::itemChanged,
                         [add](int i, const QString& k, int s, int e, DayNumber d, DayNumber was) {
                             add(QStringLiteral("changed %1 %2 %3-%4 on %5 from %6").arg(i).arg(k).arg(s).arg(e).arg(d).arg(was));
                         });
        QObject::connect(&view, &TimeGridView::columnChanging,
                         [add](int i, qint32 key) { add(QStringLiteral("column %1 to %2").arg(i).arg(key)); });
        QObject::connect(&view, &TimeGridView::textChanged,
                         [add](int i, int n) { add(QStringLiteral("text %1 count %2").arg(i).arg(n)); });
        QObject::connect(&view, &TimeGridView::textCommitted, [add](int i) { add(QStringLiteral("commit %1").arg(i)); });
        QObject::connect(&view, &TimeGridView::dragOut, [add](int i) { add(QStringLiteral("drag out %1").arg(i)); });
        QObject::connect(&view, &TimeGridView::dragOver,
                         [add](const QPoint&, int state) { add(QStringLiteral("drag over %1").arg(state)); });
        QObject::connect(&view, &TimeGridView::itemDropped, [add](int m, DayNumber d) {
            add(QStringLiteral("dropped %1 on %2").arg(m).arg(d));
        });
    }
    // The lines that start with a word.
    std::vector<QString> of(const QString& word) const
    {
        // Compares only the beginning of a line, so a single letter works too: "c" finds both the
        // "column" and the "changed" lines, still in the order they came.
        std::vector<QString> found;
        for (const QString& line : lines)
            if (line.startsWith(word))
                found.push_back(line);
        return found;
    }
};

// Lets a list be written inside EXPECT_EQ. The preprocessor splits macro arguments at commas
// within bare braces but not within parentheses, so the call around the list holds it together.
std::vector<QString> Lines(std::initializer_list<QString> lines)
{
    return std::vector<QString>(lines);
}

} // namespace

TEST(TimeGridInteraction, TypingIntoAFreeRangeAddsAnItem)
{
    // The end reported includes the whole row released on, and the direction does not matter.
    // Pressing at 600 and releasing at 660 in 15-minute rows gives 600-675; going up from 720 to
    // 600 in 30-minute rows gives 600-750, as the row pressed counts in full. A press and release
    // on one row gives that row, 540-555.
    struct Case {
        const char* name;
        Kind kind;
        int lane;
        short rowCode;
        int from, to;           // the rows pressed and released on
        int start, end;         // the range reported
        DayNumber date;
        qint32 column;          // the column view's column of the new item
    };
    const Case cases[] = {
        {"day view, downwards", Kind::Day, 0, 2, 600, 660, 600, 675, Sunday, 0},
        {"day view, upwards in 30-minute rows", Kind::Day, 0, 3, 720, 600, 600, 750, Sunday, 0},
        {"column view, the second column", Kind::Columns, 1, 2, 540, 540, 540, 555, Sunday, 12},
        {"week view, the third day", Kind::Week, 2, 2, 900, 930, 900, 945, Sunday + 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = MakeView(c.kind, c.rowCode);
        // An item that is already there takes index 1, so the typed one must come out as 2. It
        // ends at 510, before any of the ranges dragged over.
        view->AddItem(480, 510, c.kind == Kind::Week ? Sunday + c.lane : Sunday, QStringLiteral("early"), QStringLiteral("A 1"));
        Log log(*view);
        DragMouse(*view, At(*view, c.lane, c.from), At(*view, c.lane, c.to));
        EXPECT_EQ(view->MarkedRange().Start, c.start);
        EXPECT_EQ(view->MarkedRange().End, c.end);

        // The first character goes to the view, which opens the editor and passes the character
        // on; the rest is typed into the editor. "D" and "entist" together must give "Dentist", so
        // a lost or doubled first letter shows.
        Key(*view, Qt::Key_D, QStringLiteral("D"));
        ASSERT_FALSE(view->Editor()->isHidden());
        EXPECT_EQ(view->EditedItem(), 0) << "the item is made when the typing ends";
        QTest::keyClicks(view->Editor(), QStringLiteral("entist"));
        EXPECT_EQ(view->Grid().ItemCount(), 1);
        QTest::keyClick(view->Editor(), Qt::Key_Return);

        EXPECT_TRUE(view->Editor()->isHidden());
        ASSERT_EQ(view->Grid().ItemCount(), 2);
        // The whole log is compared: typing a new item reports neither a selection nor text
        // changes, only the finished item with its range and date.
        EXPECT_EQ(log.lines, Lines({QStringLiteral("mouse down 1"),
                                    QStringLiteral("added 2 %1-%2 on %3").arg(c.start).arg(c.end).arg(c.date)}));
        EXPECT_EQ(view->Item(2).Text, QStringLiteral("Dentist"));
        EXPECT_EQ(view->Item(2).Key, QString()) << "the window gives the key";
        EXPECT_EQ(view->Item(2).Date, c.date);
        if (c.kind == Kind::Columns) {
            EXPECT_EQ(static_cast<MultiDayView&>(*view).ItemColumnKey(2), c.column);
        }
        // Lane -1 means that no range is marked. The mark has to go once the item exists, or the
        // next key typed would start a second item in the same range.
        EXPECT_EQ(view->MarkedRange().Lane, -1);
    }
}

TEST(TimeGridInteraction, TypingThatEndsWithoutATextAddsNothing)
{
    // Each way to end the typing starts from an open editor that holds "x" over a marked free
    // range. Since no item exists until the typing ends, there must be nothing to take back.
    struct Case {
        const char* name;
        std::function<void(TimeGridView&)> end;
    };
    const Case cases[] = {
        {"Escape", [](TimeGridView& v) { QTest::keyClick(v.Editor(), Qt::Key_Escape); }},
        {"the text erased, then Enter",
         [](TimeGridView& v) {
             // One Backspace empties the editor, as it holds only the "x". Enter on an empty text
             // then has to close it without adding an item.
             QTest::keyClick(v.Editor(), Qt::Key_Backspace);
             QTest::keyClick(v.Editor(), Qt::Key_Return);
         }},
        {"a refresh", [](TimeGridView& v) { v.RemoveAllItems(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = MakeView(Kind::Day);
        Log log(*view);
        DragMouse(*view, At(*view, 0, 600), At(*view, 0, 630));
        Key(*view, Qt::Key_X, QStringLiteral("x"));
        ASSERT_FALSE(view->Editor()->isHidden());
        c.end(*view);
        EXPECT_TRUE(view->Editor()->isHidden());
        EXPECT_EQ(view->Grid().ItemCount(), 0);
        // Only the "added" lines are looked at, because the press on the free range has already
        // put a "mouse down" line into the log.
        EXPECT_TRUE(log.of(QStringLiteral("added")).empty());
    }
}

TEST(TimeGridInteraction, AMoveSnapsToTheRows)
{
    // The new start is the row nearest to where the pointer carried it, and the length stays an
    // hour. From 540, 2.4 rows of 15 minutes lead to 576, which snaps to 570; from 547 one row
    // leads to 562, which snaps to 555. From 510, 2.3 rows of 30 minutes up lead to 441, before
    // the first row, so the item stops at 480.
    struct Case {
        const char* name;
        Kind kind;
        short rowCode;
        int from;           // the item's start; it is an hour long
        double rows;        // how far the pointer goes, in rows
        int start, end;
    };
    const Case cases[] = {
        {"15-minute rows, 2.4 rows down", Kind::Day, 2, 540, 2.4, 570, 630},
        {"15-minute rows, 1.6 rows up", Kind::Day, 2, 540, -1.6, 510, 570},
        {"an odd start lands on a row", Kind::Day, 2, 547, 1.0, 555, 615},
        {"30-minute rows, 2.4 rows down", Kind::Day, 3, 540, 2.4, 600, 660},
        {"30-minute rows, up past the first row", Kind::Columns, 3, 510, -2.3, 480, 540},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = MakeView(c.kind, c.rowCode);
        const int index = view->AddItem(c.from, c.from + 60, Sunday, QStringLiteral("run"), QStringLiteral("A 7"));
        Log log(*view);
        // The press is at the centre because a press near the top or bottom edge resizes the item
        // instead of moving it.
        const QPointF from = RectOf(*view, index).center();
        const double row = view->Layout().Metrics().RowHeight;
        DragMouse(*view, from, from + QPointF(0, c.rows * row));
        // There is no second "selected" line here, as neither the key nor the date changed. The
        // tests below expect one after a move to another day or a new key.
        EXPECT_EQ(log.lines, Lines({QStringLiteral("mouse down 1"), QStringLiteral("selected 1"),
                                    QStringLiteral("changed 1 A 7 %1-%2 on %3 from %3").arg(c.start).arg(c.end).arg(Sunday)}));
        EXPECT_EQ(view->Item(index).Start, c.start);
        EXPECT_EQ(view->Item(index).End, c.end);
    }
}

TEST(TimeGridInteraction, AnEdgeDragResizesAndKeepsOneRow)
{
    // The edge that is not dragged stays put, and the item never gets shorter than a row of 15
    // minutes. With the item at 540-600, the bottom edge dragged up to 420 stops at 555, and the
    // top edge dragged down to 700 stops at 585.
    struct Case {
        const char* name;
        bool bottom;
        int toMinute;       // where the edge is dropped, near a row boundary
        int start, end;
    };
    const Case cases[] = {
        {"bottom edge down to 11:30", true, 690, 540, 690},
        {"bottom edge up past the start keeps one row", true, 420, 540, 555},
        {"top edge up to 8:15", false, 495, 495, 600},
        {"top edge past the end keeps one row", false, 700, 585, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = MakeView(Kind::Day);
        const int index = view->AddItem(540, 600, Sunday, QStringLiteral("run"), QStringLiteral("O 3"));
        Log log(*view);
        const QRectF rect = RectOf(*view, index);
        // One pixel inside the rectangle, so that the press still hits the item but close enough
        // to the edge to take hold of it.
        const QPointF edge(rect.center().x(), c.bottom ? rect.bottom() - 1 : rect.top() + 1);
        const TimeGridLayout layout = view->Layout();
        // Two pixels below the minute's line, so the edge has to snap to the row and cannot get
        // the expected time by landing exactly on it.
        DragMouse(*view, edge, QPointF(edge.x(), layout.YOfMinute(c.toMinute) + 2));
        EXPECT_EQ(log.of(QStringLiteral("changed")),
                  Lines({QStringLiteral("changed 1 O 3 %1-%2 on %3 from %3").arg(c.start).arg(c.end).arg(Sunday)}));
    }
}

TEST(TimeGridInteraction, AWeekMoveAcrossDaysReportsTheNewAndTheOldDate)
{
    auto view = MakeView(Kind::Week);
    const int other = view->AddItem(600, 660, Sunday + 3, QStringLiteral("other"), QStringLiteral("R 9"));
    const int predicted = view->AddItem(540, 600, Sunday + 1, QStringLiteral("predicted"), QStringLiteral("R 4"));
    // Another item is selected first, so the log can show that the press moves the selection to
    // the dragged item before the change is reported.
    view->SelectItem(other);
    Log log(*view);
    const QPointF from = RectOf(*view, predicted).center();
    // Only the x changes, to the middle of lane 4, so the time must stay 540-600 while the date
    // goes from Sunday + 1 to Sunday + 4.
    DragMouse(*view, from, QPointF(At(*view, 4, 0).x(), from.y()));

    // The dragged item is selected before it moves, so the window's pattern
    // date is the dragged item's, not the one selected before; after the
    // change it is selected again where it now stands, so no selection is
    // left on the day it left.
    EXPECT_EQ(log.lines, Lines({QStringLiteral("mouse down 1"), QStringLiteral("selected 2"),
                                QStringLiteral("changed 2 R 4 540-600 on %1 from %2").arg(Sunday + 4).arg(Sunday + 1),
                                QStringLiteral("selected 2")}));
    // Days count from 1 here while lanes count from 0, so lane 4 is day 5.
    EXPECT_EQ(static_cast<MultiDayView&>(*view).CurrentDay(), 5) << "the current day is the one the item went to";
    EXPECT_EQ(view->SelectedItem(), predicted);
    EXPECT_EQ(view->Item(predicted).Date, Sunday + 4);
    EXPECT_TRUE(view->Layout().Lanes()[4].Column.contains(RectOf(*view, predicted).center()));
}

// A move that makes the handler store the item under a new key (a
// predicted occurrence becomes a stored one) selects it again under that
// key; a move the handler answers by refreshing the view selects nothing.
TEST(TimeGridInteraction, AMovedItemIsSelectedAgainUnderTheKeyTheHandlerGaveIt)
{
    struct Case {
        const char* name;
        bool refresh;
        std::vector<QString> reports;
    };
    const Case cases[] = {
        {"stored under a new key", false,
         {QStringLiteral("selected 1"), QStringLiteral("changed 1 R 4 570-630 on %1 from %1").arg(Sunday),
          QStringLiteral("selected 1")}},
        {"the view refreshed", true,
         {QStringLiteral("selected 1"), QStringLiteral("changed 1 R 4 570-630 on %1 from %1").arg(Sunday)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = MakeView(Kind::Day);
        const int index = view->AddItem(540, 600, Sunday, QStringLiteral("swim"), QStringLiteral("R 4"));
        Log log(*view);
        // Every selection report overwrites this. After the press it holds "R 4", and only a
        // second report that comes after the handler has set the new key can turn it into "O 12".
        QString keyWhenSelected;
        QObject::connect(view.get(), &TimeGridView::itemSelected,
                         [&](int i) { keyWhenSelected = view->Item(i).Key; });
        // Runs inside the view's report of the change, before the view selects the item again.
        // With a refresh the item is already gone when the handler returns, so the view must not
        // count on its index any more. The log was connected earlier and so has its line before
        // the handler acts.
        QObject::connect(view.get(), &TimeGridView::itemChanged, [&](int i, const QString&, int, int, DayNumber, DayNumber) {
            if (c.refresh)
                view->RemoveAllItems();
            else
                view->SetItemKey(i, QStringLiteral("O 12"));
        });
        const QPointF from = RectOf(*view, index).center();
        // Two rows of 15 minutes, so 540-600 becomes 570-630.
        DragMouse(*view, from, from + QPointF(0, 2 * view->Layout().Metrics().RowHeight));
        std::vector<QString> reports;
        for (const QString& line : log.lines)
            if (!line.startsWith(QLatin1String("mouse")))
                reports.push_back(line);
        EXPECT_EQ(reports, c.reports);
        // After a refresh there is no second selection, and the key noted is still the one from
        // the press.
        if (!c.refresh)
            EXPECT_EQ(keyWhenSelected, QStringLiteral("O 12"));
    }
}

TEST(TimeGridInteraction, AColumnMoveAsksTheWindowFirst)
{
    // Every drag also goes four rows down, 60 minutes, so a move that is taken starts at 600. A
    // cancelled one keeps its old column and also its old start of 540, and reports no change.
    struct Case {
        const char* name;
        int toLane;
        bool cancel;
        std::vector<QString> reports;
        qint32 column;
        int start;
    };
    const Case cases[] = {
        {"within its column: only the change", 0, false,
         {QStringLiteral("changed 1 A 5 600-660 on %1 from %1").arg(Sunday)}, 11, 600},
        {"into the next column, taken", 1, false,
         {QStringLiteral("column 1 to 12"), QStringLiteral("changed 1 A 5 600-660 on %1 from %1").arg(Sunday)}, 12, 600},
        {"into the next column, cancelled", 1, true, {QStringLiteral("column 1 to 12")}, 11, 540},
        {"across two columns, each asked", 2, false,
         {QStringLiteral("column 1 to 12"), QStringLiteral("column 1 to 13"),
          QStringLiteral("changed 1 A 5 600-660 on %1 from %1").arg(Sunday)},
         13, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = MakeView(Kind::Columns);
        auto& columns = static_cast<MultiDayView&>(*view);
        const int index = view->AddItem(540, 600, Sunday, QStringLiteral("gym"), QStringLiteral("A 5"));
        // AddItem takes no column, so the item is put into the first one here, before the log
        // listens.
        columns.SetItemColumn(index, 11);
        Log log(*view);
        QObject::connect(view.get(), &TimeGridView::columnChanging,
                         TrappedSlot("TimeGridInteractionTest - columnChanging", [&](int, qint32) {
                             // The answer is given from within the report, while the mouse button
                             // is still held; the rest of the drag then has to leave the item
                             // alone.
                             if (c.cancel)
                                 columns.CancelMove();
                         }));
        const QPointF from = RectOf(*view, index).center();
        const double row = view->Layout().Metrics().RowHeight;
        // On the way to lane 2 the halfway move is over the middle column. That is why the drag
        // across two columns asks for 12 first and then for 13.
        DragMouse(*view, from, QPointF(At(*view, c.toLane, 0).x(), from.y() + 4 * row));
        // The letter "c" keeps the "column" and "changed" lines in their order and leaves out the
        // press and the selection, which are the same in each case.
        std::vector<QString> reports = log.of(QStringLiteral("c"));
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(columns.ItemColumnKey(index), c.column);
        EXPECT_EQ(view->Item(index).Start, c.start);
    }
}

TEST(TimeGridInteraction, EditingTextInPlace)
{
    struct Case {
        const char* name;
        std::function<void(TimeGridView&)> end;
        std::vector<QString> reports;   // after the edits
        const char* text;               // the item's text at the end
    };
    const Case cases[] = {
        {"Enter commits", [](TimeGridView& v) { QTest::keyClick(v.Editor(), Qt::Key_Return); },
         {QStringLiteral("commit 1")}, "Lunchab"},
        {"the focus leaving commits",
         [](TimeGridView& v) {
             // Sent by hand, so the case does not depend on the test's window being the active one
             // or on a second widget to take the focus.
             QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
             QApplication::sendEvent(v.Editor(), &out);
         },
         {QStringLiteral("commit 1")}, "Lunchab"},
        {"Escape puts the text back and withdraws the change",
         [](TimeGridView& v) { QTest::keyClick(v.Editor(), Qt::Key_Escape); }, {QStringLiteral("text 1 count 0")},
         "Lunch"},
        {"a refresh drops the edit: no commit, now or later",
         [](TimeGridView& v) {
             // The new item takes index 1, the same as the one being edited. An edit that lived on
             // past the refresh would write "Lunchab" into it or report a commit for it, so its
             // text must still be "new".
             v.RemoveAllItems();
             v.AddItem(540, 600, Sunday, QStringLiteral("new"), QStringLiteral("A 8"));
             QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
             QApplication::sendEvent(v.Editor(), &out);
             // With nothing selected after the refresh, Enter must not open the editor again.
             Key(v, Qt::Key_Return);
         },
         {}, "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = MakeView(Kind::Day);
        const int index = view->AddItem(540, 600, Sunday, QStringLiteral("Lunch"), QStringLiteral("R 2"));
        view->SelectItem(index);
        Log log(*view);
        Key(*view, Qt::Key_F2);
        ASSERT_EQ(view->EditedItem(), index);
        QTest::keyClicks(view->Editor(), QStringLiteral("ab"));
        // The item follows the editor with each key, before any commit. Escape therefore has to
        // restore the old text, not merely close the editor.
        EXPECT_EQ(view->Item(index).Text, QStringLiteral("Lunchab"));
        c.end(*view);
        EXPECT_TRUE(view->Editor()->isHidden());
        std::vector<QString> expected{QStringLiteral("text 1 count 1"), QStringLiteral("text 1 count 2")};
        expected.insert(expected.end(), c.reports.begin(), c.reports.end());
        EXPECT_EQ(log.lines, expected);
        EXPECT_EQ(view->Item(1).Text, QString::fromUtf8(c.text));
    }
}

TEST(TimeGridInteraction, TextBackAsItWasCountsNoChange)
{
    auto view = MakeView(Kind::Week);
    const int index = view->AddItem(540, 600, Sunday + 2, QStringLiteral("Read"), QStringLiteral("O 6"));
    view->SelectItem(index);
    Log log(*view);
    Key(*view, Qt::Key_Return);
    // Puts the cursor behind the text and drops any selection, so that "s" is appended and the
    // Backspace removes just that letter.
    QTest::keyClick(view->Editor(), Qt::Key_End);
    QTest::keyClicks(view->Editor(), QStringLiteral("s"));
    QTest::keyClick(view->Editor(), Qt::Key_Backspace);
    QTest::keyClick(view->Editor(), Qt::Key_Return);
    // The count tells how far the text is from the one the edit began with, not how many keys were
    // pressed: "Reads" counts 1, and "Read" again counts 0. With a count of 0, Enter closes the
    // edit without a commit.
    EXPECT_EQ(log.lines, Lines({QStringLiteral("text 1 count 1"), QStringLiteral("text 1 count 0")}))
        << "the text came back as it was: nothing to commit";
}

TEST(TimeGridInteraction, PressesBeforeTheMenu)
{
    struct Case {
        const char* name;
        bool onItem;
        std::vector<QString> reports;
    };
    const Case cases[] = {
        {"a right press on an item selects it before the menu", true,
         {QStringLiteral("mouse down 2"), QStringLiteral("selected 2"), QStringLiteral("menu")}},
        {"a right press beside the items deselects", false,
         {QStringLiteral("mouse down 2"), QStringLiteral("deselected"), QStringLiteral("menu")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = MakeView(Kind::Columns);
        view->AddItem(540, 600, Sunday, QStringLiteral("one"), QStringLiteral("A 1"));
        const int second = view->AddItem(700, 760, Sunday, QStringLiteral("two"), QStringLiteral("A 2"));
        // The first item is selected beforehand, so a right press on the second has a selection to
        // move and one on free space has a selection to clear.
        view->SelectItem(1);
        Log log(*view);
        // The free point is at minute 1000, well after the last item's end at 760.
        const QPoint point = c.onItem ? RectOf(*view, second).center().toPoint() : At(*view, 2, 1000).toPoint();
        // Through the window system, as a real press comes, so that the
        // platform's context-menu event follows it.
        QTest::mousePress(view->windowHandle(), Qt::RightButton, Qt::NoModifier, point);
        // Some platforms send the context-menu event with the press and others with the release,
        // so both are needed for the menu line to come everywhere.
        QTest::mouseRelease(view->windowHandle(), Qt::RightButton, Qt::NoModifier, point);
        QApplication::processEvents();
        EXPECT_EQ(log.lines, c.reports);
    }
}

TEST(TimeGridInteraction, KeysAndDoubleClicks)
{
    auto view = MakeView(Kind::Day);
    const int index = view->AddItem(540, 600, Sunday, QStringLiteral("one"), QStringLiteral("A 1"));
    view->SelectItem(index);
    Log log(*view);
    Key(*view, Qt::Key_F10, QString(), Qt::ShiftModifier);
    Mouse(*view, QEvent::MouseButtonDblClick, RectOf(*view, index).center());
    // A double click on a free row must add no line to the log.
    Mouse(*view, QEvent::MouseButtonDblClick, At(*view, 0, 1000));
    EXPECT_EQ(log.lines, Lines({QStringLiteral("menu"), QStringLiteral("double click 1")}));
}

TEST(TimeGridInteraction, ADragOutCarriesTheCalendarType)
{
    // A start of 1440, the minute after the day's last, stands for an item without a time of day.
    // It has to leave the view by the same drag as a timed one.
    struct Case {
        const char* name;
        Kind kind;
        int start;
        DayNumber date;
    };
    const Case cases[] = {
        {"a timed item of the day view", Kind::Day, 540, Sunday},
        {"an item without a time of day in the week view", Kind::Week, 1440, Sunday + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = MakeView(c.kind);
        const int index = view->AddItem(c.start, c.start + 60, c.date, QStringLiteral("out"), QStringLiteral("R 12"));
        Log log(*view);
        const QPointF from = RectOf(*view, index).center();
        // The end point lies to the left of the view. Leaving the view turns the move into a drag
        // out, so no "changed" line may appear although the pointer also went 200 pixels down.
        DragMouse(*view, from, QPointF(-30, from.y() + 200));
        EXPECT_EQ(log.lines, Lines({QStringLiteral("mouse down 1"), QStringLiteral("selected 1"),
                                    QStringLiteral("drag out 1")}));
        const auto& data = DraggedOf(*view);
        ASSERT_TRUE(data);
        EXPECT_TRUE(data->hasFormat(CalendarDrag::MimeType));
        short source = 0;
        QString key;
        DayNumber date = 0;
        // Reads the data back with the decoder that belongs to the encoder, so the source, key and
        // date are checked as a receiver of the drag would get them.
        ASSERT_TRUE(CalendarDrag::Decode(*data, source, key, date));
        EXPECT_EQ(source, CalendarDrag::FromView);
        EXPECT_EQ(key, QStringLiteral("R 12"));
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(view->Item(index).Start, c.start) << "the item stays where it was";
        EXPECT_EQ(view->Item(index).Date, c.date);
    }
}

namespace {

// Sends a drag that enters the view, moves to a point and is dropped there;
// whether the view took the drop.
bool DropOn(TimeGridView& view, const QMimeData& data, QPointF point)
{
    QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &enter);
    // A platform sends neither moves nor a drop to a widget that refused the drag when it entered,
    // so the sequence ends here as well.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(point.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &drop);
    return drop.isAccepted();
}

} // namespace

TEST(TimeGridInteraction, ATaskDroppedReportsTheTimeAndDate)
{
    // The date reported comes from the lane dropped on and not from the drag's data, which carries
    // Sunday in every case: the week view's lane 2 must give Sunday + 2. In the column view each
    // column has the same date.
    struct Case {
        const char* name;
        Kind kind;
        int lane;
        DayNumber date;
    };
    const Case cases[] = {
        {"day view", Kind::Day, 0, Sunday},
        {"column view, any column", Kind::Columns, 2, Sunday},
        {"week view, the third day", Kind::Week, 2, Sunday + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = MakeView(c.kind);
        Log log(*view);
        // The window answers the drag's moves with the view's feedback.
        QObject::connect(view.get(), &TimeGridView::dragOver,
                         TrappedSlot("TimeGridInteractionTest - dragOver",
                                     [&view](const QPoint& p, int state) { view->DragFeedback(p, state); }));
        std::unique_ptr<QMimeData> task(CalendarDrag::Encode(CalendarDrag::FromTaskList, QStringLiteral("T5"), Sunday));
        const QPointF point = At(*view, c.lane, 870);
        // A single enter event comes before the full drop, because the mark can be checked only
        // while the drag is over the view; the drop clears it. DropOn then enters the view once
        // more.
        QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, task.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &enter);
        EXPECT_TRUE(view->DropMark().contains(point)) << "the row where the task would land is marked";
        EXPECT_TRUE(DropOn(*view, *task, point));
        EXPECT_TRUE(view->DropMark().isEmpty());
        // Minute 870 is 14:30, 26 rows of 15 minutes after 480, so it is the start of a row and is
        // reported unchanged.
        EXPECT_EQ(log.of(QStringLiteral("dropped")), Lines({QStringLiteral("dropped 870 on %1").arg(c.date)}));
    }
}

TEST(TimeGridInteraction, ForeignDragsAreRefused)
{
    QByteArray treeNode;
    {
        // The block ends the stream before the bytes are copied into the cases.
        QDataStream out(&treeNode, QIODevice::WriteOnly);
        out << short(1) << QStringLiteral("G3");
    }
    struct Case {
        const char* name;
        QString type;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"a file from another program", QStringLiteral("text/uri-list"), "file:///tmp/notes.txt\r\n"},
        {"a node of the success tree", QStringLiteral("application/x-vantrel-tree-node"), treeNode},
        {"plain text", QStringLiteral("text/plain"), "Dentist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = MakeView(Kind::Week);
        Log log(*view);
        QMimeData data;
        data.setData(c.type, c.bytes);
        EXPECT_FALSE(DropOn(*view, data, At(*view, 1, 600)));
        // Refusing is not enough: the window must not even hear of the drag, so no "drag over"
        // line may be there either.
        EXPECT_TRUE(log.lines.empty());
    }
}
