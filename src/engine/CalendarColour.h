#pragma once
// The colour of an item of the calendar's views and task list: under
// date-sensitive colours in the calendar (ColorStyle 2 with ColorCalendar),
// the colour of its state; otherwise its own ItemColor.

#include "items/StateColours.h"
#include "services/DayNumber.h"

struct RoutinePreferences;

struct CalendarColourSettings {
    bool DateSensitive = false;
    StateColours Colours;
    DayNumber Today = 0;

    static CalendarColourSettings From(const RoutinePreferences& preferences, DayNumber today);
    // The open routine's preferences and the program's today.
    static CalendarColourSettings OfOpenRoutine();
};

// What is coloured: a stored task or appointment, a stored occurrence or a
// predicted occurrence. They differ in when they are past due.
enum class CalendarItemKind { StoredEvent, StoredOccurrence, PredictedOccurrence };

struct CalendarItemState {
    CalendarItemKind Kind = CalendarItemKind::PredictedOccurrence;
    qint16 Status = 1;
    DayNumber ADate = 0;
    qint16 ADatePreset = 0;  // read for a stored event only
    qint32 ItemColor = 0;
};

// A stored event is past due when it is active, has a due date (ADatePreset
// not 0) and that date lies before today; a stored occurrence when it is
// active and dated before today; a predicted occurrence never. A status
// without a colour of its own keeps the item's colour.
qint32 CalendarColour(const CalendarItemState& item, const CalendarColourSettings& settings);
// A predicted occurrence of an item of that colour: always active and not
// yet due.
qint32 PredictedOccurrenceColour(qint32 itemColor, const CalendarColourSettings& settings);
