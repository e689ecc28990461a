#pragma once
// A handle on one database file. Opening a file this process already has
// open shares its connection; the last handle to go closes it. The first
// opening locks the file exclusively, so other processes are kept out while
// any handle is open.

#include "platform/db/CommitStamp.h"
#include "platform/db/DbError.h"
#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

struct sqlite3;

namespace db {

class Connection;
class Query;
class Recordset;

// How a file is opened. Exclusive keeps every other process out while any
// handle is open; Shared lets other processes read and write it too, taking
// the lock only for each statement, for data many processes read at once.
// ReadOnly reads the file without writing a byte of it, not even a pragma:
// for tests of what a file is, which must leave a refused file as it was.
// SharedPrivate is Shared on a connection of its own, never handed to
// another opening of the file: for a connection held open for long (the
// text lookups), which must not change what other openings get.
enum class Access { Exclusive, Shared, ReadOnly, SharedPrivate };

class Database {
public:
    Database() = default;
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file, writable, exclusive unless asked otherwise.
    // A file this process already has open shares its connection; asking
    // Exclusive for a file the process holds Shared is refused (locked),
    // because another process could then open it.
    static Database open(const QString& path, Access access = Access::Exclusive);
    // Opens an existing file read-only, and every read-only opening of it
    // shares this connection while a handle of it lives: a series of checks
    // that each open the file read the file once.
    static Database holdForReading(const QString& path);
    // Creates a new, empty database file; fails if the file exists. A work
    // file, which its creator builds whole, syncs once and renames into
    // place, is written without a journal on disk and without syncs.
    enum class NewFile { Durable, WorkFile };
    static Database create(const QString& path, NewFile kind = NewFile::Durable);
    // A new, empty database in memory, for rows the program can make again
    // (a list's sort) where no file can take them. An opening of `name`
    // shares it while a handle of it lives, and it is gone with the last
    // handle; its rows are committed statement by statement. Fails when a
    // database of that name is open.
    static Database createInMemory(const QString& name);
    // Whether this process has the file open.
    static bool isOpenInProcess(const QString& path);
    // How many times this process has opened the file since it started; a
    // nested opening that shares the connection does not count. Shows that
    // a batch holds one opening across its rows.
    static int openingsOf(const QString& path);

    bool isOpen() const { return m_conn != nullptr; }
    // Lets go of the file; the last handle commits what the opening wrote
    // and throws when the file does not hold it, or may not (see
    // Transaction's commit below).
    void close();
    QString path() const;

    // Runs one statement; every outside value goes in as a bound parameter.
    // Returns the number of rows that statement changed: 0 for one that
    // changes no rows (CREATE TABLE, a SELECT, an UPDATE matching nothing).
    int execute(const QString& sql, const QVariantList& params = {});
    // Adds one row with one INSERT of bound values and answers its Id, or 0
    // when a trigger skipped the row. The table is not read. Columns left out
    // are Null.
    qint64 append(const QString& table, const QStringList& columns, const QVariantList& values);
    // The first column of the first row, or Null.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // A recordset on SQL text or on a table name.
    Recordset openRecordset(const QString& sqlOrTable, const QVariantList& params = {});

    // Table definitions.
    void appendTable(const TableDef& def);
    void addField(const QString& table, const FieldDef& field);
    // An index on the columns, named after them; nothing when it exists.
    // With `rows` (a condition on the table's columns) it holds only the rows
    // that meet it, and its name ends with the condition's letters and digits.
    void createIndex(const QString& table, const QStringList& columns, const QString& rows = {});
    // Drops the index createIndex made on the columns (and rows); nothing
    // when there is none.
    void dropIndex(const QString& table, const QStringList& columns, const QString& rows = {});
    bool hasTable(const QString& table);
    bool hasField(const QString& table, const QString& field);
    QStringList tableNames();                     // in creation order
    std::vector<FieldDef> fields(const QString& table);  // in column order

    // Transactions nest. The outermost level is the engine's transaction,
    // each inner level a savepoint: rolling back a level undoes that level
    // only, and the outermost commit keeps what every level kept. A commit
    // that the engine can no longer honour (it already rolled the
    // transaction back) throws; it never reports success. The depth moves
    // only when the statement succeeded. The outermost commit tells only
    // what the file holds: a COMMIT the engine reports failed is looked up
    // in the file (a stamp of the commit written with it, read back through
    // an opening of its own), and returns when the file kept it after all,
    // throws the engine's failure when nothing of it is in the file, and
    // throws ErrCommitUnknown when the file could not be read to tell.
    void beginTransaction();
    void commit();
    void rollback();
    int transactionDepth() const;

    // Prepared statements the connection keeps for reuse.
    int cachedStatementCount() const;

    sqlite3* raw() const;

private:
    friend class Query;
    friend class RowChanges;
    friend void compact(const QString& path, const std::function<void(const QString&)>& beforeReplacing);
    explicit Database(std::shared_ptr<Connection> conn);
    const std::shared_ptr<Connection>& connection() const;
    std::shared_ptr<Connection> m_conn;
};

// Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& m_db;
    bool m_done = false;
};

// For a read that passes once over many pages of the file (a count over a
// long history): while it lives the connection caches only a few pages, so
// the read goes through the same few buffers instead of taking fresh memory
// for every page, which it never reads again; the cache's size is restored
// when it goes. Pages written and not yet committed are never dropped; past
// the few they go to the file under the journal, as from any full cache.
class PassingRead {
public:
    explicit PassingRead(Database& db);
    ~PassingRead();
    PassingRead(const PassingRead&) = delete;
    PassingRead& operator=(const PassingRead&) = delete;

private:
    Database& m_db;
    QVariant m_size;
};

// Every exclusive opening (not a creation) of a file that this process does
// not hold yet starts one transaction, which the last handle's going commits: what the
// operation wrote is kept as a whole when it ends, also after a failure that
// it reported, and nothing of it when the process is killed before. The
// nested transactions above are savepoints within it. A commit that fails
// when the last handle is dropped (and that the file, looked up as above,
// does not hold) has no caller to throw to: it is rolled back and handed to
// the CommitFailurePort (the error box in the program;
// the standard error stream while none is installed). close() throws it
// instead.

// The compacted copy is written beside the file under its name and this.
inline constexpr char kCompactionWorkSuffix[] = ".compact~";

// Writes a compacted copy of a closed file beside it and renames it over the
// original in one step, with the original's permission bits (and owner,
// where the process may set it). Throws DbError (locked when the file is
// open). The routine's name holds a whole database at every moment. A path
// that is a symbolic link compacts the file at the link's end and keeps the
// link. Its steps are told to the CompactStepPort where one is installed.
// A file with more than one name (hard links) is left as it is, so that
// every name keeps the one file. `beforeReplacing`, when given, is handed
// the compacted copy once it is whole and durable, just before it takes
// the original's name: a holder of the file takes its hold on the copy
// there, so the name is never without it.
void compact(const QString& path, const std::function<void(const QString& copy)>& beforeReplacing = {});

} // namespace db
