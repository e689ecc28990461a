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

} // namespace db::detail
