#include "platform/db/SqliteError.h"

#include "platform/db/FileFailure.h"
#include "platform/db/PathUnreachable.h"
#include "platform/db/DbError.h"
#include "platform/db/TableDef.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <limits>
#include <unistd.h>

namespace db::detail {

namespace {

// A write refused because the file, or the folder where the engine makes
// its journal beside it, cannot be written is told as that, naming the one
// at fault: a failure of the file. A write refused for another reason (a
// file the program keeps read-only, a query that cannot be changed) keeps
// the engine's words and number.
DbError readOnly(sqlite3* handle, const QString& context)
{
    QString file = context;
    if (file.isEmpty() && handle) {
        const char* name = sqlite3_db_filename(handle, "main");
        file = name ? QString::fromUtf8(name) : QString();
    }
    if (!file.isEmpty()) {
        const QFileInfo info(file);
        if (!IsWritable(info.absoluteFilePath(), W_OK))
            return DbError(ErrFileReadOnly,
                           QStringLiteral("The file '%1' is read-only: nothing can be changed in it. Allow writing to "
                                          "the file, or copy it to a folder of your own.")
                               .arg(QDir::toNativeSeparators(info.absoluteFilePath())));
        if (!IsWritable(info.absolutePath(), W_OK | X_OK))
            return DbError(ErrFileReadOnly,
                           QStringLiteral("The folder '%1' is read-only: nothing can be changed in the file '%2' it "
                                          "holds, which needs a work file beside it. Allow writing to the folder, or "
                                          "copy the file to a folder of your own.")
                               .arg(QDir::toNativeSeparators(info.absolutePath()), info.fileName()));
    }
    return DbError(ErrReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
}

// The first folder, from the root down, on the file's path whose entries
// cannot be reached (no permission to enter it); empty when there is none.
QString unreachableFolder(const QString& path)
{
    QString folder;
    return WalkToFolder(path, &folder) == EACCES ? folder : QString();
}

DbError unreachable(const QString& folder, const QString& path)
{
    return DbError(ErrPathUnreachable,
                   QStringLiteral("The folder '%1', which holds '%2', cannot be reached: this user may not open "
                                  "it. Nothing in the file can be read or stored until the folder can be reached "
                                  "again.")
                       .arg(QDir::toNativeSeparators(folder), QFileInfo(path).fileName()));
}

DbError refusedStore(const QString& file)
{
    return DbError(ErrStoreRefused,
                   QStringLiteral("The file '%1' refused what was to be stored in it, as only a damaged file, or one "
                                  "that another program has changed, does: nothing of it was stored. Restore a good "
                                  "backup copy of the file.")
                       .arg(QDir::toNativeSeparators(file)));
}

DbError translate(sqlite3* handle, int rc, const QString& context)
{
    const QString msg = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int primary = rc & 0xff;
    auto named = [&](const char* pattern) {
        const auto m = QRegularExpression(QString::fromLatin1(pattern)).match(msg);
        return m.hasMatch() ? m.captured(1) : QString();
    };
    // The file the failure is of, for the words that name it.
    QString file = context;
    if (file.isEmpty() && handle) {
        if (const char* name = sqlite3_db_filename(handle, "main"))
            file = QString::fromUtf8(name);
    }
    switch (primary) {
    case SQLITE_IOERR:
        // Out of memory is told as the engine tells it.
        if (rc == SQLITE_IOERR_NOMEM)
            break;
        return DiskFailedError(file);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbError(ErrLocked, QStringLiteral("Could not use the file%1; it is already in use.")
                                      .arg(context.isEmpty() ? QString() : QStringLiteral(" '%1'").arg(context)));
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return DbError(ErrNotADatabase,
                       QStringLiteral("Cannot open the database. It may not be a database this program "
                                      "recognizes, or the file may be corrupt."));
    case SQLITE_CANTOPEN: {
        if (!file.isEmpty()) {
            if (const QString folder = unreachableFolder(file); !folder.isEmpty())
                return unreachable(folder, file);
        }
        // What the system said of the opening tells a disk gone or full, or
        // one mounted read-only, from a file that cannot be opened.
        const int systemError = handle ? sqlite3_system_errno(handle) : 0;
        if (IsDiskFailure(systemError))
            return DiskFailedError(file);
        if (systemError == ENOSPC)
            return DiskFullError(file);
        if (systemError == EROFS)
            return readOnly(handle, context);
        return DbError(ErrCannotOpen, QStringLiteral("Cannot open the file%1.")
                                          .arg(file.isEmpty() ? QString() : QStringLiteral(" '%1'").arg(file)));
    }
    case SQLITE_FULL:
        return DiskFullError(file);
    case SQLITE_READONLY:
        // The file was deleted or moved away while it was open: it is gone.
        if (rc == SQLITE_READONLY_DBMOVED && !file.isEmpty())
            return DbError(ErrFileNotFound,
                           QStringLiteral("The file '%1' was moved or deleted while it was in use: nothing more can "
                                          "be stored in it.")
                               .arg(QDir::toNativeSeparators(file)));
        return readOnly(handle, context);
    case SQLITE_CONSTRAINT:
        if (msg.contains(QLatin1String("vt_size_")))
            return DbError(ErrFieldTooSmall, QStringLiteral("The field '%1' is too small to accept the amount of data you attempted to add.")
                                                 .arg(named("vt_size_([^\\s\"]+)")));
        if (msg.contains(QLatin1String("vt_range_")))
            return DbError(ErrNumericOverflow, QStringLiteral("Numeric field overflow in field '%1'.")
                                                   .arg(named("vt_range_([^\\s\"]+)")));
        // The program makes no trigger and runs none a file holds: only a
        // test that stages a failing step lets one refuse a row.
        if (rc == SQLITE_CONSTRAINT_TRIGGER)
            return DbError(ErrDuplicate, msg);
        // Any other rule is none of the program's: the program's own (the
        // rows' keys) are never broken by what it stores.
        return refusedStore(file);
    case SQLITE_MISMATCH:
        return refusedStore(file);
    default:
        break;
    }
    if (QString t = named("no such table: (?:main\\.)?(\\S+)"); !t.isEmpty())
        return DbError(ErrMissingTable, QStringLiteral("Cannot find the input table or query '%1'.").arg(t));
    if (QString f = named("no such column: (\\S+)"); !f.isEmpty())
        return DbError(ErrMissingField, QStringLiteral("Item not found in this collection: '%1'.").arg(f));
    if (QString f = named("table (\\S+) has no column named (?:\\S+)"); !f.isEmpty())
        return DbError(ErrMissingField, QStringLiteral("Item not found in this collection: %1").arg(msg));
    if (QString t = named("table (\\S+) already exists"); !t.isEmpty())
        return DbError(ErrTableExists, QStringLiteral("Table '%1' already exists.").arg(t));
    if (QString f = named("duplicate column name: (\\S+)"); !f.isEmpty())
        return DbError(ErrFieldExists, QStringLiteral("Field '%1' already exists in the table.").arg(f));
    if (msg.contains(QLatin1String("syntax error")))
        return DbError(ErrSyntax, QStringLiteral("Syntax error: %1").arg(msg));
    return DbError(ErrGeneric, msg);
}

// The table a statement adds rows to, as its text names it; empty for a
// statement that adds none.
QString insertedTable(sqlite3_stmt* statement)
{
    static const QRegularExpression insert(
        QStringLiteral("^\\s*(?:INSERT(?:\\s+OR\\s+\\w+)?|REPLACE)\\s+INTO\\s+(?:(?:main|\"main\")\\s*\\.\\s*)?"
                       "(?:\"((?:[^\"]|\"\")+)\"|\\[([^\\]]+)\\]|`([^`]+)`|(\\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = insert.match(QString::fromUtf8(sqlite3_sql(statement)));
    for (int i = 1; m.hasMatch() && i <= 4; ++i) {
        if (m.capturedLength(i) > 0)
            return i == 1 ? m.captured(i).replace(QStringLiteral("\"\""), QStringLiteral("\"")) : m.captured(i);
    }
    return QString();
}

// Whether the table numbers its rows itself (AUTOINCREMENT) and has given
// the largest number there is: its count in sqlite_sequence, or a row
// holding that number, has reached it. The engine then refuses every new
// row with SQLITE_FULL, whatever room the disk has. A table without
// AUTOINCREMENT is not refused so (the engine tries unused numbers), and a
// file without such a table has no sqlite_sequence.
bool rowNumbersUsedUp(sqlite3* handle, const QString& table)
{
    const QByteArray sql = QStringLiteral(
                               "SELECT instr(upper((SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE "
                               "NOCASE)), 'AUTOINCREMENT') > 0 AND max(coalesce((SELECT max(seq) FROM sqlite_sequence WHERE "
                               "name = ?1 COLLATE NOCASE), 0), coalesce((SELECT max(rowid) FROM %1), 0)) = ?2")
                               .arg(quoteIdentifier(table))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    bool usedUp = false;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &st, nullptr) == SQLITE_OK) {
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, std::numeric_limits<sqlite3_int64>::max());
        usedUp = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) != 0;
    }
    sqlite3_finalize(st);
    return usedUp;
}

// Whether the statement adds, changes or removes rows.
bool changesRows(sqlite3_stmt* statement)
{
    static const QRegularExpression rowStatement(QStringLiteral("^\\s*(?:INSERT|UPDATE|DELETE|REPLACE|WITH)\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
    return !sqlite3_stmt_readonly(statement) && rowStatement.match(QString::fromUtf8(sqlite3_sql(statement))).hasMatch();
}

} // namespace

DbError statementFailure(sqlite3* handle, sqlite3_stmt* statement, int rc)
{
    // Translated first: the reads below replace the engine's message.
    DbError failure = translate(handle, rc, QString());
    // A statement that changes rows, prepared against the file's tables,
    // that the engine stops with a failure the layer knows no words for: a
    // function of the file's own definitions failed on a row (an index on
    // an expression that overflows). A read meets no such definition, and a
    // statement that makes or copies a file (a table, VACUUM INTO) fails
    // for reasons of its own.
    if ((rc & 0xff) == SQLITE_ERROR && failure.number() == ErrGeneric && changesRows(statement)) {
        const char* file = sqlite3_db_filename(handle, "main");
        return refusedStore(file ? QString::fromUtf8(file) : QString());
    }
    if ((rc & 0xff) != SQLITE_FULL)
        return failure;
    const QString table = insertedTable(statement);
    if (table.isEmpty() || !rowNumbersUsedUp(handle, table))
        return failure;
    const char* file = sqlite3_db_filename(handle, "main");
    return DbError(ErrRowNumbersUsedUp,
                   QStringLiteral("The file '%1' has room, but one of its lists has used up the numbers it gives to "
                                  "new entries, which happens only to a damaged file: nothing more can be added to "
                                  "that list. Restore a good copy of the file.")
                       .arg(QDir::toNativeSeparators(file ? QString::fromUtf8(file) : QString())));
}

DbError missingFile(const QString& path)
{
    if (const QString folder = unreachableFolder(path); !folder.isEmpty())
        return unreachable(folder, path);
    return DbError(ErrFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
}

DbError cannotOpen(const QString& path)
{
    if (const QString folder = unreachableFolder(path); !folder.isEmpty())
        return unreachable(folder, path);
    return DbError(ErrCannotOpen, QStringLiteral("Cannot open the file '%1'.").arg(path));
}

void throwSqlite(sqlite3* handle, int rc, const QString& context)
{
    throw translate(handle, rc, context);
}

void check(sqlite3* handle, int rc, const QString& context)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throwSqlite(handle, rc, context);
}

} // namespace db::detail
