/*
 * Runs the interactive time grid: it keeps the items in m_grid, turns mouse, key and drag events
 * into changes to them, and reports these by signals. Placement is not stored; Layout computes it
 * afresh from the grid, the widget's size and the scroll bar. Changed marks the scroll range stale
 * and asks for a paint, and the next Layout brings the range up to date. A mouse action lives in
 * m_gesture from press to release, and an in-place edit in m_editing and the fields beside it.
 * Signal handlers may refresh the view, so an item is looked up again after signals that could
 * remove it.
 */
#include "calendar/ui/TimeGridView.h"

#include "calendar/CalendarDrag.h"
#include "calendar/TimeGridGesture.h"
#include "calendar/ui/TimeGridPainter.h"
#include "services/cTranslator.h"
#include "services/NameList.h"
#include "services/modFuncs.h"
#include "ui/DialogSupport.h"
#include "ui/PlainText.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The names of a list that holds at least `count` of them, else none.
QStringList namesOf(const QString& list, int count)
{
    const QStringList names = NameList(list);
    // All or nothing: a list that is too short would leave some days or months without a name, so
    // the callers use the English names instead.
    return names.size() >= count ? names : QStringList();
}

const QStringList& englishDayNames()
{
    static const QStringList names = namesOf(
        QStringLiteral("Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday"), 7);
    return names;
}

const QStringList& englishMonthNames()
{
    static const QStringList names = namesOf(
        QStringLiteral("January,February,March,April,May,June,July,August,September,October,November,December"), 12);
    return names;
}

// Sets a field of the item at an index; false where no item stands there.
template <typename T, typename V>
bool setField(TimeGrid& grid, int index, T TimeGridItem::*field, const V& value)
{
    TimeGridItem* item = grid.Item(index);
    if (item)
        item->*field = value;
    return item != nullptr;
}

} // namespace

TimeGridView::TimeGridView(TimeGridMode mode, QWidget* parent)
    : QWidget(parent)
    , m_grid(mode)
    , m_scroll(new QScrollBar(Qt::Vertical, this))
    , m_dayNames(englishDayNames())
    , m_monthNames(englishMonthNames())
    , m_clickEdit(new QTimer(this))
    , m_editor(new QLineEdit(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(120, 120);
    setMouseTracking(true);
    setAcceptDrops(true);
    // m_scrolling is set while UpdateScrollRange moves the bar itself. Without that test, a value
    // clamped by a passing size would replace the top time the user had chosen.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] {
        if (!m_scrolling)
            m_topMinute = TopTime();
        PlaceEditor();
        update();
    });
    // A second click on the selected item edits it once it is clear that
    // the click is no double click.
    m_clickEdit->setSingleShot(true);
    m_clickEdit->setInterval(QApplication::doubleClickInterval());
    // The selection may have moved on while the timer ran, so the edit starts only if the clicked
    // item is still the selected one.
    connect(m_clickEdit, &QTimer::timeout, this, [this] {
        if (m_clickEditIndex != 0 && m_clickEditIndex == m_selected)
            EditItem(m_selected);
    });
    m_editor->hide();
    m_editor->setFrame(true);
    m_editor->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The filter lets eventFilter see Enter, Escape and the loss of focus before the editor does.
    m_editor->installEventFilter(this);
    connect(m_editor, &QLineEdit::textEdited, this, &TimeGridView::EditorTextEdited);
}

void TimeGridView::SetSettings(const TimeGridSettings& settings)
{
    // Every refresh of the calendar (an editor's OK, a new day) hands the
    // routine's settings over again; scrolling back to the top time each
    // time would take the user away from the hours they were working in.
    // Only a top time other than the last one moves the rows.
    const bool newTop = !m_topTimeGiven || settings.TopTime != m_grid.Settings.TopTime;
    // The comparison above needs the old settings, so they are replaced after it. m_topTimeGiven
    // makes the first call count as new even when its top time equals the default.
    m_grid.Settings = settings;
    m_topTimeGiven = true;
    if (newTop)
        m_topMinute = settings.TopTime;
    Changed();
}

// A row partly scrolled away still counts as the top one. With rows 20 high of 30 minutes from 480
// on, a scroll value of 60 gives 3 rows and 570, while 59 gives 2 rows and 540. The small addition
// keeps a quotient just under a whole number from losing a row.
int TimeGridView::TopTime() const
{
    EnsureScrollRange();
    const TimeGridMetrics m = ScreenMetrics();
    const int rows = int(std::floor(m_scroll->value() / m.RowHeight + 1e-6));
    return m.FirstMinute + rows * m.RowMinutes;
}

void TimeGridView::SetFirstDate(DayNumber date)
{
    m_grid.SetFirstDate(date);
    Changed();
}

void TimeGridView::RemoveAllItems()
{
    // A refresh ends whatever the user was doing to the old items, without
    // a report: an edit or a move must never land on an item that took the
    // old one's index.
    DropEdit();
    m_gesture = GestureState();
    m_clickEdit->stop();
    m_clickEditIndex = 0;
    m_grid.RemoveAllItems();
    // Cleared directly and not through SelectItem(0), so no itemDeselected goes out.
    m_selected = 0;
    Changed();
}

int TimeGridView::AddItem(int startMinutes, int endMinutes, DayNumber date, const QString& text, const QString& key)
{
    const int index = m_grid.AddItem(startMinutes, endMinutes, date, text, key);
    Changed();
    return index;
}

void TimeGridView::SetItemPicture(int index, int slot, short picture)
{
    TimeGridItem* item = m_grid.Item(index);
    // Callers count the slots from 1 to 3, the array from 0 to 2.
    if (!item || slot < 1 || slot > 3)
        return;
    item->Pictures[size_t(slot - 1)] = picture;
    // A picture, colour or text moves no item, so a repaint is enough and the scroll range stays
    // valid.
    ItemsChanged();
}

void TimeGridView::SetItemColor(int index, qint32 colour)
{
    if (setField(m_grid, index, &TimeGridItem::Colour, colour))
        ItemsChanged();
}

// The column decides the lane, so this counts as a change of layout, not just of looks.
void TimeGridView::SetItemColumn(int index, qint32 columnKey)
{
    m_grid.PutItemInColumn(index, columnKey);
    Changed();
}

// Hands out a copy, which stays good when the grid changes; an unknown index gives a default item.
TimeGridItem TimeGridView::Item(int index) const
{
    const TimeGridItem* item = m_grid.Item(index);
    return item ? *item : TimeGridItem();
}

void TimeGridView::SetItemText(int index, const QString& text)
{
    if (setField(m_grid, index, &TimeGridItem::Text, text))
        ItemsChanged();
}

void TimeGridView::SetItemKey(int index, const QString& key)
{
    // The key is not drawn, so no repaint is asked for.
    setField(m_grid, index, &TimeGridItem::Key, key);
}

int TimeGridView::ItemAt(const QPoint& point) const
{
    return Layout().ItemAt(QPointF(point));
}

// An index without an item, such as 0, clears the selection and reports that only if there was
// one. Selecting the selected item again does report it again. LaneChosen runs before itemSelected
// goes out.
void TimeGridView::SelectItem(int index)
{
    const TimeGridItem* item = m_grid.Item(index);
    if (!item) {
        if (m_selected != 0) {
            m_selected = 0;
            update();
            emit itemDeselected();
        }
        return;
    }
    m_selected = index;
    const int lane = m_grid.LaneOf(*item);
    if (lane >= 0)
        LaneChosen(lane);
    update();
    emit itemSelected(index);
}

double TimeGridView::HeaderHeight() const
{
    return m_grid.Mode() == TimeGridMode::OneDay ? 0 : QFontMetricsF(font()).height() + 10;
}

// Takes the scroll value as it stands. Code that depends on it must call EnsureScrollRange first,
// as Layout and TopTime do.
TimeGridMetrics TimeGridView::ScreenMetrics() const
{
    const QFontMetricsF metrics(font());
    TimeGridMetrics m;
    const int scrollWidth = m_scroll->sizeHint().width();
    // The scroll bar's width is taken off the right side, and a view narrower than the bar is left
    // with an area of 0.
    m.Area = QRectF(0, 0, std::max(0, width() - scrollWidth), height());
    m.HeaderHeight = HeaderHeight();
    m.StripLineHeight = std::ceil(metrics.height()) + 6;
    m.RowHeight = std::ceil(metrics.height()) + 6;
    m.GutterWidth = std::ceil(metrics.horizontalAdvance(m_grid.Settings.Hours24 ? QStringLiteral("00:00")
                                                                                 : QStringLiteral("12:00 AM"))) + 12;
    m.BusyBarWidth = BusyBarWidth();
    const auto [first, last] = TimeGridSettings::ShownRange(m_grid.Settings.FirstTime, m_grid.Settings.LastTime,
                                                            m_grid.Settings.RowMinutes());
    m.FirstMinute = first;
    m.LastMinute = last;
    m.RowMinutes = m_grid.Settings.RowMinutes();
    m.ScrollOffset = m_scroll->value();
    return m;
}

TimeGridLayout TimeGridView::Layout() const
{
    EnsureScrollRange();
    return TimeGridLayout(m_grid, ScreenMetrics());
}

double TimeGridView::ReadableLaneWidth() const
{
    // Room for the frame and the padding around an item's title.
    return std::ceil(QFontMetricsF(font()).averageCharWidth() * LaneTitleCharacters) + 8;
}

// With a gutter of 60, no busy bar, seven lanes of 100 and a scroll bar of 16, the result is 776.
int TimeGridView::ReadableWidth() const
{
    const TimeGridMetrics m = ScreenMetrics();
    const double lanes = double(m_grid.Lanes().size()) * ReadableLaneWidth();
    return int(std::ceil(m.GutterWidth + m.BusyBarWidth + lanes)) + m_scroll->sizeHint().width();
}

// The lane headers of a grid laid out: a column's caption, or a day's name,
// short month name and day in the longest of three forms that every lane
// holds ("Sunday, Dec 13", "Sun, Dec 13", "Sun 13"), so the week reads in
// one style.
std::vector<QString> TimeGridView::Headers(const TimeGrid& grid, const TimeGridLayout& layout,
                                           const QFontMetricsF& metrics) const
{
    std::vector<QString> captions;
    if (grid.Mode() != TimeGridMode::Days) {
        for (const TimeGridLane& lane : grid.Lanes())
            captions.push_back(grid.Mode() == TimeGridMode::Columns ? lane.Caption : QString());
        return captions;
    }
    // The first lane's header width stands for all lanes.
    const double laneWidth = layout.Lanes().empty() ? 0 : layout.Lanes().front().Header.width();
    std::array<std::vector<QString>, 3> forms;
    for (const TimeGridLane& lane : grid.Lanes()) {
        const QString day = DayName(lane.Date);
        const QString dayOfMonth = QString::number(Days::DayOfMonth(lane.Date));
        const QString monthDay = ShortMonthName(lane.Date) + QLatin1Char(' ') + dayOfMonth;
        forms[0].push_back(day + QStringLiteral(", ") + monthDay);
        forms[1].push_back(day.left(3) + QStringLiteral(", ") + monthDay);
        forms[2].push_back(day.left(3) + QLatin1Char(' ') + dayOfMonth);
    }
    for (const std::vector<QString>& form : forms) {
        const bool allFit = std::all_of(form.begin(), form.end(), [&](const QString& header) {
            // The 6 matches the padding that the painter takes off when it elides a header.
            return metrics.horizontalAdvance(header) <= laneWidth - 6;
        });
        if (allFit)
            return form;
    }
    // The shortest form is used even where it does not fit, and the painter then elides it.
    return forms.back();
}

std::vector<QString> TimeGridView::LaneHeaders() const
{
    return Headers(m_grid, Layout(), QFontMetricsF(font()));
}

// Fills in what does not depend on a layout. Headers and the two marks stay empty for the caller
// to set, and printing relies on the marks being left that way.
TimeGridPaintStyle TimeGridView::PaintStyle(const QFont& font) const
{
    TimeGridPaintStyle style;
    style.Font = font;
    style.Palette = palette();
    style.Selected = m_selected;
    style.CurrentLane = CurrentLane();
    style.Hours24 = m_grid.Settings.Hours24;
    style.PrimeTimeStart = m_grid.Settings.PrimeTimeStart;
    style.PrimeTimeEnd = m_grid.Settings.PrimeTimeEnd;
    return style;
}

// The range is marked stale before the editor is placed, because placing it needs a layout that
// knows the change. Without an edit running, the range waits for the next Layout.
void TimeGridView::Changed()
{
    m_rangeStale = true;
    PlaceEditor();
    ItemsChanged();
}

void TimeGridView::ItemsChanged()
{
    // A day's load changes hundreds of items: the first change asks for the
    // paint and the rest are drawn by it. A paint of any kind takes them
    // all, and so does the paint that comes with showing a hidden view.
    if (m_paintAsked)
        return;
    m_paintAsked = true;
    update();
}

// Const methods such as Layout need a current range, hence the cast. What it changes is the scroll
// bar and its flags, not the items.
void TimeGridView::EnsureScrollRange() const
{
    if (m_rangeStale)
        const_cast<TimeGridView*>(this)->UpdateScrollRange();
}

// Fits the scroll bar to the grid and brings m_topMinute back to the top. That minute, not the
// bar's value, is what survives a resize or a change of row length.
void TimeGridView::UpdateScrollRange()
{
    // Must be cleared first: the Layout below calls EnsureScrollRange, which would otherwise come
    // back here without end.
    m_rangeStale = false;
    const TimeGridLayout layout = Layout();
    const TimeGridMetrics& m = layout.Metrics();
    const QRectF viewport = layout.GridViewport();
    m_scroll->setGeometry(int(m.Area.right()), int(viewport.top()), width() - int(m.Area.right()),
                          int(viewport.height()));
    // Setting a range can clamp the value and fire valueChanged, and the flag keeps m_topMinute
    // out of that.
    m_scrolling = true;
    m_scroll->setRange(0, int(std::ceil(layout.MaxScroll())));
    m_scroll->setPageStep(std::max(1, int(viewport.height())));
    m_scroll->setSingleStep(int(m.RowHeight));
    // A top minute of 600 over rows of 30 from 480 on gives 4 rows, which at a height of 20 is a
    // value of 80. A minute before the first row gives 0, and one too far down is clamped by the
    // scroll bar.
    const double rows = double(m_topMinute - m.FirstMinute) / m.RowMinutes;
    m_scroll->setValue(int(std::lround(std::max(0.0, rows) * m.RowHeight)));
    m_scrolling = false;
}

void TimeGridView::paintEvent(QPaintEvent*)
{
    // Cleared before drawing, so that a change made from here on asks for a paint of its own.
    m_paintAsked = false;
    QPainter painter(this);
    const TimeGridLayout layout = Layout();
    TimeGridPaintStyle style = PaintStyle(font());
    style.Headers = Headers(m_grid, layout, QFontMetricsF(font()));
    // The marks are kept as lane and minutes and turned into rectangles at each paint, so they
    // scroll with the rows.
    if (m_range.Lane >= 0)
        style.MarkedRange = layout.RowsRect(m_range.Lane, m_range.Start, m_range.End);
    if (m_dropMark.Lane >= 0)
        style.DropMark = layout.RowsRect(m_dropMark.Lane, m_dropMark.Start, m_dropMark.End);
    TimeGridPainter::Paint(painter, m_grid, layout, style);
    // The corner over the scroll bar.
    painter.fillRect(QRectF(layout.Metrics().Area.right(), 0, width() - layout.Metrics().Area.right(),
                            layout.GridViewport().top()),
                     palette().window());
}

void TimeGridView::resizeEvent(QResizeEvent*)
{
    // The new range is worked out at the next layout, which puts the same minute back at the top.
    m_rangeStale = true;
    PlaceEditor();
}

bool TimeGridView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = ItemAt(help->pos());
        if (index != 0)
            QToolTip::showText(help->globalPos(), PlainText::Tip(Item(index).Text), this);
        else
            QToolTip::hideText();
        // Handled even where no item stands, so the event goes no further.
        return true;
    }
    return QWidget::event(event);
}

void TimeGridView::wheelEvent(QWheelEvent* event)
{
    // A wheel notch commonly reports 120. Turned towards the user it gives -120, one step of -1,
    // and the value grows by three rows.
    const int steps = event->angleDelta().y() / 120;
    m_scroll->setValue(m_scroll->value() - steps * 3 * m_scroll->singleStep());
    event->accept();
}

// The text is ignored; headers are built from the day and month names.
void TimeGridView::setCalDayHeader(const QString&) {}

void TimeGridView::setDayNames(const QString& text)
{
    const QStringList names = namesOf(text, 7);
    m_dayNames = names.isEmpty() ? englishDayNames() : names;
    update();
}

void TimeGridView::setMonthNames(const QString& text)
{
    const QStringList names = namesOf(text, 12);
    m_monthNames = names.isEmpty() ? englishMonthNames() : names;
    update();
}

void TimeGridView::setCalTodayText(const QString&) {}

QString TimeGridView::DayName(DayNumber date) const
{
    // The lists begin with Sunday and January while the numbers start at 1. A number outside the
    // list gives an empty name.
    return m_dayNames.value(Days::Weekday(date) - 1);
}

QString TimeGridView::ShortMonthName(DayNumber date) const
{
    return m_monthNames.value(Days::Month(date) - 1).left(3);
}

// What the user does to the items. Every press, move and release of the
// mouse, every key and every drag over the view is handled here, for the
// three views alike.

namespace {

// How near an item's top or bottom a press must land to take the edge.
constexpr double EdgeReach = 4;

} // namespace

// The order matters: the press is reported, a waiting click edit is dropped, a running edit is
// committed, and a running drag is undone. The layout is made after all that, since those steps
// can add, move or remove items.
void TimeGridView::mousePressEvent(QMouseEvent* event)
{
    const QPointF point = event->position();
    const Qt::MouseButton button = event->button();
    emit mouseDown(button, point.toPoint());
    m_clickEdit->stop();
    if (m_editing && !m_editor->geometry().contains(point.toPoint()))
        EndEdit(true);
    if (m_gesture.Kind == Gesture::Moving || m_gesture.Kind == Gesture::Resizing) {
        // A press while a drag runs is a second button: the drag is left
        // undone.
        RestoreOriginal();
        m_gesture = GestureState();
        return;
    }
    // A release that never came (a dialog took it) ends nothing pending.
    m_gesture = GestureState();

    const TimeGridLayout layout = Layout();
    const int lane = layout.LaneAt(point);
    const ItemHit hit = layout.HitAt(point, EdgeReach);
    if (hit.Index != 0) {
        // Must be read before SelectItem changes it. FinishGesture uses it to tell a second click,
        // which edits, from the first, which selects.
        const bool wasSelected = m_selected == hit.Index;
        ClearRange();
        SelectItem(hit.Index);
        // The handlers of the selection may have refreshed the view.
        const TimeGridItem* item = m_grid.Item(hit.Index);
        // Other buttons select the item and go no further.
        if (button != Qt::LeftButton || !item || m_selected != hit.Index)
            return;
        m_gesture.Kind = Gesture::Pressed;
        m_gesture.Index = hit.Index;
        m_gesture.Part = hit.Part;
        m_gesture.PressedAt = point;
        m_gesture.WasSelected = wasSelected;
        // The copy serves as the base for moves and resizes, as the state to go back to, and as
        // the comparison at release.
        m_gesture.Original = *item;
        m_gesture.Lane = m_grid.LaneOf(*item);
        return;
    }
    if (lane >= 0) {
        LaneChosen(lane);
        update();
    }
    if (m_selected != 0)
        SelectItem(0);
    ClearRange();
    if (button == Qt::LeftButton && layout.OnRows(point)) {
        m_gesture.Kind = Gesture::Marking;
        m_gesture.PressedAt = point;
        m_gesture.Lane = lane;
        // The pressed row is both ends of the range at first, so a click alone marks one row.
        m_gesture.PressedRow = layout.MinuteAt(point.y());
        const auto [start, end] = TimeGridGesture::Range(m_gesture.PressedRow, m_gesture.PressedRow,
                                                         m_grid.Settings.RowMinutes());
        m_range = {lane, start, end};
        update();
    }
}

void TimeGridView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF point = event->position();
    // Mouse tracking is on, so moves arrive here without a button held too.
    if (m_gesture.Kind == Gesture::None) {
        // Over an edge the pointer shows that a drag there changes the length.
        const ItemPart part = Layout().HitAt(point, EdgeReach).Part;
        if (part == ItemPart::TopEdge || part == ItemPart::BottomEdge)
            setCursor(Qt::SizeVerCursor);
        else
            unsetCursor();
        return;
    }
    FollowPointer(point);
}

// Carries the running gesture on to a new pointer position. A press becomes a move, a resize or a
// drag out only here, once the pointer has gone far enough.
void TimeGridView::FollowPointer(const QPointF& point)
{
    GestureState& g = m_gesture;
    switch (g.Kind) {
    case Gesture::None:
    case Gesture::Cancelled:
        return;
    case Gesture::Pressed: {
        // A small slip of the hand stays a click. With a drag distance of 10, a slip of 4 across
        // and 5 down is 9 and is ignored, while 6 and 4 make 10 and start the drag.
        if ((point - g.PressedAt).manhattanLength() < QApplication::startDragDistance())
            return;
        if (!g.Original.HasTimeOfDay()) {
            // An item without a time of day has no rows to move on: it can
            // only be dragged out.
            StartDragOut(g.Index);
            return;
        }
        g.Kind = g.Part == ItemPart::Body ? Gesture::Moving : Gesture::Resizing;
        // Runs again under the new kind, so the item follows from this very event and not from the
        // next.
        FollowPointer(point);
        return;
    }
    case Gesture::Marking: {
        const TimeGridLayout layout = Layout();
        const auto [start, end] = TimeGridGesture::Range(g.PressedRow, layout.MinuteAt(point.y()),
                                                         m_grid.Settings.RowMinutes());
        m_range = {g.Lane, start, end};
        update();
        return;
    }
    case Gesture::Resizing: {
        TimeGridItem* item = m_grid.Item(g.Index);
        if (!item)
            return;
        const int boundary = Layout().BoundaryAt(point.y());
        const int rowMinutes = m_grid.Settings.RowMinutes();
        // Worked out from the times at the press and not from the current ones, so steps don't add
        // up and going back to the start restores the old length.
        const auto [start, end] =
            g.Part == ItemPart::TopEdge
                ? TimeGridGesture::ResizedAtTop(g.Original.Start, g.Original.End, boundary, rowMinutes)
                : TimeGridGesture::ResizedAtBottom(g.Original.Start, g.Original.End, boundary, rowMinutes);
        item->Start = start;
        item->End = end;
        Changed();
        return;
    }
    case Gesture::Moving:
        MoveItem(point);
        return;
    }
}

// Moves the item to the lane and rows under the pointer. The grid is changed live, but itemChanged
// is not sent until the release.
void TimeGridView::MoveItem(const QPointF& point)
{
    GestureState& g = m_gesture;
    if (!rect().contains(point.toPoint())) {
        // Past the view's edge the move becomes a drag out of the view.
        RestoreOriginal();
        // The index goes by value, because StartDragOut resets the gesture that g refers to.
        StartDragOut(g.Index);
        return;
    }
    const TimeGridLayout layout = Layout();
    const int lane = layout.NearestLane(point.x());
    const std::vector<PlacedLane>& lanes = layout.Lanes();
    // g.Lane holds the lane reached last, so columnChanging goes out on entering a column and not
    // on every move within it.
    if (lane >= 0 && lane != g.Lane) {
        const TimeGridLane& target = lanes[size_t(lane)].Lane;
        if (m_grid.Mode() == TimeGridMode::Columns && target.ColumnKey) {
            g.Lane = lane;
            // Coming back to the item's own column needs no question.
            if (lane != m_grid.LaneOf(g.Original)) {
                emit columnChanging(g.Index, *target.ColumnKey);
                // g refers to m_gesture itself, so a handler that cancels the move or refreshes
                // the view shows up here as another kind.
                if (m_gesture.Kind != Gesture::Moving)
                    return;   // cancelled, or the view was refreshed
            }
            m_grid.PutItemInColumn(g.Index, *target.ColumnKey);
        } else if (m_grid.Mode() == TimeGridMode::Days) {
            g.Lane = lane;
            if (TimeGridItem* item = m_grid.Item(g.Index))
                item->Date = target.Date;
        }
    }
    TimeGridItem* item = m_grid.Item(g.Index);
    if (!item)
        return;
    const TimeGridMetrics& m = layout.Metrics();
    // The shift is measured from the pressed point and applied to the original times, so rounding
    // to rows can't pile up over many moves.
    const auto [start, end] = TimeGridGesture::Moved(g.Original.Start, g.Original.End,
                                                     layout.MinutesOver(point.y() - g.PressedAt.y()), m.RowMinutes,
                                                     m.FirstMinute, m.LastMinute);
    item->Start = start;
    item->End = end;
    Changed();
}

// The button is still down, so the gesture becomes Cancelled and not None: further moves then do
// nothing until the release clears it.
void TimeGridView::CancelMove()
{
    if (m_gesture.Kind != Gesture::Moving && m_gesture.Kind != Gesture::Resizing)
        return;
    RestoreOriginal();
    m_gesture.Kind = Gesture::Cancelled;
}

void TimeGridView::RestoreOriginal()
{
    // The whole copy is written back, so times, date and column return together.
    if (TimeGridItem* item = m_grid.Item(m_gesture.Index)) {
        *item = m_gesture.Original;
        Changed();
    }
}

void TimeGridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        FinishGesture();
}

void TimeGridView::FinishGesture()
{
    // Copied and reset before anything is reported, so handlers that refresh the view or open a
    // dialog find no gesture running.
    const GestureState g = m_gesture;
    m_gesture = GestureState();
    switch (g.Kind) {
    case Gesture::Pressed:
        // The edit waits for the timer, as this click may turn out to be the first half of a
        // double click.
        if (g.WasSelected && m_selected == g.Index) {
            m_clickEditIndex = g.Index;
            m_clickEdit->start();
        }
        return;
    case Gesture::Marking:
        // With the focus here, the next key typed begins an item in the marked rows.
        setFocus(Qt::MouseFocusReason);
        return;
    case Gesture::Moving:
    case Gesture::Resizing: {
        const TimeGridItem* item = m_grid.Item(g.Index);
        if (!item)
            return;
        const TimeGridItem& was = g.Original;
        // An item brought back to where it began is not reported as changed.
        if (item->Start == was.Start && item->End == was.End && item->Date == was.Date
            && item->ColumnKey == was.ColumnKey)
            return;
        emit itemChanged(g.Index, item->Key, item->Start, item->End, item->Date, was.Date);
        // The selection follows the item: a move to another day makes that
        // day the current one, and a predicted occurrence the handler stored
        // is selected under its new key, so that nothing the window does
        // next acts on the day or the key the item left.
        item = m_grid.Item(g.Index);
        if (item && m_selected == g.Index && (item->Date != was.Date || item->Key != was.Key))
            SelectItem(g.Index);
        return;
    }
    case Gesture::None:
    case Gesture::Cancelled:
        return;
    }
}

void TimeGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The release of the first click may have started this timer, and the item must not open for
    // typing as well. The second release does nothing, because no gesture is begun here.
    m_clickEdit->stop();
    m_clickEditIndex = 0;
    if (event->button() != Qt::LeftButton)
        return;
    const int index = ItemAt(event->position().toPoint());
    if (index != 0)
        emit itemDoubleClicked(index);
}

void TimeGridView::StartDragOut(int index)
{
    // The drag takes over the mouse and the view may see no release, so the gesture ends now.
    m_gesture = GestureState();
    const TimeGridItem* item = m_grid.Item(index);
    if (!item)
        return;
    // The dragged item is the selected one, so that whatever takes the
    // drop acts on it and on its date.
    if (m_selected != index)
        SelectItem(index);
    emit dragOut(index);
    // Handlers of the selection or of dragOut may have refreshed the view, so the earlier pointer
    // can't be used any more.
    item = m_grid.Item(index);
    if (!item)
        return;
    ExecuteDrag(CalendarDrag::Encode(CalendarDrag::FromView, item->Key, item->Date));
}

// The drag object takes ownership of the data, so the caller must not delete it. The call returns
// once the drop is over, and copying is the one action offered.
void TimeGridView::ExecuteDrag(QMimeData* data)
{
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

void TimeGridView::ClearRange()
{
    if (m_range.Lane < 0)
        return;
    m_range = FreeRange();
    update();
}

void TimeGridView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // While an item is being dragged, keys other than Escape are swallowed, so none can start an
    // edit or reach a parent.
    if (m_gesture.Kind == Gesture::Moving || m_gesture.Kind == Gesture::Resizing) {
        if (key == Qt::Key_Escape)
            CancelMove();
        return;
    }
    if (key == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        // The empty position doesn't matter: for the keyboard reason contextMenuEvent finds its
        // own place.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint(), Qt::NoModifier);
        contextMenuEvent(&menu);
        return;
    }
    if ((key == Qt::Key_F2 || key == Qt::Key_Return || key == Qt::Key_Enter) && m_selected != 0) {
        EditItem(m_selected);
        return;
    }
    // Escape is taken only when it has a range to clear; otherwise it goes on to the base class,
    // where a dialog can use it.
    if (key == Qt::Key_Escape && m_range.Lane >= 0) {
        ClearRange();
        return;
    }
    const QString text = event->text();
    const bool typed = !text.isEmpty() && text.at(0).isPrint()
                       && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typed && m_selected == 0 && m_range.Lane >= 0) {
        // Index 0 stands for an item that does not exist yet, and the key just typed becomes its
        // first letter.
        BeginEdit(0, text);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TimeGridView::contextMenuEvent(QContextMenuEvent* event)
{
    QPoint point = event->pos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // From the keyboard the menu stands beside the selected item.
        const TimeGridLayout layout = Layout();
        const PlacedItem* placed = layout.Placed(m_selected);
        // With no selection, or an item that has no place in the layout, the menu stands at the
        // centre of the view.
        point = placed ? placed->Rect.center().toPoint() : rect().center();
    }
    emit contextMenuRequested(mapToGlobal(point));
}

// In-place editing.

void TimeGridView::EditItem(int index)
{
    const TimeGridItem* item = m_grid.Item(index);
    if (!item)
        return;
    BeginEdit(index, item->Text);
}

// Opens the line editor over an existing item, or for index 0 over the marked rows. An edit still
// running is committed first, as there is one editor and one set of edit fields.
void TimeGridView::BeginEdit(int index, const QString& text)
{
    if (m_editing)
        EndEdit(true);
    m_clickEdit->stop();
    m_editing = true;
    m_editIndex = index;
    // Copied now, since ClearRange at the end wipes m_range while EndEdit still needs the rows.
    m_editRange = index == 0 ? m_range : FreeRange();
    m_editOriginal = index == 0 ? QString() : m_grid.Item(index)->Text;
    m_editChanges = 0;
    m_editor->setText(text);
    PlaceEditor();
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
    // The cursor goes to the end with nothing selected, so that the second key typed follows the
    // first and doesn't replace it.
    m_editor->end(false);
    if (index == 0)
        ClearRange();
}

// Reached by typing alone: QLineEdit does not send textEdited for setText. An existing item takes
// the text live, while a new one has nothing to update until EndEdit.
void TimeGridView::EditorTextEdited(const QString& text)
{
    if (!m_editing || m_editIndex == 0)
        return;
    const int index = m_editIndex;
    SetItemText(index, text);
    // Counts edits away from the original. From "Ab", typing "Abc" gives 1, "Abcd" 2, back to
    // "Abc" 3, and "Ab" again 0, which EndEdit reads as unchanged.
    m_editChanges = text == m_editOriginal ? 0 : m_editChanges + 1;
    emit textChanged(index, m_editChanges);
}

void TimeGridView::EndEdit(bool keep)
{
    if (!m_editing)
        return;
    // The edit is over before anything is reported: the editor's losing
    // the focus as it hides, or a handler's refresh, finds none running.
    m_editing = false;
    const int index = m_editIndex;
    const QString text = m_editor->text();
    const FreeRange range = m_editRange;
    const bool changed = m_editChanges > 0;
    m_editIndex = 0;
    m_editChanges = 0;
    m_editRange = FreeRange();
    const bool hadFocus = m_editor->hasFocus();
    m_editor->hide();
    // Focus comes back to the view only if the editor had it, so a widget the user has just
    // clicked keeps it.
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);

    if (index == 0) {
        // A copy, so the lane referred to below stays valid while AddItem changes the grid. The
        // lanes may also have changed since the edit began, hence the range check.
        const std::vector<TimeGridLane> lanes = m_grid.Lanes();
        if (!keep || text.trimmed().isEmpty() || range.Lane < 0 || range.Lane >= int(lanes.size()))
            return;
        const TimeGridLane& lane = lanes[size_t(range.Lane)];
        const int added = AddItem(range.Start, range.End, lane.Date, text, QString());
        // The column is set before itemAdded goes out, so handlers find the item where it belongs.
        if (lane.ColumnKey)
            SetItemColumn(added, *lane.ColumnKey);
        emit itemAdded(added, range.Start, range.End, lane.Date);
        return;
    }
    if (!keep) {
        // The item has followed the typing, so giving up must write the old text back, while
        // keeping it needs no write.
        SetItemText(index, m_editOriginal);
        if (changed)
            emit textChanged(index, 0);
        return;
    }
    if (changed)
        emit textCommitted(index);
}

// Takes a just-added item out again and reopens the editor over the same rows with its text. No
// signal reports the removal.
void TimeGridView::TypeAgain(int index)
{
    // Only the item added last can be the one just typed.
    const TimeGridItem* item = m_grid.Item(index);
    // Indexes run up to ItemCount, and removing the last one leaves all the others unchanged.
    if (!item || index != m_grid.ItemCount() || m_editing)
        return;
    const int lane = m_grid.LaneOf(*item);
    // Lane and contents must be saved before the item is removed.
    const TimeGridItem typed = *item;
    if (m_selected == index)
        m_selected = 0;
    if (m_clickEditIndex == index) {
        m_clickEdit->stop();
        m_clickEditIndex = 0;
    }
    m_grid.RemoveLastItem();
    Changed();
    if (lane < 0)
        return;
    // BeginEdit takes the rows of a new item from m_range.
    m_range = {lane, typed.Start, typed.End};
    BeginEdit(0, typed.Text);
}

void TimeGridView::DropEdit()
{
    if (!m_editing)
        return;
    // Cleared before the editor hides: hiding takes its focus, and eventFilter would otherwise
    // commit the text through EndEdit.
    m_editing = false;
    m_editIndex = 0;
    m_editChanges = 0;
    m_editRange = FreeRange();
    m_editor->hide();
}

// Puts the editor over its item or rows, and runs again on scrolling, resizing and grid changes.
void TimeGridView::PlaceEditor()
{
    if (!m_editing)
        return;
    const TimeGridLayout layout = Layout();
    QRectF place;
    if (m_editIndex != 0) {
        if (const PlacedItem* placed = layout.Placed(m_editIndex))
            place = placed->Rect;
    } else {
        place = layout.RowsRect(m_editRange.Lane, m_editRange.Start, m_editRange.End);
    }
    const int height = m_editor->sizeHint().height();
    QRect rect = place.toAlignedRect();
    // The editor may be larger than its place: a row 20 high with a size hint of 24 gives 24. The
    // last step cuts it to the view, clear of the scroll bar.
    rect.setHeight(std::max(rect.height(), height));
    rect.setWidth(std::max(rect.width(), 60));
    m_editor->setGeometry(rect.intersected(QRect(0, 0, int(layout.Metrics().Area.right()), this->height())));
}

bool TimeGridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && m_editing) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                EndEdit(true);
                // The key stops here, so it can't also press a dialog's default button.
                return true;
            }
            if (key == Qt::Key_Escape) {
                EndEdit(false);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut
                   && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            // The editor's own menu takes the focus for a moment; anything
            // else that takes it ends the edit.
            EndEdit(true);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Drags over the view.

std::pair<int, int> TimeGridView::DropTarget(const QPoint& point) const
{
    const TimeGridLayout layout = Layout();
    // Headers, strips and the gutter are no target, which a lane of -1 tells the caller.
    if (!layout.OnRows(QPointF(point)))
        return {-1, 0};
    return {layout.LaneAt(QPointF(point)), layout.MinuteAt(point.y())};
}

void TimeGridView::DragFeedback(const QPoint& point, int state)
{
    FreeRange mark;
    if (state != DragLeft) {
        const auto [lane, minute] = DropTarget(point);
        // The mark is one row long: minute 540 with rows of 30 marks 540 to 570.
        if (lane >= 0)
            mark = {lane, minute, minute + m_grid.Settings.RowMinutes()};
    }
    // A drag sends many moves within one row, and these cause no repaint. The length is always one
    // row, so lane and start are enough to compare.
    if (mark.Lane == m_dropMark.Lane && mark.Start == m_dropMark.Start)
        return;
    m_dropMark = mark;
    update();
}

QRectF TimeGridView::DropMark() const
{
    return m_dropMark.Lane < 0 ? QRectF() : Layout().RowsRect(m_dropMark.Lane, m_dropMark.Start, m_dropMark.End);
}

void TimeGridView::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the calendar's own drags are taken: a file from another program
    // or a node of the success tree is refused.
    m_inCalendarDrag = CalendarDrag::Holds(*event->mimeData());
    if (!m_inCalendarDrag) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    m_lastDragPoint = event->position().toPoint();
    emit dragOver(m_lastDragPoint, DragEntered);
}

void TimeGridView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!CalendarDrag::Holds(*event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    m_lastDragPoint = event->position().toPoint();
    emit dragOver(m_lastDragPoint, DragMoved);
}

// A leave event carries neither data nor position, so what the enter and move events saved stands
// in for both.
void TimeGridView::dragLeaveEvent(QDragLeaveEvent*)
{
    if (m_inCalendarDrag)
        emit dragOver(m_lastDragPoint, DragLeft);
    m_inCalendarDrag = false;
    DragFeedback(QPoint(), DragLeft);
}

void TimeGridView::dropEvent(QDropEvent* event)
{
    // Qt sends no leave event after a drop, so the flag and the mark are cleared here, even for a
    // drop that is then refused.
    m_inCalendarDrag = false;
    DragFeedback(QPoint(), DragLeft);
    if (!CalendarDrag::Holds(*event->mimeData())) {
        event->ignore();
        return;
    }
    const QPoint point = event->position().toPoint();
    const auto [lane, minute] = DropTarget(point);
    if (lane < 0) {
        event->ignore();
        return;
    }
    // Set to copy whatever the source proposed, so that the source has no reason to remove its
    // item.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The view changes no item itself; handlers get the minute of the row and the date of the
    // lane.
    emit itemDropped(minute, m_grid.Lanes()[size_t(lane)].Date);
}
