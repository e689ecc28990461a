#include "platform/db/Connection.h"

#include "platform/PrivateCreation.h"
#include "platform/db/CommitFailurePort.h"
#include "platform/db/CommitFate.h"
#include "platform/db/CommitStamp.h"
#include "platform/db/DbError.h"
#include "platform/db/RowLog.h"
#include "platform/db/ScratchFileOwner.h"
#include "platform/db/SqliteError.h"
#include "platform/db/TableDef.h"
#include "platform/db/UnicodeLike.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUrl>
#include <QRandomGenerator>
#include <cerrno>
#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

namespace db {

namespace {
// Enough for the statements of one routine's operations; the least
// recently used goes when a new one would pass the limit.
constexpr int kCacheLimit = 64;

// Open connections by file. Weak, so the last handle to go closes the file.
QHash<QString, std::weak_ptr<Connection>>& registry()
{
    static QHash<QString, std::weak_ptr<Connection>> map;
    return map;
}
// How many connections this process has opened to each file, by key.
QHash<QString, int>& openings()
{
    static QHash<QString, int> map;
    return map;
}
// The rows the connections this process has closed changed in each file,
// by key: with the open connection's own count, the file's change stamp.
QHash<QString, quint64>& closedChanges()
{
    static QHash<QString, quint64> map;
    return map;
}
// The writable connections of each file open now that no other opening
// shares (SharedPrivate), by key: their rows changed so far count in the
// file's change stamp while they stay open. Never destroyed: a private
// connection a static object holds closes after the statics made before
// it are gone.
QMultiHash<QString, Connection*>& privateWriters()
{
    static auto* map = new QMultiHash<QString, Connection*>;
    return *map;
}
// The same connections by the path as callers pass it, so a nested opening
// (one per row in a batch) finds its connection without asking the file
// system for the canonical name again.
QHash<QString, std::weak_ptr<Connection>>& aliases()
{
    static QHash<QString, std::weak_ptr<Connection>> map;
    return map;
}

// Read-only connections that a caller holds for other read-only openings of
// the same file to share, by key. Only a held one is shared: a file may be
// replaced between two readings, and a private reading sees the new one.
QHash<QString, std::weak_ptr<Connection>>& heldReaders()
{
    static QHash<QString, std::weak_ptr<Connection>> map;
    return map;
}

// The live connection already open, checked against the access asked for.
std::shared_ptr<Connection> handOut(const std::shared_ptr<Connection>& existing, Connection::Mode mode,
                                    const QString& path)
{
    // Handing out the shared connection to an exclusive opening would let
    // another process in while the caller counts on having the file to
    // itself: refused, not silently weakened.
    if (mode == Connection::Mode::Exclusive && existing->mode() == Connection::Mode::Shared)
        throw DbError(ErrLocked, QStringLiteral("Could not use the file '%1' exclusively; this program "
                                                "already has it open for shared use.").arg(path));
    return existing;
}

std::mutex& registryMutex()
{
    static std::mutex m;
    return m;
}

// Files marked read-only, by key, and the grants running on each.
QSet<QString>& readOnlyMarks()
{
    static QSet<QString> marks;
    return marks;
}
QHash<QString, int>& writeGrants()
{
    static QHash<QString, int> grants;
    return grants;
}

// Whether writes to the file are refused now; under registryMutex().
bool refusesWrites(const QString& key)
{
    return readOnlyMarks().contains(key) && writeGrants().value(key) <= 0;
}

// Puts the connection's engine in or out of query-only mode. Every write,
// whatever statement or class tries it, then fails with SQLITE_READONLY,
// which the layer answers as ErrReadOnly.
void applyQueryOnly(sqlite3* h, bool on, const QString& path)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(h, on ? "PRAGMA query_only = ON" : "PRAGMA query_only = OFF", nullptr, nullptr, &err);
    sqlite3_free(err);
    detail::check(h, rc, path);
}

// Whether the file's header says write-ahead logging. This program's files
// never use it; opening such a file, even read-only, makes the engine create
// its -wal and -shm files beside it.
bool isWalFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = f.read(20);
    return header.size() == 20 && header.startsWith(QByteArrayLiteral("SQLite format 3\0"))
        && (header.at(18) == 2 || header.at(19) == 2);
}

// A read-only connection cannot roll back the journal a writer left when it
// was killed. Answers true when that is why the read failed.
bool needsRecovery(sqlite3* h)
{
    // The two codes are extended ones; without this the read answers the
    // bare SQLITE_READONLY and the journal is never rolled back.
    sqlite3_extended_result_codes(h, 1);
    const int rc = sqlite3_exec(h, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    return rc == SQLITE_READONLY_ROLLBACK || rc == SQLITE_READONLY_RECOVERY;
}

// Nothing a file holds runs on a connection to it unless it is harmless: no
// view is read, no function that the file's definitions name runs unless
// the engine marks it harmless, and no statement changes the file other
// than through its rows (the engine's defensive setting). A file holding a
// trigger or a view is refused where it is opened as a routine, an import
// file or an exchange file (KnownTables).
//
// No trigger runs either, whatever a check misses: this program makes none.
// Only the tests that stage a failing store by a trigger let triggers run,
// for as long as they hold the switch below; nothing read from a file, the
// environment or a setting reaches it.
std::atomic<int>& triggersLetRun()
{
    static std::atomic<int> holders{0};
    return holders;
}

// Every handle a Connection holds, so that the switch reaches the ones
// already open. Never destroyed: a connection held by another static may
// close after this file's statics are gone.
std::mutex& liveHandlesMutex()
{
    static auto* m = new std::mutex;
    return *m;
}

std::set<sqlite3*>& liveHandles()
{
    static auto* handles = new std::set<sqlite3*>;
    return *handles;
}

void setTriggers(sqlite3* h, bool on)
{
    sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, on ? 1 : 0, nullptr);
}

void trustNothingOfTheFile(sqlite3* h)
{
    sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    setTriggers(h, triggersLetRun().load() > 0);
}

void configure(sqlite3* h, const QString& path, Connection::Mode mode, bool create, bool workFile)
{
    sqlite3_extended_result_codes(h, 1);
    InstallUnicodeLike(h);
    // Another process gets the locked error at once rather than waiting. A
    // shared file waits a moment for another reader's statement to end, no
    // longer than the user will not notice; a read that still cannot get
    // through fails and the caller's failure path takes over.
    const bool shared = mode == Connection::Mode::Shared || mode == Connection::Mode::SharedPrivate;
    sqlite3_busy_timeout(h, shared ? 250 : 0);
    auto run = [&](const char* sql) {
        char* err = nullptr;
        const int rc = sqlite3_exec(h, sql, nullptr, nullptr, &err);
        sqlite3_free(err);
        detail::check(h, rc, path);
    };
    if (mode == Connection::Mode::ReadOnly) {
        // Reads the header, so a file that is no database fails here. No
        // pragma before: setting the journal mode of a WAL file rewrites its
        // header.
        run("SELECT COUNT(*) FROM sqlite_master");
        return;
    }
    // Rollback journal: a closed database is one file that can be copied.
    // In exclusive locking mode the lock taken by the first write is held
    // until the connection closes, which keeps other processes out.
    // A work file keeps its journal in memory and waits for no disk write;
    // its creator syncs it once when it is whole.
    run(workFile ? "PRAGMA journal_mode = MEMORY" : "PRAGMA journal_mode = DELETE");
    if (workFile)
        run("PRAGMA synchronous = OFF");
    run("PRAGMA foreign_keys = OFF");
    if (shared) {
        run("SELECT COUNT(*) FROM sqlite_master");
        return;
    }
    run("PRAGMA locking_mode = EXCLUSIVE");
    // A new file is locked by the header write that follows, without an
    // empty transaction of its own.
    if (create)
        return;
    run("BEGIN EXCLUSIVE");
    run("COMMIT");
}
// The engine's hooks of a writable connection that count the file's own
// commits, which a change stamp tells apart from another program's writes:
// only a commit of a transaction that wrote a row counts, as only such a
// commit moves the file. A write transaction that wrote nothing (an update
// that met no row, the hold taken again after a failed commit) commits
// without touching the file. Writes that no row hook sees (a table emptied
// at once, a table made) go uncounted, which reads as another program's
// and costs a reader one whole read. A row of a temporary table is none
// of the file's: a commit that wrote only such rows leaves the file as it
// was.
void rowWritten(void* arg, int, const char* database, const char*, sqlite3_int64)
{
    if (std::strcmp(database, "main") == 0)
        static_cast<Connection*>(arg)->wroteUncommitted = true;
}

int countCommit(void* arg)
{
    auto* conn = static_cast<Connection*>(arg);
    conn->commitCounted = std::exchange(conn->wroteUncommitted, false);
    if (conn->commitCounted)
        conn->rowLog->commits.fetch_add(1, std::memory_order_relaxed);
    return 0;
}

void transactionRolledBack(void* arg)
{
    auto* conn = static_cast<Connection*>(arg);
    conn->wroteUncommitted = false;
    conn->rolledBack();
    if (conn->rowLogHooked)
        conn->rowLog->RolledBack();
}

// The last handle went without a caller to throw to: the failure is shown,
// never passed over as if the rows were kept; a scratch file's goes to its
// owner alone, whose rows it was.
void reportLostCommit(const QString& path, const DbError& e)
{
    if (ScratchFileOwner::TakeLostCommit(path, e))
        return;
    if (CommitFailurePort* port = CommitFailurePort::installed())
        port->Report(e);
    else
        qCritical("%s", qPrintable(e.description()));
}
} // namespace

Connection::Connection(sqlite3* handle, QString key, QString path, Mode mode)
    : m_handle(handle)
    , m_key(std::move(key))
    , m_path(std::move(path))
    , m_mode(mode)
{
    std::lock_guard lock(liveHandlesMutex());
    liveHandles().insert(m_handle);
}

Connection::~Connection()
{
    // The outermost opening is over: what it wrote is kept, also after a
    // failure that its procedure reported and left behind.
    if (m_mode == Mode::Exclusive) {
        try {
            commitOwnTransaction();
        } catch (const DbError& e) {
            reportLostCommit(m_path, e);
        }
    }
    if (rowLog)
        rowLog->Detach(m_handle, rowLogHooked);
    if (const sqlite3_int64 changed = sqlite3_total_changes64(m_handle); changed > 0 || m_mode == Mode::SharedPrivate) {
        // Counted as closed in the same step as it stops counting as open.
        std::lock_guard lock(registryMutex());
        if (changed > 0)
            closedChanges()[m_key] += quint64(changed);
        privateWriters().remove(m_key, this);
    }
    if (m_mode == Mode::Exclusive || m_mode == Mode::Shared) {
        std::lock_guard lock(registryMutex());
        auto it = registry().find(m_key);
        if (it != registry().end() && it->expired())
            registry().erase(it);
        aliases().removeIf([](const auto& entry) { return entry.value().expired(); });
    } else if (m_mode == Mode::ReadOnly) {
        std::lock_guard lock(registryMutex());
        auto it = heldReaders().find(m_key);
        if (it != heldReaders().end() && it->expired())
            heldReaders().erase(it);
    }
    {
        std::lock_guard lock(liveHandlesMutex());
        liveHandles().erase(m_handle);
    }
    for (const auto& c : std::as_const(m_cache))
        sqlite3_finalize(c.stmt);
    sqlite3_close_v2(m_handle);
}

void Connection::beginOwnTransaction()
{
    char* err = nullptr;
    const int rc = sqlite3_exec(m_handle, "BEGIN", nullptr, nullptr, &err);
    sqlite3_free(err);
    detail::check(m_handle, rc, m_path);
    m_ownTransaction = true;
}

bool Connection::hasOwnTransaction() const
{
    return m_ownTransaction && sqlite3_get_autocommit(m_handle) == 0;
}

void Connection::commitOwnTransaction()
{
    if (!hasOwnTransaction())
        return;
    m_ownTransaction = false;
    // A statement still stepping would hold the commit off; none can be,
    // since every Query and Recordset holds the connection alive, but the
    // cached ones are reset for certain.
    for (const auto& c : std::as_const(m_cache)) {
        if (!c.inUse)
            sqlite3_reset(c.stmt);
    }
    commitTransaction();
}

namespace {

// A value no other commit of any file has had: 64 bits from the system's
// source of random numbers, as hexadecimal digits.
QString newCommitMark()
{
    return QString::number(QRandomGenerator::system()->generate64(), 16)
        .rightJustified(kCommitMarkDigits, QLatin1Char('0'));
}

} // namespace

std::optional<UnsureCommit> Connection::stampCommit()
{
    const std::optional<qint64> unwritten = std::exchange(unwrittenAtChanges, std::nullopt);
    if (workFile || m_mode == Mode::ReadOnly || sqlite3_txn_state(m_handle, "main") != SQLITE_TXN_WRITE)
        return std::nullopt;
    // Everything it wrote was rolled back (an action that failed).
    if (unwritten == sqlite3_total_changes64(m_handle))
        return std::nullopt;
    // The texts every commit runs, made once.
    static const QString table = quoteIdentifier(QString::fromLatin1(kCommitStampTable));
    static const QString marksField = QString::fromLatin1(kCommitMarksField);
    static const QString findShape =
        QStringLiteral("SELECT COUNT(*), COALESCE(SUM(name = '%1' COLLATE NOCASE), 0) FROM pragma_table_info('%2')")
            .arg(marksField, QString::fromLatin1(kCommitStampTable));
    static const QString addMarks = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                        .arg(table, TableDef::columnSql(CommitStampTable().fields().back()));
    // The new mark before the newest of those kept.
    static const QString countOn =
        QStringLiteral("UPDATE %1 SET Commits = Commits + 1, %2 = substr(?1 || coalesce(' ' || %2, ''), 1, %3)")
            .arg(table, marksField)
            .arg(kCommitMarksKept * (kCommitMarkDigits + 1) - 1);
    static const QString countFirst = QStringLiteral("INSERT INTO %1 (Commits, %2) VALUES (1, ?1)").arg(table, marksField);
    static const QString readMarks = QStringLiteral("SELECT Commits, %2 FROM %1").arg(table, marksField);
    // The count and the mark before the new one.
    static const QString readStamped = QStringLiteral("SELECT Commits, substr(%2, %3, %4) FROM %1")
                                           .arg(table, marksField)
                                           .arg(kCommitMarkDigits + 2)
                                           .arg(kCommitMarkDigits);
    struct Row {
        qint64 first = 0;
        QString second;
    };
    auto run = [&](const QString& sql, const QString& bound = QString()) {
        sqlite3_stmt* st = take(sql);
        if (!bound.isNull()) {
            const QByteArray utf8 = bound.toUtf8();
            sqlite3_bind_text(st, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        const int rc = sqlite3_step(st);
        Row row;
        if (rc == SQLITE_ROW) {
            row.first = sqlite3_column_int64(st, 0);
            if (sqlite3_column_count(st) > 1)
                row.second = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                               sqlite3_column_bytes(st, 1));
        }
        // A rule of the file's own that the stamp's write broke is told as
        // any refused store is, which needs the statement still unreset.
        std::optional<DbError> refused;
        if ((rc & 0xff) == SQLITE_ERROR)
            refused = detail::statementFailure(m_handle, st, rc);
        giveBack(sql, st);
        if (refused)
            throw *refused;
        detail::check(m_handle, rc, m_path);
        return row;
    };
    // The table's columns: none where the file has no stamp yet, one where
    // it was stamped before commits carried marks.
    const Row shape = run(findShape);
    if (shape.first == 0)
        run(CommitStampTable().createSql());
    else if (shape.second.toInt() == 0)
        run(addMarks);
    // A commit of this file in doubt is found out before this one moves the
    // stamp: its mark may be among the oldest kept.
    if (detail::HasUnsettledCommit(m_key)) {
        const Row now = run(readMarks);
        detail::SettleUnsureCommits(m_key, now.first, now.second);
    }
    UnsureCommit stamped;
    stamped.key = m_key;
    stamped.mark = newCommitMark();
    run(countOn, stamped.mark);
    if (sqlite3_changes64(m_handle) == 0)
        run(countFirst, stamped.mark);
    const Row now = run(readStamped);
    stamped.commits = now.first;
    stamped.markBefore = now.second;
    return stamped;
}

void Connection::letGo()
{
    // The engine ends its hold at the next access once the locking is
    // normal, also when that access fails.
    sqlite3_exec(m_handle, "PRAGMA locking_mode = NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(m_handle, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
}

void Connection::holdAgain()
{
    if (m_mode != Mode::Exclusive)
        return;
    // As the opening took it; a hold another process took meanwhile fails
    // the next write with the locked error.
    sqlite3_exec(m_handle, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    if (sqlite3_exec(m_handle, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK)
        sqlite3_exec(m_handle, "COMMIT", nullptr, nullptr, nullptr);
}

namespace {

using Fate = CommitFate;

struct StampRead {
    std::optional<qint64> commits;  // 0 for a file never stamped
    QString marks;                  // empty for a file whose commits carry none
    bool journalToRollBack = false;
};

// The stamp as the connection reads it now, in either shape: a file stamped
// before commits carried marks has no column for them.
StampRead stampOn(sqlite3* h)
{
    StampRead read;
    sqlite3_stmt* st = nullptr;
    static const QByteArray sql =
        QStringLiteral("SELECT * FROM %1").arg(quoteIdentifier(QLatin1String(kCommitStampTable))).toUtf8();
    int rc = sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            read.commits = 0;
        for (int c = 0; rc == SQLITE_ROW && c < sqlite3_column_count(st); ++c) {
            const char* name = sqlite3_column_name(st, c);
            if (qstricmp(name, "Commits") == 0)
                read.commits = sqlite3_column_int64(st, c);
            else if (qstricmp(name, kCommitMarksField) == 0)
                read.marks = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                               sqlite3_column_bytes(st, c));
        }
    } else if (rc == SQLITE_ERROR && QByteArray(sqlite3_errmsg(h)).startsWith("no such table")) {
        read.commits = 0;
    }
    read.journalToRollBack = rc == SQLITE_READONLY_ROLLBACK;
    sqlite3_finalize(st);
    return read;
}

// The stamp as an opening of its own reads it. A writable one first rolls
// back a journal a failed transaction left, as every opening would; a
// read-only one cannot, and says so.
StampRead readStamp(const QString& path, bool readOnly)
{
    StampRead read;
    sqlite3* h = nullptr;
    int flags = SQLITE_OPEN_NOMUTEX;
    QByteArray name = path.toUtf8();
    if (readOnly) {
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = QUrl::fromLocalFile(path).toEncoded() + "?mode=ro";
    } else {
        flags |= SQLITE_OPEN_READWRITE;
    }
    if (sqlite3_open_v2(name.constData(), &h, flags, nullptr) == SQLITE_OK) {
        trustNothingOfTheFile(h);
        sqlite3_extended_result_codes(h, 1);
        read = stampOn(h);
    }
    sqlite3_close_v2(h);
    return read;
}

// Whether the file holds the commit, as the next opening of the file finds
// it; `fileRead`, when given, tells whether its stamp could be read.
Fate fateOf(const QString& path, const UnsureCommit& commit, bool* fileRead = nullptr)
{
    StampRead read = readStamp(path, false);
    if (!read.commits) {
        // The rollback (or the read) needs what the disk refuses. A journal
        // still to roll back is the transaction's own: every opening undoes
        // it before it reads.
        read = readStamp(path, true);
        if (read.journalToRollBack)
            return Fate::NotStored;
    }
    if (fileRead)
        *fileRead = read.commits.has_value();
    if (!read.commits)
        return Fate::Unknown;
    return detail::FateByMarks(commit, *read.commits, read.marks);
}

// The engine's failure as the error this layer throws, for a caller that
// has to clean up before it throws it.
DbError caught(sqlite3* h, int rc, const QString& path)
{
    try {
        detail::throwSqlite(h, rc, path);
    } catch (const DbError& e) {
        return e;
    }
}

} // namespace

void Connection::commitTransaction()
{
    std::optional<UnsureCommit> commit;
    int rc = SQLITE_OK;
    try {
        commit = stampCommit();
    } catch (...) {
        if (sqlite3_get_autocommit(m_handle) == 0)
            sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
        transactionDepth = 0;
        throw;
    }
    rc = sqlite3_exec(m_handle, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return;
    const DbError failure = caught(m_handle, rc, m_path);
    // A COMMIT that failed may leave the engine inside the transaction.
    if (sqlite3_get_autocommit(m_handle) == 0)
        sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
    transactionDepth = 0;
    if (!commit)
        throw failure;
    letGo();
    const Fate fate = fateOf(m_path, *commit);
    // A commit the file may not hold is not counted as one of its own: a
    // change stamp then reads the file again rather than take another
    // program's write for this one.
    if (fate != Fate::Stored && std::exchange(commitCounted, false))
        rowLog->commits.fetch_sub(1, std::memory_order_relaxed);
    holdAgain();
    switch (fate) {
    case Fate::Stored:
        return;
    case Fate::NotStored:
        throw failure;
    case Fate::Unknown:
        break;
    }
    detail::NoteUnsureCommit(*commit);
    throw DbError(ErrCommitUnknown,
                  QStringLiteral("The changes to '%1' may or may not have been stored: the file could not be "
                                 "written to the end (%2), nor read back to tell.")
                      .arg(m_path, failure.description()));
}

CommitFate Connection::readFate(const UnsureCommit& commit, bool* fileRead)
{
    if (fileRead)
        *fileRead = false;
    std::shared_ptr<Connection> open;
    {
        std::lock_guard lock(registryMutex());
        open = registry().value(commit.key).lock();
    }
    if (open) {
        // This process holds the file: its connection reads what the file
        // holds now, and no commit of it has moved the stamp unread.
        if (const StampRead read = stampOn(open->handle()); read.commits) {
            if (fileRead)
                *fileRead = true;
            detail::SettleUnsureCommits(commit.key, *read.commits, read.marks);
            return detail::FateByMarks(commit, *read.commits, read.marks);
        }
        return Fate::Unknown;
    }
    return fateOf(commit.key, commit, fileRead);
}

sqlite3_stmt* Connection::take(const QString& sql)
{
    // A statement in use stays in the cache, marked: handing it out and
    // taking it back each look the text up once, and no entry is made anew
    // for every run of the same text.
    if (auto it = m_cache.find(sql); it != m_cache.end() && !it->inUse) {
        it->inUse = true;
        return it->stmt;
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(m_handle, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                                      nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        detail::throwSqlite(m_handle, rc);
    }
    return stmt;
}

void Connection::giveBack(const QString& sql, sqlite3_stmt* stmt)
{
    // A reset statement holds no lock and no read transaction.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (auto it = m_cache.find(sql); it != m_cache.end()) {
        if (it->stmt == stmt) {
            it->inUse = false;
            it->lastUse = ++m_uses;
        } else {
            // A nested caller's own statement; the cache keeps the one it has.
            sqlite3_finalize(stmt);
        }
        return;
    }
    if (m_cache.size() >= kCacheLimit) {
        auto oldest = m_cache.end();
        for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
            if (!it->inUse && (oldest == m_cache.end() || it->lastUse < oldest->lastUse))
                oldest = it;
        }
        if (oldest == m_cache.end()) {
            sqlite3_finalize(stmt);
            return;
        }
        sqlite3_finalize(oldest->stmt);
        m_cache.erase(oldest);
    }
    m_cache.insert(sql, Cached{stmt, ++m_uses, false});
}

namespace detail {

QString KeyFor(const QString& path)
{
    return Connection::keyFor(path);
}

CommitFate ReadFate(const UnsureCommit& commit, bool* fileRead)
{
    return Connection::readFate(commit, fileRead);
}

} // namespace detail

QString Connection::keyFor(const QString& path)
{
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

namespace {

// Brings the open connection of the key in line with its mark; under
// registryMutex().
void applyMarkToOpenConnection(const QString& key)
{
    auto it = registry().constFind(key);
    if (it == registry().constEnd())
        return;
    if (const auto conn = it->lock())
        applyQueryOnly(conn->handle(), refusesWrites(key), conn->path());
}

} // namespace

void Connection::setReadOnlyMark(const QString& path, bool marked)
{
    const QString key = keyFor(path);
    std::lock_guard lock(registryMutex());
    if (marked)
        readOnlyMarks().insert(key);
    else
        readOnlyMarks().remove(key);
    applyMarkToOpenConnection(key);
}

bool Connection::isReadOnlyMarked(const QString& path)
{
    const QString key = keyFor(path);
    std::lock_guard lock(registryMutex());
    return readOnlyMarks().contains(key);
}

void Connection::grantWrites(const QString& path, int delta)
{
    const QString key = keyFor(path);
    std::lock_guard lock(registryMutex());
    int& grants = writeGrants()[key];
    grants += delta;
    Q_ASSERT(grants >= 0);
    if (grants <= 0)
        writeGrants().remove(key);
    applyMarkToOpenConnection(key);
}

int Connection::openingsOf(const QString& path)
{
    const QString key = keyFor(path);
    std::lock_guard lock(registryMutex());
    return openings().value(key);
}

bool Connection::isOpen(const QString& path)
{
    std::lock_guard lock(registryMutex());
    auto it = registry().constFind(keyFor(path));
    return it != registry().constEnd() && !it->expired();
}

std::shared_ptr<Connection> Connection::acquire(const QString& path, bool create, Mode mode, bool workFile)
{
    if (!create && mode != Mode::SharedPrivate) {
        std::lock_guard lock(registryMutex());
        if (auto it = aliases().find(path); it != aliases().end()) {
            if (auto existing = it->lock())
                return handOut(existing, mode, path);
            aliases().erase(it);
        }
    }
    const QFileInfo fi(path);
    // A new file is made private and empty before the engine writes it, and
    // its journal takes its mode. Where it cannot be made, the engine's own
    // opening (which then creates nothing) tells why.
    bool madeEmpty = false;
    if (create) {
        const int made = PrivateCreation::MakeEmptyFile(fi.absoluteFilePath());
        if (made == EEXIST || (made != 0 && fi.exists()))
            throw DbError(ErrDatabaseExists, QStringLiteral("Database '%1' already exists.").arg(path));
        madeEmpty = made == 0;
    } else {
        if (!fi.exists())
            throw detail::missingFile(path);
        // Only a regular file can be a database. Anything else is refused
        // before it is opened at all: opening a named pipe waits for a
        // writer, and a device could be anything.
        if (!fi.isFile())
            throw detail::cannotOpen(path);
    }

    const QString key = keyFor(path);
    if (mode != Mode::SharedPrivate) {
        std::lock_guard lock(registryMutex());
        if (auto it = registry().find(key); it != registry().end()) {
            if (auto existing = it->lock()) {
                handOut(existing, mode, path);
                aliases().insert(path, existing);
                return existing;
            }
        }
        if (mode == Mode::ReadOnly) {
            if (auto it = heldReaders().find(key); it != heldReaders().end()) {
                if (auto held = it->lock())
                    return held;
            }
        }
    }

    if (mode == Mode::ReadOnly && isWalFile(fi.absoluteFilePath()))
        throw DbError(ErrNotADatabase, QStringLiteral("Cannot open the database. It may not be a database this "
                                                      "program recognizes, or the file may be corrupt."));

    sqlite3* h = nullptr;
    int flags = SQLITE_OPEN_NOMUTEX;
    QByteArray name = fi.absoluteFilePath().toUtf8();
    if (mode == Mode::ReadOnly) {
        // mode=ro: the engine neither creates nor changes a byte of the file.
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = QUrl::fromLocalFile(fi.absoluteFilePath()).toEncoded() + "?mode=ro";
    } else {
        flags |= SQLITE_OPEN_READWRITE;
    }
    const int rc = sqlite3_open_v2(name.constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        const DbError err = caught(h, rc, path);
        sqlite3_close_v2(h);
        if (madeEmpty)
            QFile::remove(fi.absoluteFilePath());
        throw err;
    }
    trustNothingOfTheFile(h);
    const Mode effective = create ? Mode::Exclusive : mode;
    if (effective == Mode::ReadOnly && needsRecovery(h)) {
        // A writer of this file was killed mid-transaction: the engine's own
        // recovery (rolling its journal back) needs a writable opening, as
        // any opening of the file would do it.
        sqlite3_close_v2(h);
        return acquire(path, false, Mode::Exclusive);
    }
    try {
        configure(h, path, effective, create, create && workFile);
        if (create) {
            // Writes the header, so the new file is a database at once.
            char* err = nullptr;
            const int rc2 = sqlite3_exec(h, "PRAGMA application_id = 1448367154", nullptr, nullptr, &err);
            sqlite3_free(err);
            detail::check(h, rc2, path);
        }
    } catch (...) {
        sqlite3_close_v2(h);
        throw;
    }

    if (effective != Mode::ReadOnly && !create) {
        bool refuse = false;
        {
            std::lock_guard lock(registryMutex());
            refuse = refusesWrites(keyFor(path));
        }
        // Set after the configuration, whose exclusive lock it does not
        // hinder, and before the connection's own transaction.
        if (refuse) {
            try {
                applyQueryOnly(h, true, path);
            } catch (...) {
                sqlite3_close_v2(h);
                throw;
            }
        }
    }
    if (effective != Mode::ReadOnly && !create && detail::HasUnsettledCommit(keyFor(path))) {
        // The opening has rolled back a journal a failed commit left: the
        // stamp tells that commit's fate before anything moves it. A file
        // that cannot be read yet leaves it in doubt.
        if (const StampRead read = stampOn(h); read.commits)
            detail::SettleUnsureCommits(keyFor(path), *read.commits, read.marks);
    }
    auto conn = std::make_shared<Connection>(h, keyFor(path), fi.absoluteFilePath(), effective);
    conn->workFile = create && workFile;
    if (effective != Mode::ReadOnly) {
        conn->rowLog = RowLog::Of(conn->key());
        conn->rowLogHooked = conn->rowLog->Attach(h);
        sqlite3_update_hook(h, &rowWritten, conn.get());
        sqlite3_commit_hook(h, &countCommit, conn.get());
        sqlite3_rollback_hook(h, &transactionRolledBack, conn.get());
    }
    if (effective == Mode::Exclusive && !create) {
        // One transaction for the whole of the outermost opening, committed
        // when its last handle goes: a routine's operations write row by row
        // (the engine one row per occurrence), and a commit of its own for
        // each row would cost a journal and two syncs of the disk apiece.
        // Nothing else can read the file meanwhile, as it is held
        // exclusively. A reader of a shared file is not kept waiting, and a
        // new file is built under its creator's own transactions.
        conn->beginOwnTransaction();
    }
    std::lock_guard lock(registryMutex());
    ++openings()[conn->key()];
    if (effective == Mode::Exclusive || effective == Mode::Shared) {
        registry().insert(conn->key(), conn);
        aliases().insert(path, conn);
    } else if (effective == Mode::SharedPrivate) {
        privateWriters().insert(conn->key(), conn.get());
    }
    return conn;
}

std::shared_ptr<Connection> Connection::holdReader(const QString& path)
{
    std::shared_ptr<Connection> conn = acquire(path, false, Mode::ReadOnly);
    // A writer's connection (this process's own, or the one that rolled a
    // killed writer's journal back) is shared through the registry already.
    if (conn->mode() == Mode::ReadOnly) {
        std::lock_guard lock(registryMutex());
        heldReaders().insert(conn->key(), conn);
    }
    return conn;
}

std::shared_ptr<Connection> Connection::acquireInMemory(const QString& name)
{
    sqlite3* h = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        const DbError err = caught(h, rc, name);
        sqlite3_close_v2(h);
        throw err;
    }
    trustNothingOfTheFile(h);
    sqlite3_extended_result_codes(h, 1);
    InstallUnicodeLike(h);
    // Held by this process alone, and gone with its last handle: no lock,
    // no transaction of the opening's own, no stamp, no log of its rows.
    auto conn = std::make_shared<Connection>(h, keyFor(name), name, Mode::Exclusive);
    std::lock_guard lock(registryMutex());
    // The connection owns the handle now and closes it as the refusal
    // unwinds.
    if (auto it = aliases().find(name); it != aliases().end() && !it->expired())
        throw DbError(ErrDatabaseExists, QStringLiteral("Database '%1' already exists.").arg(name));
    ++openings()[conn->key()];
    registry().insert(conn->key(), conn);
    aliases().insert(name, conn);
    return conn;
}

quint64 Connection::changesTo(const QString& key)
{
    std::lock_guard lock(registryMutex());
    quint64 changes = closedChanges().value(key);
    // The shared connection's changes so far, and those of every private
    // one still open.
    if (auto it = registry().constFind(key); it != registry().constEnd()) {
        if (const auto open = it->lock())
            changes += quint64(sqlite3_total_changes64(open->handle()));
    }
    for (auto it = privateWriters().constFind(key); it != privateWriters().constEnd() && it.key() == key; ++it)
        changes += quint64(sqlite3_total_changes64(it.value()->handle()));
    return changes;
}

// Declared for the tests alone (testsupport/TriggersRun.h); no code of the
// program calls it.
void LetTriggersRunForTests(bool on);
void LetTriggersRunForTests(bool on)
{
    const int holders = on ? ++triggersLetRun() : --triggersLetRun();
    std::lock_guard lock(liveHandlesMutex());
    for (sqlite3* h : liveHandles())
        setTriggers(h, holders > 0);
}

} // namespace db
