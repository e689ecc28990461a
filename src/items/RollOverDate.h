#pragma once
// The date that "Roll Over To" a weekday gives an item: the first day with
// that weekday after the later of the item's date and yesterday. So an item
// left in the past can land on today, while one dated today or later always
// moves forward by one to seven days. The roll-over commands and the
// captions of the roll-over menu count dates by this one rule.

#include "services/DayNumber.h"
#include "services/ProgramState.h"

#include <optional>

// weekday: 1 Sunday .. 7 Saturday. Any other weekday has no date.
std::optional<DayNumber> RollOverDate(DayNumber itemDate, int weekday,
                                      DayNumber today = ProgramState::current().TodayDate);
