#include "platform/db/Database.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteCall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace db {

using detail::Statement;

Database::Database(std::shared_ptr<Connection> conn)
    : m_conn(std::move(conn))
{
}

Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;

Database Database::open(const QString& path, Access access)
{
    return Database(Connection::acquire(path, false, access == Access::Shared));
}

Database Database::create(const QString& path)
{
    return Database(Connection::acquire(path, true));
}

bool Database::isOpenInProcess(const QString& path)
{
    return Connection::isOpen(path);
}

void Database::close()
{
    m_conn.reset();
}

QString Database::path() const
{
    return m_conn ? m_conn->path() : QString();
}

sqlite3* Database::raw() const
{
    if (!m_conn)
        throw DbError(ErrGeneric, QStringLiteral("The database is not open."));
    return m_conn->handle();
}

int Database::execute(const QString& sql, const QVariantList& params)
{
    Statement st(raw(), sql);
    st.bindAll(params);
    while (st.step()) {
    }
    return sqlite3_changes(raw());
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    Statement st(raw(), sql);
    st.bindAll(params);
    return st.step() ? st.value(0) : QVariant();
}

Recordset Database::openRecordset(const QString& sqlOrTable, const QVariantList& params)
{
    raw();
    return Recordset(m_conn, sqlOrTable, params);
}

void Database::appendTable(const TableDef& def)
{
    execute(def.createSql());
}

void Database::addField(const QString& table, const FieldDef& field)
{
    if (!hasTable(table))
        throw DbError(ErrMissingTable, QStringLiteral("Cannot find the input table or query '%1'.").arg(table));
    execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteIdentifier(table), TableDef::columnSql(field)));
}

bool Database::hasTable(const QString& table)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                  {table}).toInt() > 0;
}

bool Database::hasField(const QString& table, const QString& field)
{
    for (const auto& f : fields(table)) {
        if (f.name.compare(field, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QStringList Database::tableNames()
{
    QStringList names;
    Statement st(raw(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                       "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
    while (st.step())
        names << st.value(0).toString();
    return names;
}

std::vector<FieldDef> Database::fields(const QString& table)
{
    if (!hasTable(table))
        throw DbError(ErrMissingTable, QStringLiteral("Cannot find the input table or query '%1'.").arg(table));
    std::vector<FieldDef> out;
    Statement st(raw(), QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"));
    st.bind(1, table);
    while (st.step())
        out.push_back(TableDef::fromDeclared(st.value(0).toString(), st.value(1).toString()));
    return out;
}

void Database::beginTransaction()
{
    raw();
    if (m_conn->transactionDepth++ == 0) {
        m_conn->rollbackOnly = false;
        execute(QStringLiteral("BEGIN"));
    }
}

void Database::commit()
{
    if (!m_conn || m_conn->transactionDepth == 0)
        return;
    if (--m_conn->transactionDepth == 0) {
        if (m_conn->rollbackOnly)
            execute(QStringLiteral("ROLLBACK"));
        else
            execute(QStringLiteral("COMMIT"));
    }
}

void Database::rollback()
{
    if (!m_conn || m_conn->transactionDepth == 0)
        return;
    if (--m_conn->transactionDepth == 0)
        execute(QStringLiteral("ROLLBACK"));
    else
        m_conn->rollbackOnly = true;  // the outermost level rolls everything back
}

Transaction::Transaction(Database& db)
    : m_db(db)
{
    m_db.beginTransaction();
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_db.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    m_done = true;
    m_db.commit();
}

void compact(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        throw DbError(ErrFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    if (Database::isOpenInProcess(path))
        throw DbError(ErrLocked, QStringLiteral("Could not use the file '%1'; it is already in use.").arg(path));

    const QString work = fi.absoluteFilePath() + QStringLiteral(".compact~");
    QFile::remove(work);
    {
        Database source = Database::open(path);
        Statement st(source.raw(), QStringLiteral("VACUUM INTO ?"));
        st.bind(1, work);
        try {
            st.step();
        } catch (...) {
            QFile::remove(work);
            throw;
        }
    }
    // Durable before it takes the original's place.
    if (const int fd = ::open(QFile::encodeName(work).constData(), O_RDONLY); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    // rename(2) replaces the original in one step: the data always lives
    // under the routine's own name, either old or compacted.
    if (std::rename(QFile::encodeName(work).constData(), QFile::encodeName(fi.absoluteFilePath()).constData()) != 0) {
        QFile::remove(work);
        throw DbError(ErrCannotCompact, QStringLiteral("Could not replace '%1' with its compacted copy.").arg(path));
    }
}

} // namespace db
