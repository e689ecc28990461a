#include "platform/db/Database.h"

#include "platform/PrivateCreation.h"
#include "platform/db/ChangeStamp.h"
#include "platform/db/CompactStepPort.h"
#include "platform/db/Connection.h"
#include "platform/db/FileFailure.h"
#include "platform/db/ReadOnlyMark.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowLog.h"
#include "platform/db/SqliteCall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

using detail::Statement;

namespace {

Connection::Mode modeOf(Access access)
{
    switch (access) {
    case Access::Shared:
        return Connection::Mode::Shared;
    case Access::ReadOnly:
        return Connection::Mode::ReadOnly;
    case Access::SharedPrivate:
        return Connection::Mode::SharedPrivate;
    case Access::Exclusive:
        break;
    }
    return Connection::Mode::Exclusive;
}

QString savepointName(int level)
{
    return QStringLiteral("vt_level_%1").arg(level);
}

bool engineInTransaction(sqlite3* h)
{
    return sqlite3_get_autocommit(h) == 0;
}

DbError lostTransaction()
{
    return DbError(ErrNoTransaction, QStringLiteral("The transaction was rolled back by the database engine; "
                                                    "nothing of it was saved."));
}

// The innermost level of a connection's transaction, as a commit or a
// rollback finds it.
enum class Level {
    None,  // no transaction is open
    Lost,  // the engine ended it; the level is taken off
    Open,
};

Level innermostLevel(Connection* c)
{
    if (!c || c->transactionDepth == 0)
        return Level::None;
    Q_ASSERT(c->transactionDepth > 0);
    if (!engineInTransaction(c->handle())) {
        // The engine ended the transaction on its own (an I/O or disk-full
        // failure rolls it back): every level above is gone with it.
        --c->transactionDepth;
        return Level::Lost;
    }
    return Level::Open;
}

void reach(CompactStep step)
{
    if (CompactStepPort* port = CompactStepPort::installed())
        port->Reached(step);
}

} // namespace

Database::Database(std::shared_ptr<Connection> conn)
    : m_conn(std::move(conn))
{
}

Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;

Database Database::open(const QString& path, Access access)
{
    return Database(Connection::acquire(path, false, modeOf(access)));
}

Database Database::createInMemory(const QString& name)
{
    return Database(Connection::acquireInMemory(name));
}

Database Database::holdForReading(const QString& path)
{
    return Database(Connection::holdReader(path));
}

Database Database::create(const QString& path, NewFile kind)
{
    return Database(Connection::acquire(path, true, Connection::Mode::Exclusive, kind == NewFile::WorkFile));
}

bool Database::isOpenInProcess(const QString& path)
{
    return Connection::isOpen(path);
}

int Database::openingsOf(const QString& path)
{
    return Connection::openingsOf(path);
}

void Database::close()
{
    if (m_conn && m_conn.use_count() == 1) {
        // The last handle: its commit can still be thrown to the caller.
        std::shared_ptr<Connection> last = std::move(m_conn);
        last->commitOwnTransaction();
        return;
    }
    m_conn.reset();
}

QString Database::path() const
{
    return m_conn ? m_conn->path() : QString();
}

sqlite3* Database::raw() const
{
    return connection()->handle();
}

const std::shared_ptr<Connection>& Database::connection() const
{
    if (!m_conn)
        throw DbError(ErrGeneric, QStringLiteral("The database is not open."));
    return m_conn;
}

ChangeStamp ChangeStampOf(Database& file)
{
    ChangeStamp stamp;
    // The file now under the name, which may not be the one opened.
    const QString key = Connection::keyFor(file.path());
    stamp.Changes = Connection::changesTo(key);
    stamp.Commits = RowLog::Of(key)->commits.load(std::memory_order_relaxed);
    struct stat status {};
    if (::stat(QFile::encodeName(key).constData(), &status) == 0) {
        stamp.Device = quint64(status.st_dev);
        stamp.Inode = quint64(status.st_ino);
        stamp.Size = qint64(status.st_size);
        stamp.Modified = qint64(status.st_mtim.tv_sec) * 1000000000 + qint64(status.st_mtim.tv_nsec);
    }
    // Through the engine's own opening of the file: closing a descriptor of
    // our own would end the locks the engine holds on it.
    sqlite3_file* opened = nullptr;
    if (sqlite3_file_control(file.raw(), "main", SQLITE_FCNTL_FILE_POINTER, &opened) == SQLITE_OK && opened
        && opened->pMethods) {
        unsigned char counter[4] = {};
        if (opened->pMethods->xRead(opened, counter, 4, 24) == SQLITE_OK)
            stamp.Counter = quint32(counter[0]) << 24 | quint32(counter[1]) << 16 | quint32(counter[2]) << 8
                | quint32(counter[3]);
    }
    // The schema's own counter, kept in the file's header.
    stamp.Schema = file.scalar(QStringLiteral("PRAGMA schema_version")).toLongLong();
    return stamp;
}

bool WrittenOnlyHere(const ChangeStamp& before, const ChangeStamp& after)
{
    if (after.Device != before.Device || after.Inode != before.Inode)
        return false;
    // Each commit moves the counter by one at most; one that wrote nothing
    // leaves the file as it was.
    const quint32 counted = after.Counter - before.Counter;
    if (counted == 0)
        return after.Size == before.Size && after.Modified == before.Modified;
    // A commit counted and then found not held is taken back, so the
    // count can fall between two looks.
    return after.Commits >= before.Commits && counted <= after.Commits - before.Commits;
}

int Database::execute(const QString& sql, const QVariantList& params)
{
    sqlite3* h = raw();
    // sqlite3_changes() keeps the count of the last INSERT, UPDATE or DELETE
    // across statements that change nothing; only a statement that moved
    // the total changed rows itself.
    const sqlite3_int64 before = sqlite3_total_changes64(h);
    Statement st(*m_conn, sql);
    st.bindAll(params);
    while (st.step()) {
    }
    if (sqlite3_total_changes64(h) == before)
        return 0;
    return int(sqlite3_changes64(h));
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    Statement st(*connection(), sql);
    st.bindAll(params);
    return st.step() ? st.value(0) : QVariant();
}

qint64 Database::append(const QString& table, const QStringList& columns, const QVariantList& values)
{
    if (columns.size() != values.size())
        throw DbError(ErrGeneric, QStringLiteral("%1 columns but %2 values for a row of '%3'.")
                                      .arg(columns.size())
                                      .arg(values.size())
                                      .arg(table));
    QString& sql = connection()->insertSql(table, columns);
    if (sql.isEmpty() && columns.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(table));
    } else if (sql.isEmpty()) {
        QStringList quoted;
        quoted.reserve(columns.size());
        for (const auto& c : columns)
            quoted << quoteIdentifier(c);
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoteIdentifier(table), quoted.join(QStringLiteral(", ")),
                       QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    }
    Statement st(*m_conn, sql);
    st.bindAll(values);
    st.step();
    // A trigger may skip the row; the connection's last rowid then belongs
    // to an earlier insert and must not be handed out as this row's.
    if (sqlite3_changes(raw()) == 0)
        return 0;
    return sqlite3_last_insert_rowid(raw());
}

Recordset Database::openRecordset(const QString& sqlOrTable, const QVariantList& params)
{
    return Recordset(connection(), sqlOrTable, params);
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

void Database::createIndex(const QString& table, const QStringList& columns, const QString& rows)
{
    // The file keeps the text without the condition on its being missing.
    QString sql = indexSql(table, columns, rows);
    sql.insert(QStringLiteral("CREATE INDEX ").size(), QStringLiteral("IF NOT EXISTS "));
    execute(sql);
}

void Database::dropIndex(const QString& table, const QStringList& columns, const QString& rows)
{
    const QString name = indexName(table, columns, rows);
    if (scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?"), {name}).toInt() > 0)
        execute(QStringLiteral("DROP INDEX ") + quoteIdentifier(name));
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
    Statement st(*connection(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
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
    Statement st(*connection(), QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"));
    st.bind(1, table);
    while (st.step())
        out.push_back(TableDef::fromDeclared(st.value(0).toString(), st.value(1).toString()));
    return out;
}

void Database::beginTransaction()
{
    Connection& c = *connection();
    Q_ASSERT(c.transactionDepth >= 0);
    if (c.transactionDepth == 0 && !c.hasOwnTransaction()) {
        execute(QStringLiteral("BEGIN"));
        c.firstLevelIsSavepoint = false;
    } else {
        // Inside the connection's own transaction even the first level is a
        // savepoint: its rollback undoes that level and nothing before it.
        if (c.transactionDepth == 0)
            c.firstLevelOnUnwritten = sqlite3_txn_state(c.handle(), "main") != SQLITE_TXN_WRITE
                || c.unwrittenAtChanges == sqlite3_total_changes64(c.handle());
        execute(QStringLiteral("SAVEPOINT ") + savepointName(c.transactionDepth));
        if (c.transactionDepth == 0)
            c.firstLevelIsSavepoint = true;
    }
    ++c.transactionDepth;
}

namespace {

// Ends the innermost open level where a savepoint stands for it, undoing
// its work first for a rollback; false where the level is the transaction
// itself, which the caller ends.
bool endSavepointLevel(Database& db, Connection& c, bool undo)
{
    if (c.transactionDepth == 1 && !c.firstLevelIsSavepoint)
        return false;
    const QString name = savepointName(c.transactionDepth - 1);
    if (undo) {
        // The engine tells of no row a savepoint's rollback restores.
        if (c.rowLog)
            c.rowLog->RolledBack();
        db.execute(QStringLiteral("ROLLBACK TO ") + name);
    }
    db.execute(QStringLiteral("RELEASE ") + name);
    --c.transactionDepth;
    if (undo && c.transactionDepth == 0 && c.firstLevelOnUnwritten)
        c.unwrittenAtChanges = sqlite3_total_changes64(c.handle());
    return true;
}

} // namespace

void Database::commit()
{
    const Level level = innermostLevel(m_conn.get());
    if (level == Level::Lost)
        throw lostTransaction();
    if (level == Level::None || endSavepointLevel(*this, *m_conn, false))
        return;
    // A commit the engine reports failed is answered as the file holds it.
    m_conn->commitTransaction();
    m_conn->transactionDepth = 0;
}

void Database::rollback()
{
    if (innermostLevel(m_conn.get()) != Level::Open || endSavepointLevel(*this, *m_conn, true))
        return;
    Connection& c = *m_conn;
    try {
        execute(QStringLiteral("ROLLBACK"));
    } catch (...) {
        if (!engineInTransaction(c.handle()))
            c.transactionDepth = 0;
        throw;
    }
    c.transactionDepth = 0;
}

int Database::transactionDepth() const
{
    return m_conn ? m_conn->transactionDepth : 0;
}

int Database::cachedStatementCount() const
{
    return m_conn ? m_conn->cachedStatements() : 0;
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

namespace {
// Enough for the path from an index's root to its leaves and the leaf read.
constexpr int kPassingReadPages = 64;
} // namespace

PassingRead::PassingRead(Database& db)
    : m_db(db)
    , m_size(db.scalar(QStringLiteral("PRAGMA cache_size")))
{
    m_db.execute(QStringLiteral("PRAGMA cache_size = %1").arg(kPassingReadPages));
}

PassingRead::~PassingRead()
{
    try {
        m_db.execute(QStringLiteral("PRAGMA cache_size = %1").arg(m_size.toLongLong()));
    } catch (...) {
        // A pragma on an open connection does not fail; a smaller cache
        // would only cost time.
    }
}

void SetReadOnlyMark(const QString& path, bool marked)
{
    Connection::setReadOnlyMark(path, marked);
}

bool IsReadOnlyMarked(const QString& path)
{
    return Connection::isReadOnlyMarked(path);
}

WriteGrant::WriteGrant(QString path)
    : m_path(std::move(path))
{
    Connection::grantWrites(m_path, 1);
}

WriteGrant::~WriteGrant()
{
    try {
        Connection::grantWrites(m_path, -1);
    } catch (...) {
        // The engine refused to switch the open connection back; it closes
        // with its operation, and the next opening takes the mark again.
    }
}

void compact(const QString& path, const std::function<void(const QString&)>& beforeReplacing)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        throw detail::missingFile(path);
    if (IsReadOnlyMarked(path))
        throw DbError(ErrReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
    if (Database::isOpenInProcess(path))
        throw DbError(ErrLocked, QStringLiteral("Could not use the file '%1'; it is already in use.").arg(path));

    // Through a symbolic link the file at its end is compacted and replaced;
    // a rename onto the link's own name would put a separate file in the
    // link's place, and the two names would be two databases from then on.
    const QString target = fi.isSymLink() ? fi.canonicalFilePath() : fi.absoluteFilePath();
    const QByteArray targetName = QFile::encodeName(target);
    const QString work = target + QLatin1String(kCompactionWorkSuffix);
    const QByteArray workName = QFile::encodeName(work);
    auto fail = [&](const QString& what) {
        QFile::remove(work);
        throw DbError(ErrCannotCompact, what);
    };

    // The contract, as SQLite's own VACUUM keeps it for its journal: at
    // every moment the routine's name holds a whole database, the old one
    // or the compacted one, never neither and never a part.
    //  1. The copy is written beside the original under a work name and
    //     made durable (fsync), with the original's mode and owner, while
    //     the original is left untouched.
    //  2. rename(2) puts it in the original's place in one step.
    //  3. The folder is synced, so the rename itself survives a power loss;
    //     without it the folder entry can still name the old inode after a
    //     crash while the work file's name is gone.
    // A kill before 2 leaves the original and a stray work file (removed by
    // the next compaction); a kill after 2 leaves the compacted file. A
    // compaction that removed the original first would leave, for a moment,
    // a routine that exists only under the work name: the failure this
    // order avoids.
    struct stat original {};
    if (::stat(targetName.constData(), &original) != 0)
        throw DbError(ErrCannotCompact, QStringLiteral("Could not read the attributes of '%1'.").arg(path));

    QFile::remove(work);
    // A file with more names than one (hard links) is left as it is: a
    // rename would give the compacted copy to this name alone and leave the
    // other names on the old file, two databases from then on. Nor is it
    // rewritten in place: the engine's journal lies beside the name it was
    // opened under, so a rewrite cut short would leave the other names on a
    // half-written file whose journal they never see.
    if (original.st_nlink > 1)
        return;

    {
        Database source = Database::open(target);
        // The engine copies only outside a transaction; the opening's own
        // has written nothing yet.
        source.m_conn->commitOwnTransaction();
        // The copy is made empty and private before the engine writes it
        // (its journal takes its mode), and gets the original's mode once
        // it is whole.
        if (PrivateCreation::MakeEmptyFile(work) != 0)
            fail(QStringLiteral("Could not make the compacted copy of '%1'.").arg(path));
        Statement st(source.raw(), QStringLiteral("VACUUM INTO ?"));
        st.bind(1, work);
        try {
            st.step();
        } catch (...) {
            QFile::remove(work);
            throw;
        }
    }
    if (::chmod(workName.constData(), original.st_mode & 07777) != 0)
        fail(QStringLiteral("Could not give the compacted copy of '%1' its permissions.").arg(path));
    if (::chown(workName.constData(), original.st_uid, original.st_gid) != 0 && errno != EPERM)
        fail(QStringLiteral("Could not give the compacted copy of '%1' its owner.").arg(path));
    if (SyncToDisk(work) != 0)
        fail(QStringLiteral("Could not write the compacted copy of '%1' to disk.").arg(path));
    reach(CompactStep::CopyDurable);
    if (beforeReplacing) {
        try {
            beforeReplacing(work);
        } catch (...) {
            QFile::remove(work);
            throw;
        }
    }

    if (std::rename(workName.constData(), targetName.constData()) != 0)
        fail(QStringLiteral("Could not replace '%1' with its compacted copy.").arg(path));
    reach(CompactStep::Replaced);
    // The rename is done; a folder that cannot be synced (some file systems
    // refuse fsync on a directory) leaves it to the system's own flush.
    (void)SyncToDisk(QFileInfo(target).absolutePath(), true);
}

} // namespace db
