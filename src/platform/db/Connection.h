#pragma once
// Internal to the database layer: one SQLite connection per file and
// process, shared by every handle on that file, with the statements it has
// prepared kept for reuse.

#include "platform/db/CommitFate.h"
#include "platform/db/DbError.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace db {

struct RowLog;

class Connection {
public:
    enum class Mode { Exclusive, Shared, ReadOnly, SharedPrivate };

    Connection(sqlite3* handle, QString key, QString path, Mode mode);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return m_handle; }
    const QString& path() const { return m_path; }
    const QString& key() const { return m_key; }
    Mode mode() const { return m_mode; }

    // Levels of the nested transaction: 0 outside, 1 inside BEGIN, one more
    // for every savepoint. Changed only after the statement succeeded.
    int transactionDepth = 0;
    // Whether level 1 is a savepoint inside the connection's own
    // transaction rather than a BEGIN of its own.
    bool firstLevelIsSavepoint = false;
    // Whether that savepoint began before the transaction wrote anything;
    // and, once it was rolled back, the count of changed rows then: while
    // the count stays, the transaction holds no change to stamp.
    bool firstLevelOnUnwritten = false;
    std::optional<qint64> unwrittenAtChanges;

    // The log of its file's changed rows (RowChanges) for a writable
    // connection, null for a read-only one; and whether the engine's hooks
    // fill it from this connection.
    std::shared_ptr<RowLog> rowLog;
    bool rowLogHooked = false;
    // Whether the engine's open transaction wrote a row (its commit moves
    // the file), and whether the last commit begun was counted as one of
    // the file's own.
    bool wroteUncommitted = false;
    bool commitCounted = false;

    // A new work file, written without a journal on disk or syncs: its
    // commits carry no stamp.
    bool workFile = false;

    // Commits the engine's open transaction, the opening's own or one a
    // caller began, and answers only what is true. A transaction that
    // wrote carries a stamp of its commit into the file (one more in the
    // one row of kCommitStampTable, which it makes where missing, and a
    // mark of the commit's own). The
    // engine can report a commit failed that it kept all the same (a sync
    // after its commit point failed), so on a failure the connection lets
    // go of the file and an opening of its own reads the mark back, after
    // rolling back a journal the failure left, as any opening would. The
    // commit then returns when the file holds the transaction, throws the
    // engine's failure when it holds nothing of it, and throws
    // ErrCommitUnknown when the file could not be read to tell. A failure
    // before the commit rolls the transaction back and is thrown.
    void commitTransaction();

    // What the file holds now of a commit in doubt (see CommitFate.h), read
    // through this process's connection to it where it has one, through an
    // opening of its own otherwise; settled where the read tells.
    static CommitFate readFate(const UnsureCommit& commit, bool* fileRead = nullptr);

    // The transaction an exclusive opening keeps for its whole life: begun
    // with the connection, still open in the engine.
    void beginOwnTransaction();
    // Whether the engine rolled that transaction back (a full disk or an
    // I/O failure ends all of it, and so does a ROLLBACK a caller runs).
    // From then on, as long as the connection lives, the file takes no more
    // writes through it: each would commit on its own, keeping a part of
    // the operation that the rollback undid.
    bool ownTransactionLost = false;
    // The failure of the statement with which the engine ended it, thrown
    // again for each write refused after it: a caller that let the first
    // throw pass still hears why (a full disk) rather than of a rollback.
    std::optional<DbError> lossCause;
    void rolledBack()
    {
        if (m_ownTransaction)
            ownTransactionLost = true;
    }
    bool hasOwnTransaction() const;
    // Commits it, if the engine still has it, as commitTransaction does.
    // Statements from then on commit one by one.
    void commitOwnTransaction();

    // The statement cache. take() hands out a prepared statement for the
    // text, reset and unbound; giveBack() keeps it for the next caller. A
    // statement in use is marked so, and a nested caller running the same
    // text gets one of its own.
    sqlite3_stmt* take(const QString& sql);
    void giveBack(const QString& sql, sqlite3_stmt* stmt);
    int cachedStatements() const { return int(m_cache.size()); }
    // The text of the one-row INSERT into the table's columns, as kept for
    // the connection: empty the first time, for the caller to fill in. So
    // adding many rows builds the text once, and every row finds its
    // prepared statement by it.
    QString& insertSql(const QString& table, const QStringList& columns) { return m_insertSql[table][columns]; }

    // The connection for a file, opened (and locked) when this process has
    // none yet. A read-only connection writes nothing to the file, not even
    // a pragma; when the process already has the file open it is that
    // connection, otherwise a private one.
    // A new work file (create and workFile) is written without a journal on
    // disk and without syncs.
    static std::shared_ptr<Connection> acquire(const QString& path, bool create, Mode mode = Mode::Exclusive,
                                               bool workFile = false);
    // A read-only connection that every read-only opening of the file
    // shares for as long as it lives; so a series of checks reads the file
    // through one opening.
    static std::shared_ptr<Connection> holdReader(const QString& path);
    // A new database in memory, which openings of `name` share for as long
    // as a handle of it lives; gone with the last one.
    static std::shared_ptr<Connection> acquireInMemory(const QString& name);
    static bool isOpen(const QString& path);
    static int openingsOf(const QString& path);
    static QString keyFor(const QString& path);
    // The rows this process's connections to the file of the key have
    // changed: those closed and those open, undone ones too.
    static quint64 changesTo(const QString& key);

    // The read-only marks by file (see db::SetReadOnlyMark). A writable
    // connection to a marked file without a grant runs with query_only on,
    // so the engine refuses every write on it; a change of the mark or of a
    // grant reaches a connection that is open at once.
    static void setReadOnlyMark(const QString& path, bool marked);
    static bool isReadOnlyMarked(const QString& path);
    static void grantWrites(const QString& path, int delta);

private:
    // Writes the commit's stamp and mark; answers the commit as the file
    // holds it once it keeps the transaction (its count, its mark and the
    // mark before it), or nothing when the transaction stamps nothing.
    std::optional<UnsureCommit> stampCommit();
    // Ends the exclusive hold the engine keeps across transactions, and
    // takes it again.
    void letGo();
    void holdAgain();

    struct Cached {
        sqlite3_stmt* stmt = nullptr;
        quint64 lastUse = 0;
        bool inUse = false;
    };
    sqlite3* m_handle;
    QString m_key;
    QString m_path;
    Mode m_mode;
    bool m_ownTransaction = false;
    QHash<QString, Cached> m_cache;
    QHash<QString, QHash<QStringList, QString>> m_insertSql;
    quint64 m_uses = 0;
};

} // namespace db
