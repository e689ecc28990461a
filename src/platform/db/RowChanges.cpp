// The engine's hook before each row change is declared only under this
// name; the library this program links is built with it.
#define SQLITE_ENABLE_PREUPDATE_HOOK 1

#include "platform/db/RowChanges.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QByteArray>
#include <QHash>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <sqlite3.h>

namespace db {

// One file's log, shared by its connections and kept while the process
// runs (as the file's count of changed rows is).
struct RowLog {
    struct Watched {
        QByteArray table;
        QString column;
        int index = -1;       // of the column in the table; -1 the rowid, -2 a column the table lacks
        quint64 since = 0;    // the position from which its changes are logged
    };
    struct Entry {
        int watched;
        qint64 value;
    };
    // Past this many entries the log starts over, and every mark before
    // reads unknown: a bulk write costs a reader one whole read.
    static constexpr size_t kLimit = 1 << 16;

    std::mutex mutex;
    std::atomic<bool> watching{false};
    std::vector<Watched> watched;
    std::vector<Entry> entries;
    quint64 dropped = 0;         // positions before the first entry
    quint64 unknownBefore = 0;   // a change no entry could name ends before here
    // Times rows changed that no entry names: a rollback, a connection
    // without the hook that changed rows.
    quint64 unseen = 0;
    // Writable connections open now without the hook, which could change
    // rows unseen at any time.
    int unhooked = 0;

    quint64 end() const { return dropped + entries.size(); }

    // Under the mutex.
    void add(int w, qint64 value)
    {
        if (entries.size() >= kLimit) {
            dropped += entries.size();
            entries.clear();
            unknownBefore = end();
        }
        entries.push_back({w, value});
    }
    void addValue(int w, sqlite3_value* value)
    {
        switch (value ? sqlite3_value_type(value) : SQLITE_TEXT) {
        case SQLITE_INTEGER: add(w, sqlite3_value_int64(value)); return;
        case SQLITE_NULL: return;  // names no row of another table
        default:
            // A value no row's Id can be: the change is told by position
            // alone, and marks before it read unknown.
            add(-1, 0);
            unknownBefore = end();
            return;
        }
    }
};

namespace {

std::mutex& logsMutex()
{
    static std::mutex m;
    return m;
}

// By the file's key.
QHash<QString, std::shared_ptr<RowLog>>& logs()
{
    static QHash<QString, std::shared_ptr<RowLog>> map;
    return map;
}

std::shared_ptr<RowLog> logOf(const QString& key)
{
    std::lock_guard lock(logsMutex());
    std::shared_ptr<RowLog>& log = logs()[key];
    if (!log)
        log = std::make_shared<RowLog>();
    return log;
}

void beforeChange(void* arg, sqlite3* h, int op, const char* database, const char* table, sqlite3_int64 oldKey,
                  sqlite3_int64 newKey)
{
    auto* log = static_cast<RowLog*>(arg);
    if (!log->watching.load(std::memory_order_relaxed) || std::strcmp(database, "main") != 0)
        return;
    std::lock_guard lock(log->mutex);
    for (size_t w = 0; w < log->watched.size(); ++w) {
        const RowLog::Watched& watched = log->watched[w];
        if (sqlite3_stricmp(table, watched.table.constData()) != 0)
            continue;
        const bool before = op != SQLITE_INSERT;
        const bool after = op != SQLITE_DELETE;
        if (watched.index == -1) {
            if (before)
                log->add(int(w), oldKey);
            if (after)
                log->add(int(w), newKey);
            continue;
        }
        sqlite3_value* value = nullptr;
        if (before) {
            if (watched.index < 0 || sqlite3_preupdate_old(h, watched.index, &value) != SQLITE_OK)
                value = nullptr;
            log->addValue(int(w), value);
        }
        if (after) {
            value = nullptr;
            if (watched.index < 0 || sqlite3_preupdate_new(h, watched.index, &value) != SQLITE_OK)
                value = nullptr;
            log->addValue(int(w), value);
        }
    }
}

void transactionRolledBack(void* arg)
{
    auto* log = static_cast<RowLog*>(arg);
    std::lock_guard lock(log->mutex);
    ++log->unseen;
}

int columnIndex(Database& file, const QString& table, const QString& column)
{
    if (column.isEmpty())
        return -1;
    Query q(file, QStringLiteral("SELECT cid FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
            {table, column});
    return q.next() ? int(q.toInt64(0)) : -2;
}

} // namespace

namespace {

// The engine's hooks on the connection, run on the thread that uses it.
void hook(Connection& connection)
{
    sqlite3_preupdate_hook(connection.handle(), &beforeChange, connection.rowLog.get());
    sqlite3_rollback_hook(connection.handle(), &transactionRolledBack, connection.rowLog.get());
    connection.rowLogHooked = true;
}

} // namespace

void RowChanges::Attach(Connection& connection)
{
    connection.rowLog = logOf(connection.key());
    // Only a file some caller watches: with the hook in place the engine
    // empties a table row by row instead of at once, and stops at every
    // row written to call it.
    {
        std::lock_guard lock(connection.rowLog->mutex);
        if (!connection.rowLog->watching) {
            ++connection.rowLog->unhooked;
            return;
        }
    }
    hook(connection);
}

void RowChanges::Detach(Connection& connection)
{
    if (!connection.rowLog)
        return;
    RowLog& log = *connection.rowLog;
    std::lock_guard lock(log.mutex);
    // Closing undoes a transaction still open, and the engine does not
    // promise to tell of it.
    if (sqlite3_get_autocommit(connection.handle()) == 0)
        ++log.unseen;
    if (!connection.rowLogHooked) {
        --log.unhooked;
        if (sqlite3_total_changes64(connection.handle()) > 0)
            ++log.unseen;
    }
}

void RowChanges::RolledBack(Connection& connection)
{
    if (!connection.rowLog)
        return;
    std::lock_guard lock(connection.rowLog->mutex);
    ++connection.rowLog->unseen;
}

void RowChanges::Watch(Database& file, const QString& table, const QString& column)
{
    Connection& connection = *file.connection();
    const std::shared_ptr<RowLog> log = logOf(connection.key());
    // The caller's connection takes the hook now; another one open without
    // it keeps every answer unknown until it closes.
    if (connection.rowLog && !connection.rowLogHooked) {
        {
            std::lock_guard lock(log->mutex);
            log->watching = true;
            --log->unhooked;
        }
        hook(connection);
    }
    const QByteArray name = table.toUtf8();
    {
        std::lock_guard lock(log->mutex);
        for (const RowLog::Watched& w : log->watched) {
            if (w.table.compare(name, Qt::CaseInsensitive) == 0 && w.column.compare(column, Qt::CaseInsensitive) == 0)
                return;
        }
    }
    const int index = columnIndex(file, table, column);
    std::lock_guard lock(log->mutex);
    auto it = std::find_if(log->watched.begin(), log->watched.end(),
                           [&](const RowLog::Watched& w) { return w.table.compare(name, Qt::CaseInsensitive) == 0; });
    if (it == log->watched.end())
        it = log->watched.insert(log->watched.end(), RowLog::Watched{name, column, index, 0});
    it->column = column;
    it->index = index;
    // Past every mark taken before: a change made between such a mark and
    // now was not logged.
    log->add(-1, 0);
    it->since = log->end();
    log->watching = true;
}

RowChangeMark RowChanges::MarkOf(Database& file)
{
    const std::shared_ptr<RowLog> log = logOf(file.connection()->key());
    std::lock_guard lock(log->mutex);
    return {log->end(), log->unseen};
}

std::optional<std::vector<qint64>> RowChanges::Since(Database& file, const RowChangeMark& mark, const QString& table)
{
    const std::shared_ptr<RowLog> log = logOf(file.connection()->key());
    const QByteArray name = table.toUtf8();
    std::lock_guard lock(log->mutex);
    if (mark.Unseen != log->unseen || log->unhooked > 0 || mark.Position < log->dropped
        || mark.Position < log->unknownBefore || mark.Position > log->end())
        return std::nullopt;
    int w = 0;
    while (w < int(log->watched.size()) && log->watched[size_t(w)].table.compare(name, Qt::CaseInsensitive) != 0)
        ++w;
    if (w == int(log->watched.size()) || log->watched[size_t(w)].since > mark.Position)
        return std::nullopt;
    std::vector<qint64> values;
    for (auto e = log->entries.begin() + qint64(mark.Position - log->dropped); e != log->entries.end(); ++e) {
        if (e->watched == w)
            values.push_back(e->value);
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

} // namespace db
