#pragma once
// The captions of the seven weekday items of the occurrences pop-up's
// "Roll Over To.." menu: the weekday's name, " -> " and the date to which the
// roll-over command moves an item of the given date, so the menu announces
// exactly what the command will do. Written each time before the pop-up
// shows.

#include "services/DayNumber.h"
#include "services/ProgramState.h"

#include <QString>

#include <array>

struct RollOverCaption {
    QString command;  // "mnuOccurrencesRollOverToSunday" .. "...Saturday"
    QString caption;  // "Wednesday -> Jan. 23, 2008"
};

// From Sunday to Saturday. The weekday names are looked up in the strings
// database (a missing one reads "n/a"); a failing lookup passes to the
// caller.
std::array<RollOverCaption, 7> UpdateRollOverMenu(DayNumber theItemDate,
                                                  DayNumber today = ProgramState::current().TodayDate);
