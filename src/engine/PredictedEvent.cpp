/*
 * Flattens an event and its recurrence into one value, and turns that value back into an event.
 * The way back drops the recurrence's own fields, such as the start time and pattern.
 */
#include "engine/PredictedEvent.h"

#include "items/TimeSlot.h"
#include "items/cEvent.h"
#include "items/cRecurrence.h"

short PredictedEvent::StartTimeMinutes() const
{
    return TimeSlot::ToMinutes(STime);
}

PredictedEvent PredictedEvent::Of(const cEvent& event, const cRecurrence& recurrence)
{
    PredictedEvent e;
    e.Id = event.Id;
    e.EventStyle = event.EventStyle;
    e.ParentId = event.ParentId;
    e.ParentType = event.ParentType;
    e.PriorityId = event.PriorityId;
    e.ItemColor = event.ItemColor;
    e.Contents = event.Contents;
    e.Notes = event.Notes;
    e.RecurrenceId = recurrence.Id;
    e.STime = recurrence.STime;
    e.Duration = recurrence.Duration;
    e.PerformanceTrack = recurrence.PerformanceTrack;
    e.Pattern = recurrence.Pattern;
    return e;
}

cEvent PredictedEvent::ToEvent(const QString& file) const
{
    cEvent event;
    // Comes before the assignments, as defaults set later could overwrite the copied fields.
    event.SetDefaults();
    event.FileName = file;
    event.Id = Id;
    event.EventStyle = EventStyle;
    event.ParentId = ParentId;
    event.ParentType = ParentType;
    event.PriorityId = PriorityId;
    event.ItemColor = ItemColor;
    event.Contents = Contents;
    event.Notes = Notes;
    // Not copied from a field: these values are built from an event with a recurrence.
    event.IsRecurrence = true;
    return event;
}
