#include "export/PalmExport.h"

#include "platform/db/DbError.h"
#include "platform/db/RowMap.h"
#include "routine/RoutineFiles.h"
#include "schema/ItemTypes.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

#include <QDir>
#include <QFileInfo>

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

Batch*& CurrentBatch()
{
    static Batch* current = nullptr;
    return current;
}

// The first of "key#2", "key#3"... that no row holds.
QString UnusedKey(db::Database& exchange, const QString& key)
{
    for (int n = 2;; ++n) {
        const QString candidate = key + QLatin1Char('#') + QString::number(n);
        if (!ExchangeDatabase::HoldsKey(exchange, candidate))
            return candidate;
    }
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

QString KeyOf(const QString& routineFile, const QString& source, DayNumber day)
{
    return QFileInfo(routineFile).fileName() + QLatin1Char('/') + source + QLatin1Char('/') + QString::number(day);
}

bool Store(db::Database& exchange, const ExportedItem& item, const QString& key, bool again)
{
    if (!item.IsAppointment() && !item.IsTask())
        return false;
    const QString stored = again ? UnusedKey(exchange, key) : key;
    if (item.IsAppointment()) {
        ExchangeDatabase::DateBookRow row = DateBookRowOf(item);
        row.ExportKey = stored;
        ExchangeDatabase::Store(exchange, row);
    } else {
        ExchangeDatabase::ToDoRow row = ToDoRowOf(item);
        row.ExportKey = stored;
        ExchangeDatabase::Store(exchange, row);
    }
    return true;
}

bool Send(const ExportedItem& item, const QString& key, bool again, const QString& routineFile, const char* traceLabel)
{
    if (Batch* batch = Batch::Current()) {
        try {
            return Store(batch->m_exchange, item, key, again);
        } catch (...) {
            batch->m_failure = std::current_exception();
            throw;
        }
    }
    bool stored = false;
    Trap(traceLabel, [&] {
        // A file the add-in holds may be free a moment later: one more try,
        // then the failure is reported and the export goes on.
        RetryOnce step;
        const QString path = step([&] { return ExchangeDatabase::Prepare(routineFile); });
        if (!item.IsAppointment() && !item.IsTask())
            return;
        step([&] {
            db::Database exchange = db::Database::open(path);
            Store(exchange, item, key, again);
            exchange.close();
        });
        stored = true;
    });
    return stored;
}

Batch::Batch(const QString& routineFile)
{
    RetryOnce step;
    m_path = step([&] { return ExchangeDatabase::Prepare(routineFile); });
    m_exchange = step([&] { return db::Database::open(m_path); });
    m_exchange.beginTransaction();
    m_outer = CurrentBatch();
    CurrentBatch() = this;
}

Batch::~Batch()
{
    CurrentBatch() = m_outer;
    if (m_done)
        return;
    try {
        m_exchange.rollback();
        m_exchange.close();
    } catch (...) {
        // Letting go of the file without a commit keeps none of the rows.
    }
}

void Batch::Commit()
{
    Q_ASSERT(!m_done);
    m_done = true;
    try {
        m_exchange.commit();
        // The last handle's commit is the one that writes the file.
        m_exchange.close();
    } catch (...) {
        try {
            m_exchange.execute(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        throw;
    }
}

Batch* Batch::Current()
{
    return CurrentBatch();
}

void ReportNotSent(const QString& exchangePath, const std::exception_ptr& failure)
{
    int number = 0;
    QString description;
    cKVError::Describe(failure, number, description);
    cTranslator words;
    const QString file = QDir::toNativeSeparators(exchangePath);
    const QString title = words.GetContents(QStringLiteral("frmExporter.HandheldNotSentTitle"));
    if (number == db::ErrDiskFull || RoutineFiles::IsDiskFull(failure)) {
        modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("frmExporter.HandheldDiskFullMsg")).arg(file), title);
        return;
    }
    modFuncs::ShowErrorMessage(
        words.GetContents(QStringLiteral("frmExporter.HandheldNotSentMsg")).arg(file, description.trimmed()), title);
}

} // namespace PalmExport
