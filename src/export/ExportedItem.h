#pragma once
// What an export sends of one row of the export manager's lists, taken from
// a stored task or appointment, a stored occurrence or a predicted
// occurrence, and its start as a date-time value.

#include "services/DayNumber.h"

#include <QDateTime>
#include <QString>

class cEvent;
class cOccurrence;

struct ExportedItem {
    enum class Source { StoredEvent, StoredOccurrence, PredictedOccurrence };

    Source From = Source::StoredEvent;
    short Kind = 0;          // 3 task, 4 appointment; any other is not exported
    QString Text;
    QString Notes;           // the handheld's note
    DayNumber Date = 0;      // the due date of a task, the day of an appointment
    DayNumber StartDate = 0; // a task's start in Outlook
    int STime = 0;           // TimeSlot
    qint32 Duration = 0;     // minutes
    short Status = 1;        // ItemStatus
    int PriorityId = 0;
    int ItemColor = 0;

    bool IsTask() const;
    bool IsAppointment() const;

    // The start: the date at midnight plus the slot's part of the day; slot
    // 97 (no time of day) is midnight.
    QDateTime Start() const;
    int StartMinutes() const;
    // A day at midnight, as the targets take a date.
    static QDateTime Midnight(DayNumber day);

    static ExportedItem Of(const cEvent& event);
    // A stored occurrence; its notes are its event's.
    static ExportedItem Of(const cOccurrence& occurrence, const QString& eventNotes);
    static ExportedItem Predicted(short kind, const QString& text, DayNumber date, int sTime, qint32 duration,
                                  int priorityId, int itemColor);
};
