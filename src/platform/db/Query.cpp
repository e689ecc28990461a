/*
 * Runs one SQL statement and hands out its rows one at a time. The constructor prepares the
 * statement and binds its parameters, next() moves to a row, and the readers take values from that
 * row by zero-based column. A reader throws ErrNoCurrentRecord unless the latest next() returned
 * true. The query holds the connection beside the statement, and the statement is let go first.
 */
#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteCall.h"

namespace db {

Query::Query(Database& db, const QString& sql, const QVariantList& params)
    : m_conn(db.connection())
{
    m_st = std::make_unique<detail::Statement>(*m_conn, sql);
    m_st->bindAll(params);
}

Query::~Query()
{
    // The statement goes back to the cache before the connection may close.
    m_st.reset();
}

Query::Query(Query&&) noexcept = default;

Query& Query::operator=(Query&& other) noexcept
{
    // The old statement is released while its own connection is still held; a move onto itself
    // would otherwise destroy the statement it should keep.
    if (this != &other) {
        m_st.reset();
        m_st = std::move(other.m_st);
        m_conn = std::move(other.m_conn);
        m_onRow = other.m_onRow;
        m_done = other.m_done;
    }
    return *this;
}

bool Query::next()
{
    // Stepping a finished statement would run it again from the start, so the end is remembered.
    if (m_done)
        return false;
    m_onRow = m_st->step();
    if (!m_onRow)
        m_done = true;
    return m_onRow;
}

// Needs no current row. Where two columns share a name, the first is found.
int Query::column(const QString& name) const
{
    const int n = m_st->columnCount();
    for (int i = 0; i < n; ++i) {
        if (m_st->columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw DbError(ErrMissingField, QStringLiteral("Item not found in this collection: '%1'.").arg(name));
}

int Query::columnCount() const
{
    return m_st->columnCount();
}

QStringList Query::columnNames() const
{
    QStringList names;
    for (int i = 0; i < m_st->columnCount(); ++i)
        names << m_st->columnName(i);
    return names;
}

void Query::requireRow() const
{
    if (!m_onRow)
        throw DbError(ErrNoCurrentRecord, QStringLiteral("No current record."));
}

bool Query::isNull(int col) const
{
    requireRow();
    return sqlite3_column_type(m_st->raw(), col) == SQLITE_NULL;
}

QVariant Query::value(int col) const
{
    requireRow();
    return m_st->value(col);
}

QString Query::text(int col) const
{
    requireRow();
    sqlite3_stmt* s = m_st->raw();
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    // Null reads as an empty text, so only isNull() or storedAt() tells the two apart.
    if (!p)
        return QString(QLatin1String(""));
    // The byte count is asked after the text, whose conversion to UTF-8 may change it; with it, a
    // text holding a NUL is read whole.
    return QString::fromUtf8(p, sqlite3_column_bytes(s, col));
}

int Query::toInt(int col) const
{
    requireRow();
    // Keeps only the low 32 bits: 4294967297 reads as 1.
    return sqlite3_column_int(m_st->raw(), col);
}

Query::Stored Query::storedAt(int col) const
{
    requireRow();
    // To be asked before text() or another converting reader, after which SQLite leaves the type
    // undefined.
    switch (sqlite3_column_type(m_st->raw(), col)) {
    case SQLITE_NULL:
        return Stored::Null;
    case SQLITE_INTEGER:
        return Stored::Whole;
    case SQLITE_FLOAT:
        return Stored::Fraction;
    case SQLITE_BLOB:
        return Stored::Bytes;
    default:
        return Stored::Text;
    }
}

qint64 Query::toInt64(int col) const
{
    requireRow();
    return sqlite3_column_int64(m_st->raw(), col);
}

double Query::toDouble(int col) const
{
    requireRow();
    return sqlite3_column_double(m_st->raw(), col);
}

bool Query::toBool(int col) const
{
    requireRow();
    sqlite3_stmt* s = m_st->raw();
    // A fraction is compared as one: 0.5 cut to a whole number would be 0, and so false.
    if (sqlite3_column_type(s, col) == SQLITE_FLOAT)
        return sqlite3_column_double(s, col) != 0.0;
    return sqlite3_column_int64(s, col) != 0;
}

} // namespace db
