/*
 * Turns table contents into lines that can be compared as plain strings. The public functions open
 * the file and pass a list of names to RowsOf, which reads one table after another, so the lines
 * follow the order of the list and then the rowid.
 */
#include "testsupport/TableRows.h"

#include "platform/db/CommitStamp.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QFileInfo>

namespace {

QStringList RowsOf(db::Database& d, const QStringList& tables)
{
    QStringList rows;
    for (const QString& table : tables) {
        // Each commit's mark is a value of its own: the stamp by its count.
        const QString columns =
            table == QLatin1String(db::kCommitStampTable) ? QStringLiteral("Commits") : QStringLiteral("*");
        // Both parts go into one arg call, which fills them in together, so a %2 inside a table
        // name isn't replaced.
        db::Query q(d, QStringLiteral("SELECT %2 FROM %1 ORDER BY rowid").arg(db::quoteIdentifier(table), columns));
        while (q.next()) {
            QStringList fields{table};
            for (int i = 0; i < q.columnCount(); ++i)
                fields << q.value(i).toString();
            rows << fields.join(QLatin1Char('|'));
        }
    }
    return rows;
}

} // namespace

QStringList TableRows(const QString& path, const QStringList& tables)
{
    db::Database d = db::Database::open(path);
    return RowsOf(d, tables);
}

QStringList TableRows(const QString& path, std::span<const char* const> tables)
{
    QStringList names;
    for (const char* table : tables)
        names << QLatin1String(table);
    return TableRows(path, names);
}

QStringList AllTableRows(const QString& path)
{
    // The answer is then the same as for a file whose tables hold no rows.
    if (!QFileInfo::exists(path))
        return {};
    db::Database d = db::Database::open(path);
    return RowsOf(d, d.tableNames());
}
