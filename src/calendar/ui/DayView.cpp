#include "calendar/ui/DayView.h"

DayView::DayView(QWidget* parent)
    : TimeGridView(TimeGridMode::OneDay, parent)
{
}

void DayView::SetBusyBar(bool shown)
{
    MutableGrid().Settings.BusyBar = shown;
    Changed();
}

double DayView::BusyBarWidth() const
{
    return Settings().BusyBar ? 8 : 0;
}
