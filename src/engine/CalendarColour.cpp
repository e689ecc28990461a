/*
 * Picks an item's calendar colour from settings gathered beforehand, so the choice itself reads no
 * preferences or clock. The kind of item decides how past due is judged, and StatusColour turns
 * that and the status into a colour.
 */
#include "engine/CalendarColour.h"

#include "schema/ItemTypes.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"

CalendarColourSettings CalendarColourSettings::From(const RoutinePreferences& p, DayNumber today)
{
    CalendarColourSettings s;
    s.DateSensitive = p.ColorStyle == 2 && p.ColorCalendar;
    s.Colours = {p.ColorCurrent, p.ColorPastDue, p.ColorCompleted, p.ColorNotCompleted};
    s.Today = today;
    return s;
}

CalendarColourSettings CalendarColourSettings::OfOpenRoutine()
{
    return From(OpenRoutinePreferences(), ProgramState::current().TodayDate);
}

qint32 CalendarColour(const CalendarItemState& item, const CalendarColourSettings& s)
{
    if (!s.DateSensitive)
        return item.ItemColor;
    bool pastDue = false;
    switch (item.Kind) {
    // With Today at 100, an event dated 99 is past due unless its ADatePreset is 0; one dated 100
    // is not.
    case CalendarItemKind::StoredEvent: pastDue = item.ADatePreset != 0 && item.ADate < s.Today; break;
    case CalendarItemKind::StoredOccurrence: pastDue = item.ADate < s.Today; break;
    case CalendarItemKind::PredictedOccurrence: break;
    }
    return StatusColour(item.Status, pastDue, s.Colours).value_or(item.ItemColor);
}

qint32 PredictedOccurrenceColour(qint32 itemColor, const CalendarColourSettings& s)
{
    CalendarItemState item;
    // ADate is left at 0, which the date test would take for long past; this kind skips that test.
    item.Kind = CalendarItemKind::PredictedOccurrence;
    item.Status = ItemStatus::Active;
    item.ItemColor = itemColor;
    return CalendarColour(item, s);
}
