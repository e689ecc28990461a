#include "ExchangeFixture.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <sqlite3.h>
#include <stdexcept>

namespace addintest {

namespace {

struct Connection {
    explicit Connection(const QString& path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the exchange database");
    }
    ~Connection() { sqlite3_close(db); }
    void exec(const QString& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "failed";
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    }
    sqlite3* db = nullptr;
};

// "Text(255)" -> TEXT, "YesNo" -> INTEGER... as the program's layer stores them.
QString sqlType(const QString& kind)
{
    if (kind.startsWith(QLatin1String("Text")) || kind == QLatin1String("Memo"))
        return QStringLiteral("TEXT COLLATE NOCASE");
    if (kind == QLatin1String("DateTime"))
        return QStringLiteral("REAL");
    return QStringLiteral("INTEGER");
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
            if (parts.value(0) == QLatin1String("ID"))
                columns << QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT");
            else
                columns << parts.value(0) + QLatin1Char(' ') + sqlType(parts.value(1));
        }
        c.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(name, columns.join(QStringLiteral(", "))));
    }
}

void AddRow(const QString& path, const QString& table, const Columns& columns)
{
    Connection c(path, SQLITE_OPEN_READWRITE);
    QStringList names;
    QStringList marks;
    for (const auto& column : columns) {
        names << column.first;
        marks << QStringLiteral("?");
    }
    sqlite3_stmt* s = nullptr;
    const QByteArray sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))).toUtf8();
    if (sqlite3_prepare_v2(c.db, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(c.db));
    int i = 0;
    for (const auto& column : columns) {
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
    std::vector<qint64> flags;
    while (sqlite3_step(s) == SQLITE_ROW)
        flags.push_back(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    return flags;
}

} // namespace addintest
