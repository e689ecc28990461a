/*
 * Fixes the time grid to one day and sizes its busy bar.
 */
#include "calendar/ui/DayView.h"

DayView::DayView(QWidget* parent)
    : TimeGridView(TimeGridMode::OneDay, parent)
{
}

double DayView::BusyBarWidth() const
{
    return Settings().BusyBar ? 8 : 0;
}
