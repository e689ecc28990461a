#pragma once
// The calendar's day view: the time grid with one lane, the day the
// calendar shows, and a busy bar beside the times that marks booked time.

#include "calendar/ui/TimeGridView.h"

class DayView : public TimeGridView {
    Q_OBJECT
public:
    explicit DayView(QWidget* parent = nullptr);

protected:
    double BusyBarWidth() const override;
};
