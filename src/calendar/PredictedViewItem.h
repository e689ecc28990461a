#pragma once
// A predicted occurrence of a recurring appointment as an item of a
// calendar view: from the recurrence's start time to that plus its
// duration on the pattern date, the appointment's text, keyed "R", a blank
// and the event's id, with the pictures of an active occurrence of a
// recurrence (and of performance tracking when the recurrence tracks it)
// and the calendar's colour of a predicted occurrence. The day, column and
// week predictions add their items through it.

#include "calendar/CalendarItemTarget.h"

#include <optional>

struct CalendarColourSettings;
struct PredictedEvent;

namespace PredictedViewItem {

// Adds the item and answers its index; in the column view (a column given)
// the item goes into that column. The end is the start plus the duration
// in 32 bits, not clipped to the day.
int Add(CalendarItemTarget& target, const PredictedEvent& event, DayNumber date, const CalendarColourSettings& colours,
        std::optional<qint32> column = std::nullopt);

} // namespace PredictedViewItem
