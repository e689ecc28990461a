// The engine's hook before each row change is declared only under this
// name; the library this program links is built with it.
#define SQLITE_ENABLE_PREUPDATE_HOOK 1

#include "platform/db/RowLog.h"

#include <QHash>
#include <cstring>
#include <sqlite3.h>

namespace db {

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

void installHooks(sqlite3* handle, RowLog* log)
{
    sqlite3_preupdate_hook(handle, &beforeChange, log);
}

} // namespace

std::shared_ptr<RowLog> RowLog::Of(const QString& key)
{
    std::lock_guard lock(logsMutex());
    std::shared_ptr<RowLog>& log = logs()[key];
    if (!log)
        log = std::make_shared<RowLog>();
    return log;
}

bool RowLog::Attach(sqlite3* handle)
{
    // Only a file some caller watches: with the hook in place the engine
    // empties a table row by row instead of at once, and stops at every
    // row written to call it.
    {
        std::lock_guard lock(mutex);
        if (!watching) {
            ++unhooked;
            return false;
        }
    }
    installHooks(handle, this);
    return true;
}

void RowLog::Hook(sqlite3* handle)
{
    {
        std::lock_guard lock(mutex);
        watching = true;
        --unhooked;
    }
    installHooks(handle, this);
}

void RowLog::Detach(sqlite3* handle, bool hooked)
{
    std::lock_guard lock(mutex);
    // Closing undoes a transaction still open, and the engine does not
    // promise to tell of it.
    if (sqlite3_get_autocommit(handle) == 0)
        ++unseen;
    if (!hooked) {
        --unhooked;
        if (sqlite3_total_changes64(handle) > 0)
            ++unseen;
    }
}

void RowLog::RolledBack()
{
    std::lock_guard lock(mutex);
    ++unseen;
}

void RowLog::add(int w, qint64 value)
{
    if (entries.size() >= kLimit) {
        dropped += entries.size();
        entries.clear();
        unknownBefore = end();
    }
    entries.push_back({w, value});
}

void RowLog::addValue(int w, sqlite3_value* value)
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

} // namespace db
