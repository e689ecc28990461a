/*
 * Runs one SQLite statement from preparation through binding and stepping to reading the columns
 * of the current row. A statement made from a bare handle is prepared and finalized here, while
 * one made from a Connection is taken from it and given back at the end. Through that connection,
 * statements share the knowledge that the engine has ended the transaction, which step consults
 * before it lets a write run. Values must be bound before the first step, and columns are read
 * after a step that answered true.
 */
#include "platform/db/SqliteCall.h"

#include "platform/db/Connection.h"

namespace db::detail {

// Only the first statement of the text is compiled, as no tail pointer is asked for.
Statement::Statement(sqlite3* handle, const QString& sql)
    : m_handle(handle)
    , m_sql(sql)
{
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run for an object whose constructor throws, so the cleanup has
        // to happen here; finalizing a null statement does nothing.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throwSqlite(handle, rc);
    }
}

Statement::Statement(Connection& conn, const QString& sql)
    : m_handle(conn.handle())
    , m_conn(&conn)
    , m_stmt(conn.take(sql))
    , m_sql(sql)
{
}

// Mirrors the constructor used: a statement taken from a connection goes back under the same SQL
// text it was asked for with, and must not be finalized here.
Statement::~Statement()
{
    if (m_conn)
        m_conn->giveBack(m_sql, m_stmt);
    else
        sqlite3_finalize(m_stmt);
}

void Statement::bindAll(const QVariantList& params)
{
    // SQLite numbers parameters from 1, so the list's element 0 fills the first "?".
    for (int i = 0; i < params.size(); ++i)
        bind(i + 1, params.at(i));
}

void Statement::bind(int index, const QVariant& value)
{
    // Each value is read as the type it holds: asking an int for a long
    // long goes through the general conversion, which costs more than the
    // bind itself in a row of many columns.
    int rc = SQLITE_OK;
    // In Qt 6 a variant holding a null QString is not itself null, so such a value goes on to the
    // text case and is bound as an empty text, not as NULL.
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            // Yes/No fields hold -1 for true.
            rc = sqlite3_bind_int(m_stmt, index, value.value<bool>() ? -1 : 0);
            break;
        case QMetaType::Int:
            rc = sqlite3_bind_int(m_stmt, index, value.value<int>());
            break;
        case QMetaType::Short:
            rc = sqlite3_bind_int(m_stmt, index, value.value<short>());
            break;
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(m_stmt, index, value.value<qlonglong>());
            break;
        case QMetaType::UInt:
        case QMetaType::UShort:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            // Bound as 64 bits because an unsigned value may not fit an int: 3000000000 would turn
            // negative there.
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(m_stmt, index, value.value<double>());
            break;
        case QMetaType::Float:
            // Widening keeps the float's exact value, so 0.1f is stored as about
            // 0.100000001490116, not as 0.1.
            rc = sqlite3_bind_double(m_stmt, index, double(value.value<float>()));
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once; the local array is gone before
            // the statement is stepped. The text case below relies on the same.
            rc = sqlite3_bind_blob(m_stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = value.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    check(m_handle, rc);
}

// True means a row is ready, false that the statement is done. Once the engine has dropped the
// connection's transaction, a statement that writes is refused, since it would otherwise run
// outside that transaction and be saved alone. Reads still run, and so does a ROLLBACK, which
// SQLite counts as read-only.
bool Statement::step()
{
    if (m_conn && m_conn->ownTransactionLost && !sqlite3_stmt_readonly(m_stmt)) {
        if (m_conn->lossCause)
            throw *m_conn->lossCause;
        throw DbError(ErrNoTransaction, QStringLiteral("The transaction was rolled back by the database engine; "
                                                       "nothing of it was saved."));
    }
    // Taken before the step so that the check after a failure can tell a loss this call brought
    // about from an earlier one. A read that fails later therefore leaves the first cause in
    // lossCause, which refused writes then throw.
    const bool hadTransaction = m_conn && !m_conn->ownTransactionLost;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const DbError failure = statementFailure(m_handle, m_stmt, rc);
    // This statement's failure ended the engine's transaction.
    if (hadTransaction && m_conn->ownTransactionLost)
        m_conn->lossCause = failure;
    throw failure;
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

QString Statement::columnTable(int i) const
{
    // SQLite gives null for a column that is no plain table column, such as count(*); the answer
    // is then a null string.
    const char* t = sqlite3_column_table_name(m_stmt, i);
    return t ? QString::fromUtf8(t) : QString();
}

QVariant Statement::value(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(m_stmt, i);
        // The variant's type depends on the size of the number, not on the column: 5 comes back as
        // an int, 3000000000 as a qlonglong.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return QVariant(int(v));
        return QVariant(qlonglong(v));
    }
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, i));
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, i));
        return QVariant(QByteArray(p, sqlite3_column_bytes(m_stmt, i)));
    }
    default: {
        // The text is fetched before its length, so that the byte count is that of the UTF-8 form.
        // SQLite's pointer holds only until the next step, hence the copy into a QString.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
        const int n = sqlite3_column_bytes(m_stmt, i);
        // An empty text stays a text: Null and "" are different values.
        return QVariant(n > 0 ? QString::fromUtf8(p, n) : QString(QLatin1String("")));
    }
    }
}

} // namespace db::detail
