#pragma once
// The one table of date presets: the date that a DatePreset code gives,
// counted from a base day. Goals and events count their due and start dates
// from their creation day; a recurrence counts its start date from its
// creation day and its end date from its start date.

#include "services/DayNumber.h"

// The date of the preset counted from base; 1 (Today) gives today, 6 the
// last day of base's month, 11 the 31 December of base's year, and a month
// or year step that lands on a missing day gives that month's last day.
// 0 None, 4, 17 custom date and unknown codes answer current. A date past
// 31 December 9999 fails with 5.
DayNumber DateFromPreset(short preset, DayNumber base, DayNumber today, DayNumber current);
