#include "platform/db/SqliteCall.h"

#include "platform/db/Connection.h"

#include <QRegularExpression>

namespace db::detail {

namespace {

DbError translate(sqlite3* handle, int rc, const QString& context)
{
    const QString msg = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int primary = rc & 0xff;
    auto named = [&](const char* pattern) {
        const auto m = QRegularExpression(QString::fromLatin1(pattern)).match(msg);
        return m.hasMatch() ? m.captured(1) : QString();
    };
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbError(ErrLocked, QStringLiteral("Could not use the file%1; it is already in use.")
                                      .arg(context.isEmpty() ? QString() : QStringLiteral(" '%1'").arg(context)));
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return DbError(ErrNotADatabase,
                       QStringLiteral("Cannot open the database. It may not be a database this program "
                                      "recognizes, or the file may be corrupt."));
    case SQLITE_CANTOPEN:
        return DbError(ErrCannotOpen, QStringLiteral("Cannot open the file%1.")
                                          .arg(context.isEmpty() ? QString() : QStringLiteral(" '%1'").arg(context)));
    case SQLITE_READONLY:
        return DbError(ErrReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
    case SQLITE_CONSTRAINT:
        if (msg.contains(QLatin1String("vt_size_")))
            return DbError(ErrFieldTooSmall, QStringLiteral("The field '%1' is too small to accept the amount of data you attempted to add.")
                                                 .arg(named("vt_size_([^\\s\"]+)")));
        if (msg.contains(QLatin1String("vt_range_")))
            return DbError(ErrNumericOverflow, QStringLiteral("Numeric field overflow in field '%1'.")
                                                   .arg(named("vt_range_([^\\s\"]+)")));
        return DbError(ErrDuplicate, msg);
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

} // namespace

void throwSqlite(sqlite3* handle, int rc, const QString& context)
{
    throw translate(handle, rc, context);
}

void check(sqlite3* handle, int rc, const QString& context)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throwSqlite(handle, rc, context);
}

Statement::Statement(sqlite3* handle, const QString& sql)
    : m_handle(handle)
    , m_sql(sql)
{
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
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

Statement::~Statement()
{
    if (m_conn)
        m_conn->giveBack(m_sql, m_stmt);
    else
        sqlite3_finalize(m_stmt);
}

void Statement::bindAll(const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i)
        bind(i + 1, params.at(i));
}

void Statement::bind(int index, const QVariant& value)
{
    // Each value is read as the type it holds: asking an int for a long
    // long goes through the general conversion, which costs more than the
    // bind itself in a row of many columns.
    int rc = SQLITE_OK;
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
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(m_stmt, index, value.value<double>());
            break;
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, double(value.value<float>()));
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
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

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throwSqlite(m_handle, rc);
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
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
        const int n = sqlite3_column_bytes(m_stmt, i);
        // An empty text stays a text: Null and "" are different values.
        return QVariant(n > 0 ? QString::fromUtf8(p, n) : QString(QLatin1String("")));
    }
    }
}

} // namespace db::detail
