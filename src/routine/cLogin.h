#pragma once
// The login history of the open routine: one LogInfo row for each day on
// which the routine was opened, with the success indicators of that day.
// One program-wide instance.

#include "services/DayNumber.h"

class cLogin {
public:
    static cLogin& instance();

    // Records the login of Goal::TodayDate in the open routine: deletes rows
    // dated later, and on the day's first login adds the day's row.
    void Login();

    DayNumber LastLoginDate = 0;
    DayNumber LoginDate = 0;
    short LoginNumber = 0;
    float Motivation = 0;
    float Focus = 0;
    float Support = 0;
    float Success = 0;
    float Efficiency = 0;
};
