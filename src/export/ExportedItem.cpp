/*
 * Flattens a stored event, a stored occurrence or a predicted one into one value that the senders
 * can take alike. The item holds copies and no reference to its source, so marking the source as
 * exported is left to the caller, as ItemExports does. Start() builds on Date, not StartDate.
 */
#include "export/ExportedItem.h"

#include "items/TimeSlot.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "schema/ItemTypes.h"


bool ExportedItem::IsTask() const
{
    return Kind == ItemTypeCode::Task;
}

bool ExportedItem::IsAppointment() const
{
    return Kind == ItemTypeCode::Appointment;
}

QDateTime ExportedItem::Midnight(DayNumber day)
{
    // Without a time zone, so no change of clocks moves a time of day.
    return QDateTime(Days::ToDate(day), QTime(0, 0), Qt::UTC);
}

// Without the test, an item with no time of day would start at the end of its day.
int ExportedItem::StartMinutes() const
{
    // TimeSlot::ToMinutes gives slot 97 the end of the day; an item without
    // a time of day starts at midnight.
    return STime == TimeSlot::NoTimeOfDay ? 0 : TimeSlot::ToMinutes(STime);
}

QDateTime ExportedItem::Start() const
{
    // 570 minutes become 34200 seconds, which gives 09:30 on Date.
    return Midnight(Date).addSecs(qint64(StartMinutes()) * 60);
}

ExportedItem ExportedItem::Of(const cEvent& event)
{
    ExportedItem item;
    item.From = Source::StoredEvent;
    item.Kind = event.EventStyle;
    item.Text = event.Contents;
    item.Notes = event.Notes;
    item.Date = event.ADate;
    // An event has a single date, so it serves as both.
    item.StartDate = event.ADate;
    item.STime = event.STime;
    item.Duration = event.Duration;
    item.Status = event.Status;
    item.PriorityId = event.PriorityId;
    item.ItemColor = event.ItemColor;
    return item;
}

ExportedItem ExportedItem::Of(const cOccurrence& occurrence, const QString& eventNotes)
{
    ExportedItem item;
    item.From = Source::StoredOccurrence;
    // ItemExports::ExportToPalm replaces this with the event's own style before sending.
    item.Kind = occurrence.OccStyle;
    item.Text = occurrence.Contents;
    item.Notes = eventNotes;
    item.Date = occurrence.ADate;
    item.StartDate = occurrence.SDate;
    item.STime = occurrence.STime;
    item.Duration = occurrence.Duration;
    item.Status = occurrence.Status;
    item.PriorityId = occurrence.PriorityId;
    item.ItemColor = occurrence.ItemColor;
    return item;
}

ExportedItem ExportedItem::Predicted(short kind, const QString& text, DayNumber date, int sTime, qint32 duration,
                                     int priorityId, int itemColor)
{
    // Notes stays empty, as no parameter supplies it.
    ExportedItem item;
    item.From = Source::PredictedOccurrence;
    item.Kind = kind;
    item.Text = text;
    item.Date = date;
    item.StartDate = date;
    item.STime = sTime;
    item.Duration = duration;
    // No stored row gives a status, so a predicted item counts as active.
    item.Status = ItemStatus::Active;
    item.PriorityId = priorityId;
    item.ItemColor = itemColor;
    return item;
}
