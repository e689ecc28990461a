#pragma once
// What the month calendar offers to the code that answers its request for
// the day colours of the month it shows: the colour of one day of that
// month, read and set by its day of the month, and the calendar's own
// colour of a plain day. Colours are 0x00BBGGRR. The month calendar
// implements it; tests record it.

#include <QtGlobal>

class DayColorTarget {
public:
    virtual ~DayColorTarget() = default;

    // The colour of a day without a colour of its own.
    virtual qint32 NormalDayColor() const = 0;
    // Days 1 to the month's last day; a day without a colour reads as the
    // normal day colour, and a day outside the month as well.
    virtual qint32 DayColor(int dayOfMonth) const = 0;
    virtual void SetDayColor(int dayOfMonth, qint32 colour) = 0;
};
