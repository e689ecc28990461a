/*
 * Builds small SQLite exchange files for tests and reads back what was done to them. The text
 * schema is parsed into one line per table, each line is turned into CREATE TABLE statements, and
 * rows are then inserted by column name. Every function that touches a database opens its own
 * connection and closes it on return, so the state they share is the file at the given path. That
 * file has to be created before rows are added, flags read or the layout made older. Failures
 * surface as std::runtime_error.
 */
#include "ExchangeFixture.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <sqlite3.h>
#include <stdexcept>

namespace addintest {

namespace {

// Owns the handle for one function's scope, so a throw from a later statement still closes the
// file.
struct Connection {
    explicit Connection(const QString& path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the exchange database");
    }
    ~Connection() { sqlite3_close(db); }
    // Runs several statements separated by semicolons in one call, which MakeOlder relies on.
    void exec(const QString& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            // The text belongs to SQLite, so it is copied before being freed and thrown.
            const std::string message = error ? error : "failed";
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    }
    sqlite3* db = nullptr;
};

// A column of the golden schema ("Text(255)", "YesNo"...) as the program's
// database layer writes it: the declared type names the program's type,
// with the range or length check and the collation the layer gives it.
QString columnSql(const QString& name, const QString& kind)
{
    const QString q = QLatin1Char('"') + name + QLatin1Char('"');
    // Must come before the lookup below, which would turn ID into a plain LONG_INT; SQLite accepts
    // AUTOINCREMENT only on an INTEGER PRIMARY KEY.
    if (kind == QLatin1String("Long") && name == QLatin1String("ID"))
        return q + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    if (kind.startsWith(QLatin1String("Text("))) {
        // "Text(255)" loses its first five characters and the closing bracket, leaving "255" for
        // both the declared length and the check.
        const QString size = kind.mid(5).chopped(1);
        return q + QStringLiteral(" VARCHAR(%1) COLLATE NOCASE CONSTRAINT \"vt_size_%2\" CHECK (length(%3) <= %1)")
                       .arg(size, name, q);
    }
    if (kind == QLatin1String("Integer"))
        return q + QStringLiteral(" SHORT_INT CONSTRAINT \"vt_range_%1\" CHECK (%2 BETWEEN -32768 AND 32767)").arg(name, q);
    // SQLite takes a column's affinity from parts of the declared name: INT gives integer, DOUB
    // real and TEXT text.
    const std::pair<const char*, const char*> types[] = {
        {"YesNo", " YESNO_INT"}, {"Long", " LONG_INT"}, {"DateTime", " DATETIME_DOUBLE"}, {"Memo", " MEMO_TEXT COLLATE NOCASE"}};
    for (const auto& [golden, declared] : types) {
        if (kind == QLatin1String(golden))
            return q + QLatin1String(declared);
    }
    throw std::runtime_error("a kind of field the fixture does not know");
}

} // namespace

QStringList GoldenExchangeTables()
{
    QFile f(QStringLiteral(VANTREL_SOURCE_DIR "/tests/routine/data/exchange-schema.txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("the golden exchange schema is missing");
    QStringList tables;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1String("table "))) {
            // A finished entry reads like "tblToDo: ID Long, Note Memo,"; its trailing comma is
            // skipped when CreateExchangeDatabase splits it.
            tables << line.section(QLatin1Char(' '), 1, 1) + QLatin1Char(':');
        } else if (line.startsWith(QLatin1String("  ")) && !tables.isEmpty()) {
            const QStringList parts = line.trimmed().split(QLatin1Char(' '));
            tables.last() += QLatin1Char(' ') + parts.value(1) + QLatin1Char(' ') + parts.value(2) + QLatin1Char(',');
        }
    }
    return tables;
}

void CreateExchangeDatabase(const QString& path)
{
    Connection c(path);
    for (const QString& table : GoldenExchangeTables()) {
        const QString name = table.section(QLatin1Char(':'), 0, 0);
        QStringList columns;
        for (QString column : table.section(QLatin1Char(':'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList parts = column.trimmed().split(QLatin1Char(' '));
            columns << columnSql(parts.value(0), parts.value(1));
        }
        // The index below is made only when ExportKey is the table's last column, so column order
        // in the schema matters.
        c.exec(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(name, columns.join(QStringLiteral(", "))));
        // The program's index on each table's key.
        if (columns.last().startsWith(QLatin1String("\"ExportKey\"")))
            c.exec(QStringLiteral("CREATE INDEX \"ix_%1_ExportKey\" ON \"%1\" (\"ExportKey\")").arg(name));
    }
}

void MakeOlder(const QString& path)
{
    // Without the create flag a missing file throws instead of becoming a new empty database.
    Connection c(path, SQLITE_OPEN_READWRITE);
    // The index goes first because SQLite refuses to drop a column that is still indexed.
    for (const char* table : {"tblToDo", "tblDateBook"})
        c.exec(QStringLiteral("DROP INDEX \"ix_%1_ExportKey\"; ALTER TABLE %1 DROP COLUMN ExportKey;").arg(QLatin1String(table)));
    c.exec(QStringLiteral("DROP TABLE tblSenders"));
}

void AddRow(const QString& path, const QString& table, const Columns& columns)
{
    Connection c(path, SQLITE_OPEN_READWRITE);
    QStringList names;
    QStringList marks;
    // Names and marks follow the order of columns, and the binding loop repeats it, so the n-th
    // mark gets the n-th value.
    for (const auto& column : columns) {
        names << column.first;
        marks << QStringLiteral("?");
    }
    sqlite3_stmt* s = nullptr;
    const QByteArray sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))).toUtf8();
    if (sqlite3_prepare_v2(c.db, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(c.db));
    // SQLite numbers parameters from 1, hence the increment before the first bind.
    int i = 0;
    for (const auto& column : columns) {
        // The variant's type picks the storage: an invalid one becomes NULL, true becomes -1,
        // 45736.0 stays a double, and types not listed go in as text. SQLITE_TRANSIENT makes
        // SQLite copy that text, since the temporary bytes die with the statement.
        const QVariant& v = column.second;
        ++i;
        if (!v.isValid())
            sqlite3_bind_null(s, i);
        else if (v.typeId() == QMetaType::Bool)
            sqlite3_bind_int(s, i, v.toBool() ? -1 : 0);
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(s, i, v.toDouble());
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(s, i, v.toLongLong());
        else
            sqlite3_bind_text(s, i, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    // A broken length or range check shows up here. The statement is finalized before the throw
    // because sqlite3_close refuses a connection with statements left open.
    const int rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
        throw std::runtime_error("cannot add the row");
}

std::vector<qint64> Flags(const QString& path, const QString& table)
{
    // Read-write, so a change a kill interrupted is rolled back first.
    Connection c(path, SQLITE_OPEN_READWRITE);
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = QStringLiteral("SELECT RecordAdded FROM %1 ORDER BY ID").arg(table).toUtf8();
    if (sqlite3_prepare_v2(c.db, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(c.db));
    // Raw integers are kept rather than booleans, so a test can tell -1 from any other non-zero
    // value.
    std::vector<qint64> flags;
    while (sqlite3_step(s) == SQLITE_ROW)
        flags.push_back(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    return flags;
}

} // namespace addintest
