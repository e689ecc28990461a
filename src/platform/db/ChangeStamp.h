#pragma once
// Whether a file's rows may have changed since an earlier look: a stamp
// that moves whenever this process inserts, changes or deletes a row of
// the file through any of its connections, open or closed (undone changes
// count too), whenever a table of it is made, changed or dropped, whenever
// another file comes to stand under its name (a restore, a compaction), and
// whenever the file itself is written: its size, its time of change and
// the engine's change counter in its header, which every commit moves,
// this program's or another's. So another program writing the file, an
// older copy copied over it in place and another file put under its name
// with the same inode number all move it.

#include <QString>
#include <QtGlobal>

namespace db {

struct ChangeStamp {
    quint64 Changes = 0;
    // This process's commits of write transactions to the file.
    quint64 Commits = 0;
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 Size = 0;
    // The time of the file's last change, in nanoseconds.
    qint64 Modified = 0;
    // The engine's file change counter (the header's bytes 24 to 27).
    quint32 Counter = 0;
    qint64 Schema = 0;

    bool operator==(const ChangeStamp&) const = default;
};

class Database;

// The stamp of the open file now: one look at the file's status and four
// bytes of its header, read through the open connection.
ChangeStamp ChangeStampOf(Database& file);

// Whether every write to the file between the two stamps may have been this
// process's own: the same file under the name, and its header moved by no
// more commits than this process made. What changed can then be told from
// the rows this process changed (RowChanges); otherwise the file may hold
// anything and is to be read again whole.
bool WrittenOnlyHere(const ChangeStamp& before, const ChangeStamp& after);

} // namespace db
