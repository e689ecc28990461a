#pragma once
// The program's clock: the only reader of the system's date and time in
// core code. The program state holds the one in force; tests put a pinned
// clock there (see ProgramStateGuard) so "today" is a chosen day.

#include "services/DayNumber.h"

#include <QDateTime>

class Clock {
public:
    virtual ~Clock() = default;
    // The local date and time now.
    virtual QDateTime Now() const = 0;
    // The day number of Now's date.
    DayNumber Today() const { return Days::FromDate(Now().date()); }
};

// The system's clock, the one the program runs with.
class SystemClock : public Clock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};
