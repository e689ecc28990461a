#pragma once
// A recurring task or appointment as the prediction frame hands it out: the
// few fields of its Events row that a predicted occurrence shows, and the
// pattern, start time, duration and tracking of its first Recurrences row.
// A plain value, read in one pass over the events and kept for a refresh;
// the callers that climb to the objective or load the parent ask ToEvent.

#include "items/RecurrencePattern.h"

#include <QString>

class cEvent;
class cRecurrence;

struct PredictedEvent {
    // Of the Events row.
    int Id = 0;
    short EventStyle = 0;       // 3 task, 4 appointment
    int ParentId = 0;
    short ParentType = 0;
    int PriorityId = 0;
    int ItemColor = 0;          // 0x00BBGGRR
    QString Contents;           // column Event
    QString Notes;
    // Of the first Recurrences row.
    int RecurrenceId = 0;
    int STime = 0;              // TimeSlot
    int Duration = 0;           // minutes
    bool PerformanceTrack = false;
    // MonthDOM only where the walk reads it, in a pattern monthly on days.
    RecurrencePattern Pattern;

    short StartTimeMinutes() const;

    // The rows' values of an event and its recurrence.
    static PredictedEvent Of(const cEvent& event, const cRecurrence& recurrence);
    // The event of file with these fields, the others as SetDefaults leaves
    // them: enough to climb to its objective or to load its parent.
    cEvent ToEvent(const QString& file) const;
};
