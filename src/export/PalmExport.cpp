#include "export/PalmExport.h"

#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "schema/ItemTypes.h"
#include "services/cKVError.h"

namespace PalmExport {

namespace {

// The handheld's note: a blank stands for notes that hold nothing else.
QString NoteOf(const QString& notes)
{
    return notes.trimmed().isEmpty() ? QStringLiteral(" ") : notes;
}

double DayValue(DayNumber day, qint64 minutes)
{
    return double(day) + double(minutes) / 1440.0;
}

} // namespace

ExchangeDatabase::DateBookRow DateBookRowOf(const ExportedItem& item)
{
    ExchangeDatabase::DateBookRow row;
    // Whole 32-bit minutes: a duration of weeks does not overflow.
    const qint64 start = item.StartMinutes();
    row.Description = item.Text.left(255);
    row.StartTime = DayValue(item.Date, start);
    row.EndTime = DayValue(item.Date, start + item.Duration);
    row.Note = NoteOf(item.Notes);
    row.RepeatEndDate = item.Date;
    // The add-in reads the exception date whenever it is filled.
    row.ExceptionDate = item.Date;
    row.RecordAdded = false;
    return row;
}

ExchangeDatabase::ToDoRow ToDoRowOf(const ExportedItem& item)
{
    ExchangeDatabase::ToDoRow row;
    row.Category = QStringLiteral("Vantrel");
    row.Completed = item.Status != ItemStatus::Active;
    row.Description = item.Text.left(255);
    row.DueDate = item.Date;
    row.Note = NoteOf(item.Notes);
    row.Priority = qint16(item.PriorityId < 6 ? item.PriorityId : 5);
    row.RecordAdded = false;
    return row;
}

bool Send(const ExportedItem& item, const QString& routineFile, const char* traceLabel)
{
    bool stored = false;
    Trap(traceLabel, [&] {
        // A file the add-in holds may be free a moment later: one more try,
        // then the failure is reported and the export goes on.
        RetryOnce step;
        const QString path = step([&] { return ExchangeDatabase::GetPalmDBFilename(routineFile); });
        if (!item.IsAppointment() && !item.IsTask())
            return;
        step([&] {
            db::Database exchange = db::Database::open(path);
            if (item.IsAppointment())
                ExchangeDatabase::DateBookRow::Columns().insert(exchange, DateBookRowOf(item));
            else
                ExchangeDatabase::ToDoRow::Columns().insert(exchange, ToDoRowOf(item));
        });
        stored = true;
    });
    return stored;
}

} // namespace PalmExport
