#pragma once
// The readable one-line description of a recurrence: its pattern, for an
// appointment its start time and duration, and its start date with its end.

#include "items/RecurrencePattern.h"

#include <QString>
#include <optional>

// When an appointment starts (a 15-minute slot, 1 = midnight) and how long
// it lasts (minutes).
struct AppointmentTime {
    int STime = 0;
    int Duration = 0;
};

// The description of the pattern; with an appointment's time, that too.
QString DescribeRecurrence(const RecurrencePattern& pattern, const std::optional<AppointmentTime>& appointment);
