#pragma once
// Which rows of some tables of a file this process has added, changed or
// removed since an earlier look: a log kept per file, across the
// connections that come and go on it, of one column's values in each
// changed row of the tables a caller watches (the value before and after a
// change). A caller that keeps what it read from those tables reads again
// only the rows the log names, instead of every row.
//
// The engine tells of every row a writable connection of this process
// touches before it touches it, also rows a trigger writes, a conflict
// replaces or a table emptied whole loses. What it cannot tell makes the
// answer unknown, and the caller reads everything again: a rollback (of a
// transaction, a savepoint, or one left open when its connection closed),
// a value of the column that is no whole number, a log grown too long, a
// connection opened before the file was first watched that is still open
// or changed rows. The engine's hook costs every write (a table is emptied
// row by row with it), so only the connections of a watched file have it. A
// change of the tables' definitions is not told at all: a caller compares
// the schema's counter (ChangeStamp) for that, and another process's
// changes are not seen: a caller tells them by the file's change stamp
// (db::WrittenOnlyHere).
//
// The engine's plainer update hook was not taken: it is silent about a
// table emptied whole and about rows a conflict replaces, and it gives a
// removed row's rowid only, so a removed recurrence would name no event.
// Nor were triggers that log into a table: a rollback takes their rows
// with it, and a reader that looked at the undone rows before would never
// hear that they came back.

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace db {

class Database;

// A place in a file's log.
struct RowChangeMark {
    quint64 Position = 0;
    quint64 Unseen = 0;

    bool operator==(const RowChangeMark&) const = default;
};

class RowChanges {
public:
    // Logs from now on the values of the column in the rows of the table
    // that change; with no column, their Ids (rowids). Watching again with
    // the same column keeps the log as it is.
    static void Watch(Database& file, const QString& table, const QString& column = {});
    // The end of the file's log now.
    static RowChangeMark MarkOf(Database& file);
    // The values the watched column held, before or after, in the rows of
    // the table changed since the mark, ascending and each once; none
    // when that cannot be told (see above, and a table watched only since
    // the mark).
    static std::optional<std::vector<qint64>> Since(Database& file, const RowChangeMark& mark,
                                                    const QString& table);
};

} // namespace db
