/*
 * Turns an event, a day and an export state the caller has already looked up into one list row.
 */
#include "export/ExportPredictedRow.h"

#include "engine/PredictedEvent.h"
#include "items/CalendarItemKey.h"
#include "items/cExportLink.h"

QString ExportPredictedRow::ExportedMark() const
{
    return Exported ? QStringLiteral("Y") : QStringLiteral("N");
}

short ExportPredictedRow::ExportTypeOf(int exportOptions)
{
    // Tested as an int before narrowing: 65537 cast first would become 1 and pass for a real
    // target.
    return exportOptions >= 1 && exportOptions <= 3 ? short(exportOptions) : short(0);
}

ExportPredictedRow ExportPredictedRow::Of(const PredictedEvent& event, DayNumber date, bool exported)
{
    ExportPredictedRow row;
    row.Exported = exported;
    row.Text = event.Contents.left(TextLength);
    row.DateText = Days::ToDate(date).toString(QStringLiteral("yyyy-MM-dd"));
    // ExportedPredictions::Contains builds its lookup key with the same function, so the row and
    // its link agree.
    row.Key = cExportLink::PredictedOccurrenceKey(event.Id);
    row.SecondKey =
        CalendarItemKey::Write(CalendarItemKey::Kind::Appointment, event.Id, CalendarItemKey::Spacing::Joined);
    row.Date = date;
    return row;
}
