/*
 * Adds columns, shaded bands and a current day to the time grid. Changes go into the grid through
 * MutableGrid; Changed then follows for columns and items, a plain repaint for bands and the
 * current day. The mode is fixed at construction, and only in Days mode does the selection or a
 * click move the current day.
 */
#include "calendar/ui/MultiDayView.h"

#include <algorithm>

MultiDayView::MultiDayView(Mode mode, QWidget* parent)
    : TimeGridView(mode == Mode::Columns ? TimeGridMode::Columns : TimeGridMode::Days, parent)
{
}

void MultiDayView::RemoveAllColumns()
{
    MutableGrid().RemoveAllColumns();
    Changed();
}

void MultiDayView::AddColumn(qint32 key, const QString& caption)
{
    MutableGrid().AddColumn(key, caption);
    Changed();
}

qint32 MultiDayView::ColumnKey(int column) const
{
    const TimeGridColumn* found = Grid().Column(column);
    return found ? found->Key : 0;
}

QString MultiDayView::ColumnCaption(int column) const
{
    const TimeGridColumn* found = Grid().Column(column);
    return found ? found->Caption : QString();
}

void MultiDayView::SetItemColumn(int index, qint32 columnKey)
{
    if (!Grid().Item(index))
        return;
    // When no column takes the item, one with this key is appended. Without a caption source its
    // caption is the key in digits.
    if (!MutableGrid().PutItemInColumn(index, columnKey))
        MutableGrid().AddColumn(columnKey, m_captionSource ? m_captionSource(columnKey) : QString::number(columnKey));
    Changed();
}

qint32 MultiDayView::ItemColumnKey(int index) const
{
    const TimeGridItem* item = Grid().Item(index);
    // A key that no column carries is answered like a missing item, with 0.
    if (!item || !item->ColumnKey || Grid().ColumnOfKey(*item->ColumnKey) == 0)
        return 0;
    return *item->ColumnKey;
}

void MultiDayView::SetCurrentDay(int day)
{
    // With seven days, 0 becomes 1 and 9 becomes 7.
    m_currentDay = std::clamp(day, 1, Grid().DayCount());
    update();
}

void MultiDayView::AddBand(int startMinutes, int endMinutes, DayNumber date, int, qint32 colour)
{
    MutableGrid().AddBand({startMinutes, endMinutes, date, colour});
    update();
}

void MultiDayView::RemoveAllBands()
{
    MutableGrid().RemoveAllBands();
    update();
}

int MultiDayView::CurrentDay() const
{
    const TimeGridItem* selected = Grid().Item(SelectedItem());
    if (selected && Grid().Mode() == TimeGridMode::Days) {
        // Lanes count from 0 and days from 1. A negative lane means the selected item lies on no
        // shown day, so the stored day is used.
        if (const int lane = Grid().LaneOf(*selected); lane >= 0)
            return lane + 1;
    }
    return m_currentDay;
}

int MultiDayView::CurrentLane() const
{
    return Grid().Mode() == TimeGridMode::Days ? CurrentDay() - 1 : -1;
}

void MultiDayView::LaneChosen(int lane)
{
    if (Grid().Mode() == TimeGridMode::Days)
        m_currentDay = lane + 1;
}
