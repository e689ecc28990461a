/*
 * Adapts a TimeGridView to the CalendarViewItems interface by forwarding each call, with its index
 * unchanged, to the one view given at construction. It keeps no copy of the items, so a read after
 * a write asks the view again.
 */
#pragma once
// A time-grid view's items as the calendar's handlers read and write them.

#include "calendar/CalendarViewHandlers.h"
#include "calendar/ui/MultiDayView.h"

class TimeGridViewItems : public CalendarViewItems {
public:
    explicit TimeGridViewItems(TimeGridView& view)
        : m_view(view)
    {
    }
    QString ItemText(int index) const override { return m_view.Item(index).Text; }
    int ItemStart(int index) const override { return m_view.Item(index).Start; }
    int ItemEnd(int index) const override { return m_view.Item(index).End; }
    DayNumber ItemDate(int index) const override { return m_view.Item(index).Date; }
    QString ItemKey(int index) const override { return m_view.Item(index).Key; }
    void SetItemKey(int index, const QString& key) override { m_view.SetItemKey(index, key); }
    void SetItemPicture(int index, int slot, short picture) override { m_view.SetItemPicture(index, slot, picture); }
    qint32 ItemColumnKey(int index) const override
    {
        // The cast gives null for a view that isn't a MultiDayView, and the key is then 0.
        const auto* columns = qobject_cast<const MultiDayView*>(&m_view);
        return columns ? columns->ItemColumnKey(index) : 0;
    }
    void SelectItem(int index) override { m_view.SelectItem(index); }

private:
    // Held by reference, not owned: the view must outlive this adapter.
    TimeGridView& m_view;
};
