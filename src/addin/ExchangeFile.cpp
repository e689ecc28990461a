#include "addin/ExchangeFile.h"

#include "addin/ExchangeShape.h"
#include <QDir>

#include <QRandomGenerator>
#include <QUuid>

#include <sqlite3.h>

namespace {

// A Null used as a value, as the automation runtime reports it.
constexpr quint32 kInvalidUseOfNull = 94;

const QVariant& valueOf(const ExchangeRow& row, const QString& column)
{
    static const QVariant null;
    const auto it = row.Fields.find(column);
    return it == row.Fields.end() ? null : it->second;
}

const QVariant& required(const ExchangeRow& row, const QString& column)
{
    const QVariant& value = valueOf(row, column);
    if (!value.isValid())
        throw desktop::DesktopError(kInvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    return value;
}

// Only the two tables of the exchange database are ever named in a
// statement.
void checkTable(const QString& table)
{
    if (table != QLatin1String("tblToDo") && table != QLatin1String("tblDateBook"))
        throw desktop::DesktopError(1, QStringLiteral("no such table: %1").arg(table));
}

// What happened to the file, in the user's words, for the engine's code.
QString told(int code, const QString& path)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (code & 0xFF) {
    case SQLITE_CANTOPEN:
        return QStringLiteral("The exchange file %1 could not be found or opened.").arg(file);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
        return QStringLiteral("The exchange file %1 is damaged or was not made by Vantrel. It was left as it is.")
            .arg(file);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("The exchange file %1 is in use by another program, perhaps Vantrel. Try again once it "
                              "has let the file go.")
            .arg(file);
    case SQLITE_FULL:
        return QStringLiteral("The disk that holds the exchange file %1 is full.").arg(file);
    // A rule, a table or a column the add-in never made refused a step: a
    // file damaged or changed by another program, not a disk that failed.
    case SQLITE_ERROR:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
        return QStringLiteral("The exchange file %1 is damaged or was changed by another program: it refused what "
                              "the transfer asked of it.")
            .arg(file);
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("The exchange file %1 cannot be changed: it is read-only, or you may not write to it.")
            .arg(file);
    default:
        return QStringLiteral("The exchange file %1 could not be read or written.").arg(file);
    }
}

struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

} // namespace

bool ExchangeRow::isNull(const QString& column) const
{
    return !valueOf(*this, column).isValid();
}

QString ExchangeRow::text(const QString& column) const
{
    return required(*this, column).toString();
}

qint32 ExchangeRow::integer(const QString& column) const
{
    return required(*this, column).toInt();
}

double ExchangeRow::dateTime(const QString& column) const
{
    return required(*this, column).toDouble();
}

bool ExchangeRow::yesNo(const QString& column) const
{
    return required(*this, column).toLongLong() != 0;
}

ExchangeFile::~ExchangeFile()
{
    Close();
}

void ExchangeFile::fail(int code) const
{
    throw ExchangeFileError(quint32(code), told(code, m_path));
}

void ExchangeFile::Open(const QString& path)
{
    Close();
    m_path = path;
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (opened != SQLITE_OK) {
        sqlite3_close(db);
        fail(opened);
    }
    // Nothing the file holds runs here: no trigger fires, no view is read,
    // no function a table names runs unless it is harmless, and nothing
    // changes the file but its rows.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    // The engine opens lazily: reading the schema is what finds a file that
    // is no database, or one the program holds; a file holding a trigger, a
    // view or a known table in another shape is no exchange file of the
    // program's.
    bool fits = false;
    const int read = ExchangeShape::Read(db, fits);
    if (read != SQLITE_OK || !fits) {
        sqlite3_close(db);
        fail(read != SQLITE_OK ? read : SQLITE_NOTADB);
    }
    m_db = db;
    try {
        tryFlags();
        giveRowsKeys();
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

int ExchangeFile::hasColumn(const char* table, const char* column) const
{
    Statement s;
    const QByteArray sql = QByteArray("PRAGMA table_info(") + table + ')';
    if (const int rc = sqlite3_prepare_v2(m_db, sql.constData(), -1, &s.handle, nullptr); rc != SQLITE_OK)
        fail(rc);
    bool tableFound = false;
    while (sqlite3_step(s.handle) == SQLITE_ROW) {
        tableFound = true;
        if (qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(s.handle, 1)), column) == 0)
            return 1;
    }
    return tableFound ? 0 : -1;
}

void ExchangeFile::tryFlags()
{
    // Every row not yet moved takes its flag, tried in a transaction rolled
    // back at once, which leaves the file as it was: a file that would
    // refuse a flag (a rule of another program's, a file that cannot be
    // written, a full disk) is refused before any row is handed over, never
    // half-way through a transfer with rows at the host it cannot mark.
    bool begun = false;
    for (const char* table : {"tblToDo", "tblDateBook"}) {
        // A missing table is told by its transfer.
        if (hasColumn(table, "RecordAdded") < 0)
            continue;
        if (!begun) {
            execute("BEGIN");
            begun = true;
        }
        execute((QByteArray("UPDATE ") + table + " SET RecordAdded = -1 WHERE RecordAdded = 0").constData());
    }
    if (begun)
        execute("ROLLBACK");
}

void ExchangeFile::giveRowsKeys()
{
    // One stamp for the rows keyed now: with the row's table and ID it
    // names the row, and no row of another file or of a file made again.
    // A key that does not begin with an identity (none, an empty one, or a
    // key of an older program, made of the routine's file name, which
    // another routine of that name shares) could name at the host a row
    // this file never handed over: such a row is keyed afresh too. Without
    // a key each row's flag would cost a commit of its own.
    const QByteArray stamp = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    QByteArray identity;
    for (const int digits : {8, 4, 4, 4, 12}) {
        identity += QByteArray("[0-9a-fA-F]").repeated(digits);
        identity += digits == 12 ? '/' : '-';
    }
    const QByteArray unkeyed = "(ExportKey IS NULL OR NOT (ExportKey GLOB '" + identity + "*')) AND RecordAdded = 0";
    const auto lacksKeys = [&](const char* table) {
        Statement s;
        const QByteArray sql = QByteArray("SELECT 1 FROM ") + table + " WHERE " + unkeyed + " LIMIT 1";
        if (const int rc = sqlite3_prepare_v2(m_db, sql.constData(), -1, &s.handle, nullptr); rc != SQLITE_OK)
            fail(rc);
        return sqlite3_step(s.handle) == SQLITE_ROW;
    };
    bool begun = false;
    for (const char* table : {"tblToDo", "tblDateBook"}) {
        const int column = hasColumn(table, "ExportKey");
        // A missing table is told by its transfer; a file whose rows all
        // have their keys is not written.
        if (column < 0 || (column == 1 && !lacksKeys(table)))
            continue;
        if (!begun) {
            execute("BEGIN IMMEDIATE");
            begun = true;
        }
        if (column == 0)
            execute((QByteArray("ALTER TABLE ") + table + " ADD COLUMN \"ExportKey\" MEMO_TEXT COLLATE NOCASE").constData());
        execute((QByteArray("UPDATE ") + table + " SET ExportKey = '" + stamp + '/' + table + "/' || ID WHERE " + unkeyed)
                    .constData());
    }
    if (begun)
        commit();
}

void ExchangeFile::Close()
{
    if (m_db) {
        // The flags of rows the host holds are kept however the run ended;
        // a commit that fails leaves them to the next run.
        try {
            CommitFlags();
        } catch (const desktop::DesktopError&) {
        }
        sqlite3_close(m_db);
    }
    m_db = nullptr;
    m_uncommittedFlags = 0;
    m_writeFailed = false;
}

void ExchangeFile::commit()
{
    // Every commit that writes the file moves its commit stamp on by one
    // inside the transaction, and puts a mark of its own before the marks
    // kept, as the program's own commits do: a file the program reads back
    // after a failed commit of its own tells by the program's mark whether
    // the commit was kept, also when the add-in wrote in between. A file
    // stamped before commits carried marks gets the column. The table's
    // shape, the mark's form and the number kept are the program's.
    constexpr int markDigits = 16;
    constexpr int marksKept = 128;
    execute("CREATE TABLE IF NOT EXISTS \"CommitStamp\" (\"Commits\" LONG_INT, \"Marks\" MEMO_TEXT COLLATE NOCASE)");
    {
        Statement s;
        if (const int rc = sqlite3_prepare_v2(
                m_db, "SELECT 1 FROM pragma_table_info('CommitStamp') WHERE name = 'Marks' COLLATE NOCASE", -1,
                &s.handle, nullptr);
            rc != SQLITE_OK) {
            m_writeFailed = true;
            fail(rc);
        }
        if (sqlite3_step(s.handle) != SQLITE_ROW)
            execute("ALTER TABLE \"CommitStamp\" ADD COLUMN \"Marks\" MEMO_TEXT COLLATE NOCASE");
    }
    // Hexadecimal digits only, so the mark stands in the statement as it is.
    const QByteArray mark =
        QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(markDigits, '0');
    execute(("UPDATE CommitStamp SET Commits = Commits + 1, Marks = substr('" + mark
             + "' || coalesce(' ' || Marks, ''), 1, " + QByteArray::number(marksKept * (markDigits + 1) - 1) + ")")
                .constData());
    if (sqlite3_changes(m_db) == 0)
        execute(("INSERT INTO CommitStamp (Commits, Marks) VALUES (1, '" + mark + "')").constData());
    execute("COMMIT");
}

void ExchangeFile::execute(const char* sql)
{
    if (const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        m_writeFailed = true;
        fail(rc);
    }
}

void ExchangeFile::CommitFlags()
{
    Q_ASSERT(m_db);
    // A failed write may have rolled the flags back already (a full disk
    // does): they stay counted as not kept.
    if (sqlite3_get_autocommit(m_db) == 0) {
        commit();
        m_uncommittedFlags = 0;
    }
}

int ExchangeFile::SettleHostKeys(const QString& table, const std::function<bool(const QString&)>& heldAtHost)
{
    checkTable(table);
    Q_ASSERT(m_db);
    const QByteArray name = table.toUtf8();
    std::vector<std::pair<qint64, QString>> unsettled;
    {
        Statement s;
        const QByteArray sql = "SELECT ID, ExportKey FROM " + name
            + " WHERE RecordAdded = 0 AND ExportKey IS NOT NULL AND ExportKey <> ''"
            + (hasHostKeys() ? " AND ID NOT IN (SELECT RowId FROM tblHostKeys WHERE TableName = '" + name + "')" : "")
            + " ORDER BY ID";
        if (const int rc = sqlite3_prepare_v2(m_db, sql.constData(), -1, &s.handle, nullptr); rc != SQLITE_OK)
            fail(rc);
        int rc;
        while ((rc = sqlite3_step(s.handle)) == SQLITE_ROW)
            unsettled.emplace_back(sqlite3_column_int64(s.handle, 0),
                                   QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.handle, 1)),
                                                     sqlite3_column_bytes(s.handle, 1)));
        if (rc != SQLITE_DONE)
            fail(rc);
    }
    if (unsettled.empty())
        return 0;
    // The flags set so far go with their own commit.
    CommitFlags();
    execute("BEGIN IMMEDIATE");
    execute("CREATE TABLE IF NOT EXISTS tblHostKeys (TableName TEXT NOT NULL, RowId INTEGER NOT NULL, "
            "HostKey TEXT NOT NULL, PRIMARY KEY (TableName, RowId))");
    int own = 0;
    Statement s;
    if (const int rc = sqlite3_prepare_v2(m_db, "INSERT INTO tblHostKeys (TableName, RowId, HostKey) VALUES (?, ?, ?)",
                                          -1, &s.handle, nullptr);
        rc != SQLITE_OK)
        fail(rc);
    for (const auto& [id, key] : unsettled) {
        QString settled = key;
        if (heldAtHost(key)) {
            settled += QLatin1Char('~') + QUuid::createUuid().toString(QUuid::WithoutBraces);
            ++own;
        }
        const QByteArray text = settled.toUtf8();
        sqlite3_reset(s.handle);
        sqlite3_bind_text(s.handle, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(s.handle, 2, id);
        sqlite3_bind_text(s.handle, 3, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        if (const int rc = sqlite3_step(s.handle); rc != SQLITE_DONE) {
            // The keys settled so far are sound on their own: no row was
            // handed over yet.
            m_writeFailed = true;
            fail(rc);
        }
    }
    commit();
    return own;
}

bool ExchangeFile::hasHostKeys()
{
    Statement s;
    if (const int rc = sqlite3_prepare_v2(m_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'tblHostKeys'",
                                          -1, &s.handle, nullptr);
        rc != SQLITE_OK)
        fail(rc);
    return sqlite3_step(s.handle) == SQLITE_ROW;
}

std::vector<ExchangeRow> ExchangeFile::UnmovedRows(const QString& table)
{
    checkTable(table);
    Q_ASSERT(m_db);
    Statement s;
    // With the row's key at the host, where one was settled.
    const QByteArray sql =
        (hasHostKeys() ? QStringLiteral("SELECT t.*, k.HostKey FROM %1 AS t LEFT JOIN tblHostKeys AS k ON "
                                        "k.TableName = '%1' AND k.RowId = t.ID WHERE t.RecordAdded = 0 ORDER BY t.ID")
                       : QStringLiteral("SELECT * FROM %1 WHERE RecordAdded = 0 ORDER BY ID"))
            .arg(table)
            .toUtf8();
    if (const int rc = sqlite3_prepare_v2(m_db, sql.constData(), -1, &s.handle, nullptr); rc != SQLITE_OK)
        fail(rc);
    const int columns = sqlite3_column_count(s.handle);
    std::vector<QString> names;
    for (int c = 0; c < columns; ++c)
        names.push_back(QString::fromUtf8(sqlite3_column_name(s.handle, c)));
    std::vector<ExchangeRow> rows;
    int rc;
    while ((rc = sqlite3_step(s.handle)) == SQLITE_ROW) {
        ExchangeRow row;
        for (int c = 0; c < columns; ++c) {
            QVariant value;
            switch (sqlite3_column_type(s.handle, c)) {
            case SQLITE_INTEGER: value = qint64(sqlite3_column_int64(s.handle, c)); break;
            case SQLITE_FLOAT: value = sqlite3_column_double(s.handle, c); break;
            case SQLITE_NULL: break;
            default:
                value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.handle, c)),
                                          sqlite3_column_bytes(s.handle, c));
                break;
            }
            if (names[size_t(c)].compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
                row.Id = value.toLongLong();
            row.Fields[names[size_t(c)]] = value;
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        fail(rc);
    return rows;
}

void ExchangeFile::FlagMoved(const QString& table, qint64 id)
{
    checkTable(table);
    Q_ASSERT(m_db);
    Statement s;
    const QByteArray sql = QStringLiteral("UPDATE %1 SET RecordAdded = -1 WHERE ID = ?").arg(table).toUtf8();
    if (const int rc = sqlite3_prepare_v2(m_db, sql.constData(), -1, &s.handle, nullptr); rc != SQLITE_OK)
        fail(rc);
    sqlite3_bind_int64(s.handle, 1, id);
    // Counted first: a flag that fails is one the file does not keep.
    ++m_uncommittedFlags;
    if (sqlite3_get_autocommit(m_db) != 0)
        execute("BEGIN");
    if (const int rc = sqlite3_step(s.handle); rc != SQLITE_DONE) {
        m_writeFailed = true;
        fail(rc);
    }
    if (m_uncommittedFlags >= FlagsPerCommit)
        CommitFlags();
}
