/*
 * Counts forward from a base day to the next day that has the wanted weekday.
 */
#include "items/RollOverDate.h"

#include <algorithm>

std::optional<DayNumber> RollOverDate(DayNumber itemDate, int weekday, DayNumber today)
{
    if (weekday < Days::Sunday || weekday > Days::Saturday)
        return std::nullopt;
    const DayNumber base = std::max(itemDate, today - 1);
    // From a Wednesday (4), Monday (2) gives (2 - 4 + 7) % 7 = 5 days ahead.
    const int ahead = (weekday - Days::Weekday(base) + 7) % 7;
    return base + (ahead == 0 ? 7 : ahead);
}
