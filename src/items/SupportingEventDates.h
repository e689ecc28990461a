#pragma once
// The tasks and appointments below a goal as the goal date rules see them:
// the date each one adds to the goal's branch, and the pulling in of an
// event's date with everything below it. These are the event's own date
// rules; they work on the rows of Events and Recurrences until the event
// class takes them over.

#include "services/DayNumber.h"

#include <QString>

namespace SupportingEventDates {

// The date that the event adds to the branch above it: a recurring event's
// end date when its end has a preset, a dated event's ADate, and otherwise
// the latest date found below the event (ChildsLongestAdate).
DayNumber CompetingDate(const QString& file, int eventId);

// Pulls the event in to the date when it is undated or later than it: its
// own ADate, a recurring event's end date and description, and the same
// for every event below it.
void ShortenIfLater(const QString& file, int eventId, DayNumber date);

} // namespace SupportingEventDates
