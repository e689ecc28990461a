#include "services/ItemSeal.h"

#include "platform/db/Query.h"
#include "platform/db/TableDef.h"

#include <QDataStream>
#include <QIODevice>

#include <optional>

namespace {

// The columns of the query's current row from `first` on, each its type
// with its value, so a Null, an empty text and a zero all differ.
QByteArray valuesOf(const db::Query& q, int first = 0)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (int col = first; col < q.columnCount(); ++col)
        out << q.value(col);
    return bytes;
}

std::optional<QByteArray> rowOf(db::Database& d, const QString& table, const QString& key, qint64 id)
{
    db::Query q(d, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(db::quoteIdentifier(table), db::quoteIdentifier(key)),
                {id});
    if (!q.next())
        return std::nullopt;
    return valuesOf(q);
}

} // namespace

ItemSeal ItemSeal::Take(db::Database& d, const Shape& shape, qint64 id)
{
    ItemSeal seal;
    const std::optional<QByteArray> item = rowOf(d, shape.table, shape.key, id);
    if (!item)
        return seal;
    seal.item = Row{shape.table, shape.key, id, *item};
    for (const Hanging& h : shape.hanging) {
        const QString keyColumn = db::quoteIdentifier(h.key);
        db::Query q(d,
                    QStringLiteral("SELECT %1, * FROM %2 WHERE %3 = ? ORDER BY %1")
                        .arg(keyColumn, db::quoteIdentifier(h.table), db::quoteIdentifier(h.column)),
                    {id});
        // The key first, then the values as rowOf reads them.
        while (q.next())
            seal.hanging.push_back(Row{h.table, h.key, q.toInt64(0), valuesOf(q, 1)});
    }
    return seal;
}

bool ItemSeal::Holds(db::Database& d) const
{
    if (IsNull())
        return false;
    const std::optional<QByteArray> now = rowOf(d, item.table, item.key, item.id);
    return now && *now == item.values;
}

std::vector<qint64> ItemSeal::RowsAsLeft(db::Database& d, const QString& table) const
{
    std::vector<qint64> keys;
    for (const Row& row : hanging) {
        if (row.table != table)
            continue;
        const std::optional<QByteArray> now = rowOf(d, row.table, row.key, row.id);
        if (now && *now == row.values)
            keys.push_back(row.id);
    }
    return keys;
}
