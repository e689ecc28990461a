#include "export/PalmExport.h"

#include "items/cExportLink.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "routine/RoutineFiles.h"
#include "routine/RoutineIdentity.h"
#include "schema/RoutineSchema.h"
#include "schema/ItemTypes.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

#include <QDir>

#include <algorithm>
#include <optional>
#include <vector>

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

// The number of a key of the base: 1 for the base itself, n for "base#n",
// 0 for a key of something else.
int SendingOf(const QString& key, const QString& base)
{
    if (key == base)
        return 1;
    if (!key.startsWith(base) || key.size() <= base.size() + 1 || key.at(base.size()) != QLatin1Char('#'))
        return 0;
    bool ok = false;
    const int n = key.mid(base.size() + 1).toInt(&ok);
    return ok ? n : 0;
}

// Where a sending's row goes: the key it is stored under and the row
// already under that key, if any (the first in ID order), with whether the
// add-in has moved it.
struct Place {
    QString key;
    std::optional<qint64> id;
    bool moved = false;
};

// A second or later sending ("base#n") goes in place of the latest such
// sending of the source and day that still waits for the add-in, never
// beside it; any other under its own key. One read of the key's index
// finds both the key and the row under it.
Place PlaceOf(db::Database& exchange, const QString& table, const QString& key)
{
    const QString name = db::quoteIdentifier(table);
    Place place{key, std::nullopt, false};
    const qsizetype hash = key.lastIndexOf(QLatin1Char('#'));
    if (hash < 0) {
        db::Query q(exchange,
                    QStringLiteral("SELECT ID, RecordAdded FROM %1 WHERE ExportKey = ? ORDER BY ID LIMIT 1").arg(name),
                    {key});
        if (q.next()) {
            place.id = q.toInt64(0);
            place.moved = q.toInt(1) != 0;
        }
        return place;
    }
    const QString base = key.left(hash);
    struct Held {
        qint64 id;
        QString key;
        bool moved;
    };
    std::vector<Held> held;
    int latest = 0;
    // "$" follows "#": the range of the base's numbered keys in the index.
    for (db::Query q(exchange,
                     QStringLiteral("SELECT ID, ExportKey, RecordAdded FROM %1 WHERE ExportKey >= ? AND ExportKey < ?")
                         .arg(name),
                     {base + QLatin1Char('#'), base + QLatin1Char('$')});
         q.next();) {
        Held row{q.toInt64(0), q.text(1), q.toInt(2) != 0};
        if (!q.isNull(2) && !row.moved)
            latest = std::max(latest, SendingOf(row.key, base));
        held.push_back(std::move(row));
    }
    if (latest >= 2)
        place.key = base + QLatin1Char('#') + QString::number(latest);
    for (const Held& row : held) {
        if (row.key.compare(place.key, Qt::CaseInsensitive) == 0 && (!place.id || row.id < *place.id)) {
            place.id = row.id;
            place.moved = row.moved;
        }
    }
    return place;
}

// Stores the row at its place: over the row waiting there, beside the
// others when none is, and not at all over one the add-in moved (the
// handheld has it).
template <class Row>
QString StoreAt(db::Database& exchange, Row row, const Place& place)
{
    row.ExportKey = place.key;
    const db::RowMap<Row>& map = Row::Columns();
    if (!place.id)
        map.insert(exchange, row);
    else if (!place.moved)
        map.update(exchange, row, *place.id);
    return place.key;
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

QString KeyOf(const QString& identity, const QString& source, DayNumber day)
{
    return identity + QLatin1Char('/') + source + QLatin1Char('/') + QString::number(day);
}

namespace {

// The key of this export of the source on the day: the base for a first
// sending, else the key after the last one reserved for the source and
// day ("#2" after none). `again` unknown: a sending again when the source
// has a link to the handheld that day.
QString KeyAfterLinks(const QString& routineFile, const QString& source, DayNumber day, std::optional<bool> again)
{
    db::Database routine = db::Database::open(routineFile);
    // A batch has read the routine's identity once for all its rows.
    const Batch* batch = Batch::Current();
    const QString base = KeyOf(batch ? batch->Identity() : RoutineIdentity::Of(routine), source, day);
    if (again == false)
        return base;
    // The first sending used the base; each later one reserved its own.
    // The unary plus keeps SQLite off the (ExportType, ADate) index, which
    // holds every link of the day: the source's own links are few.
    bool linked = false;
    int last = 1;
    for (db::Query q(routine,
                     QStringLiteral("SELECT ExportKey FROM ExportLinks WHERE VantrelId = ? AND +ADate = ? AND "
                                    "+ExportType = 1"),
                     {source, day});
         q.next();) {
        linked = true;
        last = std::max(last, SendingOf(q.text(0), base));
    }
    if (!again && !linked)
        return base;
    return base + QLatin1Char('#') + QString::number(last + 1);
}

} // namespace

QString KeyFor(const QString& routineFile, const QString& source, DayNumber day, bool again)
{
    return KeyAfterLinks(routineFile, source, day, again);
}

QString KeyForLinked(const QString& routineFile, const QString& source, DayNumber day)
{
    return KeyAfterLinks(routineFile, source, day, std::nullopt);
}

void Reserve(const QString& routineFile, const QString& source, DayNumber day, const QString& key, bool reused)
{
    cExportLink link;
    link.Clear();
    link.FileName = routineFile;
    link.VantrelId = source;
    link.ADate = day;
    link.ExportType = 1;
    link.ExportKey = key;
    // A sending that went in place of one still waiting for the add-in
    // reuses that one's key, and so the row that reserved it. Copies of that
    // row an earlier sending left are alike in every column but the Id: they
    // fold into the oldest. A key the routine decided afresh follows every
    // key reserved for the source and day, so no row holds it yet.
    std::vector<qint64> reserved;
    const char* label = "cExportLink - AddToDatabase";
    if (reused && !Trap(label, [&] {
            db::Database routine = db::Database::open(routineFile);
            for (db::Query q(routine,
                             QStringLiteral("SELECT Id FROM ExportLinks WHERE VantrelId = ? AND +ADate = ? AND "
                                            "+ExportType = 1 AND ExportKey = ? ORDER BY Id"),
                             {source, day, key});
                 q.next();)
                reserved.push_back(q.toInt64(0));
            for (size_t copy = 1; copy < reserved.size(); ++copy)
                routine.execute(QStringLiteral("DELETE FROM ExportLinks WHERE Id = ?"), {reserved[copy]});
            routine.close();
        }))
        return;
    if (reserved.empty())
        link.AddToDatabase();
}

QString Store(db::Database& exchange, const ExportedItem& item, const QString& key)
{
    if (item.IsAppointment())
        return StoreAt(exchange, DateBookRowOf(item), PlaceOf(exchange, RoutineSchema::DateBook().name(), key));
    if (item.IsTask())
        return StoreAt(exchange, ToDoRowOf(item), PlaceOf(exchange, RoutineSchema::ToDo().name(), key));
    return {};
}

QString Send(const ExportedItem& item, const QString& key, const QString& routineFile, const char* traceLabel)
{
    if (Batch* batch = Batch::Current()) {
        try {
            return Store(batch->m_exchange, item, key);
        } catch (...) {
            batch->m_failure = std::current_exception();
            throw;
        }
    }
    QString stored;
    Trap(traceLabel, [&] {
        // A file the add-in holds may be free a moment later: one more try,
        // then the failure is reported and the export goes on.
        RetryOnce step;
        const QString path = step([&] { return ExchangeDatabase::Prepare(routineFile); });
        if (!item.IsAppointment() && !item.IsTask())
            return;
        step([&] {
            db::Database exchange = db::Database::open(path);
            db::Database routine = db::Database::open(routineFile);
            RoutineIdentity::NoteSender(exchange, routine);
            stored = Store(exchange, item, key);
            exchange.close();
        });
    });
    return stored;
}

Batch::Batch(const QString& routineFile)
{
    RetryOnce step;
    m_path = step([&] { return ExchangeDatabase::Prepare(routineFile); });
    m_exchange = step([&] { return db::Database::open(m_path); });
    m_exchange.beginTransaction();
    // The routine the rows come from is noted with them.
    try {
        db::Database routine = db::Database::open(routineFile);
        RoutineIdentity::NoteSender(m_exchange, routine);
        m_identity = RoutineIdentity::Of(routine);
    } catch (...) {
        try {
            m_exchange.rollback();
        } catch (...) {
        }
        throw;
    }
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
    if (number == db::ErrCommitUnknown) {
        // The rows may wait in the exchange file; none is marked, and the next
        // export puts its rows in their place.
        modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("frmExporter.HandheldMayBeSentMsg")).arg(file),
                                   words.GetContents(QStringLiteral("frmExporter.HandheldMayBeSentTitle")));
        return;
    }
    const QString title = words.GetContents(QStringLiteral("frmExporter.HandheldNotSentTitle"));
    if (number == db::ErrDiskFull || RoutineFiles::IsDiskFull(failure)) {
        modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("frmExporter.HandheldDiskFullMsg")).arg(file), title);
        return;
    }
    modFuncs::ShowErrorMessage(
        words.GetContents(QStringLiteral("frmExporter.HandheldNotSentMsg")).arg(file, description.trimmed()), title);
}

void ReportNotMarked(const QString& exchangePath, const QString& routineFile, int number, const QString& description)
{
    cTranslator words;
    const QString exchange = QDir::toNativeSeparators(exchangePath);
    const QString routine = QDir::toNativeSeparators(routineFile);
    const QString title = words.GetContents(QStringLiteral("frmExporter.HandheldNotMarkedTitle"));
    if (number == db::ErrDiskFull || RoutineFiles::IsDiskFull(number)) {
        modFuncs::ShowErrorMessage(
            words.GetContents(QStringLiteral("frmExporter.HandheldNotMarkedDiskFullMsg")).arg(exchange, routine), title);
        return;
    }
    modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("frmExporter.HandheldNotMarkedMsg"))
                                   .arg(exchange, routine, description.trimmed()),
                               title);
}

} // namespace PalmExport
