/*
 * Ties callers to the per-file RowLog that the engine's hook fills. Watch registers a table's
 * column and hooks the calling connection, MarkOf takes the log's current end, and Since turns the
 * entries after a mark into values. All find the log by the connection's key and hold its mutex
 * while reading or changing its entries.
 */
#include "platform/db/RowChanges.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowLog.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace db {

namespace {

// Gives -1 for the rowid and -2 for a column the table lacks; with -2 the hook logs each change as
// unknown.
int columnIndex(Database& file, const QString& table, const QString& column)
{
    if (column.isEmpty())
        return -1;
    Query q(file, QStringLiteral("SELECT cid FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
            {table, column});
    return q.next() ? int(q.toInt64(0)) : -2;
}

} // namespace

void RowChanges::Watch(Database& file, const QString& table, const QString& column)
{
    Connection& connection = *file.connection();
    const std::shared_ptr<RowLog> log = RowLog::Of(connection.key());
    // The caller's connection takes the hooks now; another one open without
    // them keeps every answer unknown until it closes.
    if (connection.rowLog && !connection.rowLogHooked) {
        connection.rowLog->Hook(connection.handle());
        connection.rowLogHooked = true;
    }
    const QByteArray name = table.toUtf8();
    {
        // Released before columnIndex runs its query, so the table is searched for again below:
        // another thread may have added it meanwhile.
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
    // With the end at 5, the filler entry moves it to 6, so a mark at 5 is refused by Since.
    it->since = log->end();
    log->watching = true;
}

RowChangeMark RowChanges::MarkOf(Database& file)
{
    const std::shared_ptr<RowLog> log = RowLog::Of(file.connection()->key());
    std::lock_guard lock(log->mutex);
    // A rollback adds no entry, so the position alone would not show it.
    return {log->end(), log->unseen};
}

std::optional<std::vector<qint64>> RowChanges::Since(Database& file, const RowChangeMark& mark, const QString& table)
{
    const std::shared_ptr<RowLog> log = RowLog::Of(file.connection()->key());
    const QByteArray name = table.toUtf8();
    std::lock_guard lock(log->mutex);
    if (mark.Unseen != log->unseen || log->unhooked > 0 || mark.Position < log->dropped
        || mark.Position < log->unknownBefore || mark.Position > log->end())
        return std::nullopt;
    // Entries name a table by its place in watched, so those places must not shift.
    int w = 0;
    while (w < int(log->watched.size()) && log->watched[size_t(w)].table.compare(name, Qt::CaseInsensitive) != 0)
        ++w;
    if (w == int(log->watched.size()) || log->watched[size_t(w)].since > mark.Position)
        return std::nullopt;
    std::vector<qint64> values;
    // With 100 dropped, a mark at 103 starts at entry 3; the checks above keep this within the
    // log.
    for (auto e = log->entries.begin() + qint64(mark.Position - log->dropped); e != log->entries.end(); ++e) {
        if (e->watched == w)
            values.push_back(e->value);
    }
    // An update that keeps the value logs it twice: 7, 7, 3 becomes 3, 7.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

} // namespace db
