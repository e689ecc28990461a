/*
 * Collects statement texts through SQLite's trace callback while the given function runs.
 * sqlite3_sql gives the text as prepared, so parameters show as placeholders, not values.
 */
#include "testsupport/StatementLog.h"

#include "platform/db/Database.h"

#include <QString>
#include <sqlite3.h>

namespace {

int noteStatement(unsigned, void* statements, void* statement, void*)
{
    static_cast<QStringList*>(statements)
        ->append(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))));
    return 0;
}

} // namespace

QStringList StatementsRun(db::Database& connection, const std::function<void()>& run)
{
    QStringList statements;
    sqlite3_trace_v2(connection.raw(), SQLITE_TRACE_STMT, &noteStatement, &statements);
    // Stops the trace even when run throws, so the connection doesn't keep a pointer to a dead
    // list.
    struct Untrace {
        sqlite3* raw;
        ~Untrace() { sqlite3_trace_v2(raw, 0, nullptr, nullptr); }
    } untrace{connection.raw()};
    run();
    return statements;
}
