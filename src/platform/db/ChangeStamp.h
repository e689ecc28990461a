#pragma once
// Whether a file's rows may have changed since an earlier look: a stamp
// that moves whenever this process inserts, changes or deletes a row of
// the file through any of its connections (undone changes count too),
// whenever a table of it is made, changed or dropped, and whenever another
// file comes to stand under its name (a restore, a compaction). Rows
// another process changes are not seen: a caller relies on it for a file
// this process holds against other programs, as it holds the open routine.

#include <QString>
#include <QtGlobal>

namespace db {

struct ChangeStamp {
    quint64 Changes = 0;
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 Schema = 0;

    bool operator==(const ChangeStamp&) const = default;
};

class Database;

// The stamp of the open file now.
ChangeStamp ChangeStampOf(Database& file);

} // namespace db
