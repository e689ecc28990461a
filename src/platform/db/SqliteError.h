#pragma once
// Internal to the database layer: turning SQLite's outcomes into DbError,
// with Jet's numbers where callers branch on them. The connection and the
// statements both throw through here.

#include "platform/db/DbError.h"

#include <QString>
#include <sqlite3.h>

namespace db::detail {

[[noreturn]] void throwSqlite(sqlite3* handle, int rc, const QString& context = {});
void check(sqlite3* handle, int rc, const QString& context = {});
// The failure of a statement the engine stopped with `rc`, as throwSqlite
// gives it, except for a row the statement adds to a table whose row
// numbers are used up: the engine reports that as a full disk, and it is
// told as what it is (ErrRowNumbersUsedUp).
DbError statementFailure(sqlite3* handle, sqlite3_stmt* statement, int rc);
// The failure for a file that is not there to open: the folder at fault
// named when a folder on its path cannot be entered (no permission, or a
// mount gone), which is no missing file; otherwise a file not found.
DbError missingFile(const QString& path);
// The same for a file that cannot be opened as a regular file.
DbError cannotOpen(const QString& path);

} // namespace db::detail
