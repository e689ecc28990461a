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

#include "calendar/CalendarItemTarget.h"
#include "calendar/TimeGrid.h"
#include "calendar/TimeGridLayout.h"
#include "calendar/TimeGridPrintSetup.h"
#include "services/TranslatableControls.h"

#include <QStringList>
#include <QWidget>

class QPrinter;
struct TimeGridPaintStyle;
class QScrollBar;

class TimeGridView : public QWidget, public CalendarItemTarget, public TranslatableDateControl {
    Q_OBJECT
public:
    ~TimeGridView() override;

    // Settings. A last time of day not after the first shows the whole day;
    // a row interval code other than 3 gives 15-minute rows.
    void SetFirstTime(int minutes);
    void SetLastTime(int minutes);
    void SetPrimeTimeStart(int minutes);
    void SetPrimeTimeEnd(int minutes);
    void SetRowInterval(short code);
    void Set24Hour(bool on);
    // Scrolls the rows so that the time of day stands at the top, as far
    // as the rows reach.
    void SetTopTime(int minutes);
    const TimeGridSettings& Settings() const { return m_grid.Settings; }
    int PrimeTimeStart() const { return m_grid.Settings.PrimeTimeStart; }
    int PrimeTimeEnd() const { return m_grid.Settings.PrimeTimeEnd; }
    // The time of day at the top of the rows as they are scrolled now.
    int TopTime() const;

    // Items (CalendarItemTarget, and what the window's handlers read back).
    void RemoveAllItems();
    int AddItem(int startMinutes, int endMinutes, DayNumber date, const QString& text,
                const QString& key) override;
    void SetItemPicture(int index, int slot, short picture) override;
    void SetItemColor(int index, qint32 colour) override;
    void SetItemColumn(int index, qint32 columnKey) override;
    int ItemCount() const { return m_grid.ItemCount(); }
    QString ItemText(int index) const;
    void SetItemText(int index, const QString& text);
    int ItemStart(int index) const;
    int ItemEnd(int index) const;
    DayNumber ItemDate(int index) const;
    QString ItemKey(int index) const;
    void SetItemKey(int index, const QString& key);
    short ItemPicture(int index, int slot) const;
    // The colour given, -1 for an item without one.
    qint32 ItemColor(int index) const;

    // The item at a point of the widget, 0 for none.
    int ItemAt(const QPoint& point) const;
    int SelectedItem() const { return m_selected; }
    // Selects the item as a click does and raises itemSelected; 0 clears
    // the selection.
    void SelectItem(int index);

    // Prints the view on one page of the printer: the printed hours fitted
    // to the page's height, the lanes side by side, in the font given (or
    // the system's substitute). False when the printer cannot be started.
    bool Print(QPrinter& printer, const TimeGridPrintSetup& setup);
    // The same on the printer the user picks in the print dialog; a failure
    // is said in a message, cancelling prints nothing.
    void PrintWithDialog(const TimeGridPrintSetup& setup);
    // The date as the print caption writes it, with the translated names:
    // "Sunday, Dec. 13. 2026".
    QString PrintCaption(DayNumber date) const;

    // The header text of each lane, as drawn.
    std::vector<QString> LaneHeaders() const;
    // The layout of the widget as it is drawn now.
    TimeGridLayout Layout() const;
    const TimeGrid& Grid() const { return m_grid; }

    // TranslatableDateControl.
    void setCalDayHeader(const QString& text) override;
    void setDayNames(const QString& text) override;
    void setMonthNames(const QString& text) override;
    void setCalTodayText(const QString& text) override;
    QString DayName(DayNumber date) const;
    QString ShortMonthName(DayNumber date) const;

signals:
    void itemSelected(int index);
    void itemDeselected();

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
    void wheelEvent(QWheelEvent* event) override;
    // An item's whole text as its tip, for an item too small to show it.
    bool event(QEvent* event) override;

private:
    TimeGridMetrics ScreenMetrics() const;
    TimeGridPaintStyle PaintStyle(const QFont& font) const;
    void UpdateScrollRange();
    // The scroll range follows the items and settings once, when the view
    // is next laid out, not at every item a loader adds.
    void EnsureScrollRange() const;
    void ScrollToMinute(int minute);

    TimeGrid m_grid;
    QScrollBar* m_scroll;
    int m_selected = 0;
    int m_topMinute = 0;
    bool m_scrolling = false;
    mutable bool m_rangeStale = true;
    QStringList m_dayNames;
    QStringList m_monthNames;
};
