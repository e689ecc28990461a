#pragma once
// A larger page cache for one action over a file, while the guard lives.
// The engine keeps 2 MiB of a file's pages by default, which holds less
// than an action over a large file reads and writes (the handheld export of
// a busy week from a routine of some 20 MiB touches about 8): past it,
// changed pages go to the file before the commit and pages are read again.
// Every connection keeps the default, so a window that holds its file open
// keeps no more; the guard gives the action its room and, at its end, sets
// the size back, which lets go of the pages beyond it.

#include "platform/db/Database.h"

namespace db {

class PageCache {
public:
    // Room for `kib` KiB of the file's pages, never more than the file
    // itself (plus what it may grow by in the action); a closed handle is
    // left as it is.
    PageCache(Database& db, int kib);
    ~PageCache();
    PageCache(const PageCache&) = delete;
    PageCache& operator=(const PageCache&) = delete;

private:
    Database& m_db;
    long long m_before = 0;
    bool m_set = false;
};

} // namespace db
