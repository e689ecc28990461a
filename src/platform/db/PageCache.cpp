#include "platform/db/PageCache.h"

#include <QFileInfo>
#include <QString>

#include <sqlite3.h>

#include <algorithm>

namespace db {

namespace {

// The engine's cache size as the pragma gives it: pages when positive, KiB
// when negative.
bool ReadCacheSize(sqlite3* h, long long& size)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA cache_size", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    const bool read = sqlite3_step(stmt) == SQLITE_ROW;
    if (read)
        size = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return read;
}

bool SetCacheSize(sqlite3* h, long long size)
{
    const QByteArray sql = "PRAGMA cache_size = " + QByteArray::number(size);
    return sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

PageCache::PageCache(Database& db, int kib) : m_db(db)
{
    if (!db.isOpen() || !ReadCacheSize(db.raw(), m_before))
        return;
    // A cache larger than the file and what one action adds to it would
    // only stand empty; a small file keeps the default.
    const qint64 fileKib = QFileInfo(db.path()).size() / 1024;
    const long long wanted = std::min<long long>(kib, fileKib + fileKib / 4);
    const long long current = m_before < 0 ? -m_before : m_before * 4;
    if (wanted <= current)
        return;
    m_set = SetCacheSize(db.raw(), -wanted);
}

PageCache::~PageCache()
{
    // The setting writes nothing to the file and cannot fail on a
    // connection that is open; what is over the size goes at once.
    if (m_set && m_db.isOpen())
        SetCacheSize(m_db.raw(), m_before);
}

} // namespace db
