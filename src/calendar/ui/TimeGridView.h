#pragma once
// The drawing and item engine of the calendar's time-grid views: a grid of
// rows over the shown hours with a time gutter, lanes side by side (one
// day, the objective columns, or seven days), and the items the loaders add
// (CalendarItemTarget), drawn with their pictures and colours and selected
// by a click or from code. The day view (DayView) and the multi-day view
// (MultiDayView) are this widget with their own operations.
//
// Item indexes count from 1; 0 names no item. A click on an item, and
// SelectItem from code, raise itemSelected once; a click beside the items
// raises itemDeselected when something was selected. The views take the
// day and month names of their headers from the translator
// (TranslatableDateControl); the short month names are the month names
// cut to three letters.
//
// What the user does to the items is handled here, once for the three
// views, and told by the reports below; only the user raises them, never
// the window's own calls (SelectItem apart). A press of either button on an
// item selects it (mouseDown first, then itemSelected, then, for the right
// button, contextMenuRequested), so the window needs no hit test of its own.
// - Dragging an item's body moves it and dragging a timed item's top or
//   bottom edge changes its length, snapped to the rows and never under one
//   row; the release reports itemChanged with the new times and date and the
//   date before, then, where the item's date or key changed, itemSelected
//   again for the item where it now stands. In the week view a move may change the day; in the column
//   view a move into another column first reports columnChanging, whose
//   handler may call CancelMove to put the item back. Escape during the drag
//   puts it back too.
// - Dragging on free rows marks a range; typing then opens an editor on it,
//   and Enter or the focus leaving makes the item with the typed text and
//   reports itemAdded (Escape or an empty text makes none).
// - F2 or Enter on the selected item, or a second click on it, edits its text
//   in place: each edit reports textChanged with the edits made (0 once the
//   text is back as it was), and Enter or the focus leaving reports
//   textCommitted for that item when the text changed; Escape puts the text
//   back. RemoveAllItems (a refresh) drops an edit without a report.
// - Dragging an item past the view's edge drags it out under the calendar's
//   drag type (CalendarDrag, from a view), after dragOut. Only calendar drags
//   are taken: dragOver reports them as they move (the window may answer with
//   DragFeedback) and a drop on the rows reports itemDropped with the time of
//   day and the date there. Other data is refused.

#include "calendar/CalendarItemTarget.h"
#include "calendar/TimeGrid.h"
#include "calendar/TimeGridLayout.h"
#include "services/TranslatableControls.h"

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QMimeData;
class QFontMetricsF;
class QTimer;
struct TimeGridPaintStyle;
class QScrollBar;

class TimeGridView : public QWidget, public CalendarItemTarget, public TranslatableDateControl {
    Q_OBJECT
public:
    // The settings, in one call that lays the grid out again once. A last
    // time of day not after the first shows the whole day; a row interval
    // code other than 3 gives 15-minute rows; the busy bar is the day
    // view's. The top time scrolls the rows so that it stands at the top, as
    // far as the rows reach; the same top time given again leaves the rows
    // where the user scrolled them.
    void SetSettings(const TimeGridSettings& settings);
    const TimeGridSettings& Settings() const { return m_grid.Settings; }
    // The time of day at the top of the rows as they are scrolled now.
    int TopTime() const;

    // The day shown: the day view's and the column view's day, the week
    // view's first day (read back through Grid()). Items the user types or
    // drops land on it.
    void SetFirstDate(DayNumber date);

    // Items (CalendarItemTarget, and what the window's handlers read back).
    void RemoveAllItems();
    int AddItem(int startMinutes, int endMinutes, DayNumber date, const QString& text,
                const QString& key) override;
    void SetItemPicture(int index, int slot, short picture) override;
    void SetItemColor(int index, qint32 colour) override;
    void SetItemColumn(int index, qint32 columnKey) override;
    // The item at an index as it stands now; an empty item where none does.
    TimeGridItem Item(int index) const;
    void SetItemText(int index, const QString& text);
    void SetItemKey(int index, const QString& key);

    // The item at a point of the widget, 0 for none.
    int ItemAt(const QPoint& point) const;
    int SelectedItem() const { return m_selected; }
    // Selects the item as a click does and raises itemSelected; 0 clears
    // the selection.
    void SelectItem(int index);

    // A stretch of free rows the user marked, in a lane; Lane -1 for none.
    struct FreeRange {
        int Lane = -1;
        int Start = 0;
        int End = 0;
    };
    FreeRange MarkedRange() const { return m_range; }

    // The editor, shown over the item or range while an edit of an item's
    // text in place runs (F2 begins one), hidden otherwise.
    QLineEdit* Editor() const { return m_editor; }
    // The item being edited; 0 while a new item is typed, or no edit runs.
    int EditedItem() const { return m_editing ? m_editIndex : 0; }

    // Takes back the item just typed, for a handler of itemAdded that could
    // not keep it: it leaves the rows, and the editor opens over them again
    // with its text, so that Enter tries once more and Escape gives it up.
    void TypeAgain(int index);

    // Puts the item being moved back where it was and ends the move; for a
    // handler of columnChanging.
    void CancelMove();

    // The states of a drag over the view, as dragOver reports them.
    enum DragState { DragEntered = 0, DragLeft = 1, DragMoved = 2 };
    // Marks the row where a dragged item would land at a point; a point off
    // the rows, or DragLeft, clears the mark.
    void DragFeedback(const QPoint& point, int state);
    // The mark on screen; empty for none.
    QRectF DropMark() const;

    // The header text of each lane, as drawn.
    std::vector<QString> LaneHeaders() const;
    // A lane's least width, where an item's title of LaneTitleCharacters
    // characters reads whole, and the view's least width with every lane
    // that wide; the window keeps the view at it while it has the room.
    static constexpr int LaneTitleCharacters = 12;
    double ReadableLaneWidth() const;
    int ReadableWidth() const;
    // The layout of the widget as it is drawn now.
    TimeGridLayout Layout() const;
    const TimeGrid& Grid() const { return m_grid; }

signals:
    void itemSelected(int index);
    void itemDeselected();
    void itemDoubleClicked(int index);
    // Any button pressed over the view, before the press is handled; the
    // point is the view's.
    void mouseDown(Qt::MouseButton button, const QPoint& point);
    // The right button, Shift+F10 or the Menu key: the point on the screen.
    void contextMenuRequested(const QPoint& globalPoint);

    void itemAdded(int index, int startMinutes, int endMinutes, DayNumber date);
    void itemChanged(int index, const QString& key, int startMinutes, int endMinutes, DayNumber date,
                     DayNumber previousDate);
    void columnChanging(int index, qint32 columnKey);
    void textChanged(int index, int changes);
    void textCommitted(int index);

    void dragOut(int index);
    void dragOver(const QPoint& point, int state);
    void itemDropped(int minutes, DayNumber date);

protected:
    explicit TimeGridView(TimeGridMode mode, QWidget* parent);

    // What the derived views add to the layout and the drawing.
    virtual double HeaderHeight() const;
    virtual double BusyBarWidth() const { return 0; }
    virtual int CurrentLane() const { return -1; }
    // Called when a click or a selection lands in a lane.
    virtual void LaneChosen(int /*lane*/) {}

    // Lays the grid out again after a change and repaints.
    void Changed();
    TimeGrid& MutableGrid() { return m_grid; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Runs the platform's drag of an item dragged out, taking the data.
    virtual void ExecuteDrag(QMimeData* data);
    // An item's whole text as its tip, for an item too small to show it.
    bool event(QEvent* event) override;

private:
    friend class TimeGridPrint;

    // TranslatableDateControl: the names the headers and the printed
    // caption use, which the translator gives.
    void setCalDayHeader(const QString& text) override;
    void setDayNames(const QString& text) override;
    void setMonthNames(const QString& text) override;
    void setCalTodayText(const QString& text) override;
    QString DayName(DayNumber date) const;
    QString ShortMonthName(DayNumber date) const;
    // The lane headers of a grid laid out: a column's caption, or a day's
    // name, short month name and day in the longest form every lane holds.
    std::vector<QString> Headers(const TimeGrid& grid, const TimeGridLayout& layout,
                                 const QFontMetricsF& metrics) const;

    TimeGridMetrics ScreenMetrics() const;
    TimeGridPaintStyle PaintStyle(const QFont& font) const;
    void UpdateScrollRange();
    // The scroll range follows the items and settings once, when the view
    // is next laid out, not at every item a loader adds.
    void EnsureScrollRange() const;

    // The drag of the mouse in progress.
    enum class Gesture { None, Pressed, Marking, Moving, Resizing, Cancelled };
    struct GestureState {
        Gesture Kind = Gesture::None;
        int Index = 0;
        ItemPart Part = ItemPart::None;
        QPointF PressedAt;
        bool WasSelected = false;
        TimeGridItem Original;
        int Lane = -1;        // the lane the item or range stands in now
        int PressedRow = 0;
    };
    void FollowPointer(const QPointF& point);
    void MoveItem(const QPointF& point);
    void FinishGesture();
    void RestoreOriginal();
    void StartDragOut(int index);
    void ClearRange();
    // Asks for a paint once for any number of changed items.
    void ItemsChanged();
    // In-place editing: of the item's text, as F2 does, or of a new item
    // typed into the marked range.
    void EditItem(int index);
    void BeginEdit(int index, const QString& text);
    void EndEdit(bool keep);
    void DropEdit();
    void PlaceEditor();
    void EditorTextEdited(const QString& text);
    // Where a drop at a point lands: the lane and minute, or lane -1.
    std::pair<int, int> DropTarget(const QPoint& point) const;

    TimeGrid m_grid;
    QScrollBar* m_scroll;
    int m_selected = 0;
    int m_topMinute = 0;
    bool m_topTimeGiven = false;
    bool m_scrolling = false;
    mutable bool m_rangeStale = true;
    bool m_paintAsked = false;
    QStringList m_dayNames;
    QStringList m_monthNames;

    GestureState m_gesture;
    FreeRange m_range;
    FreeRange m_dropMark;
    QTimer* m_clickEdit;
    int m_clickEditIndex = 0;
    QLineEdit* m_editor;
    bool m_editing = false;
    int m_editIndex = 0;       // 0 while a new item is typed
    FreeRange m_editRange;     // where a new item is typed
    QString m_editOriginal;
    int m_editChanges = 0;
    bool m_inCalendarDrag = false;
    QPoint m_lastDragPoint;
};
