#include "services/ItemSeal.h"

#include "platform/db/Query.h"
#include "platform/db/TableDef.h"

#include <QDataStream>
#include <QIODevice>

#include <optional>

namespace {

// The columns of the query's current row from `first` on, each its type
// with its value, so a Null, an empty text and a zero all differ.
QByteArray valuesOf(const db::Query& q, int first)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (int col = first; col < q.columnCount(); ++col)
        out << q.value(col);
    return bytes;
}

// "key, column, ..." quoted, for a select.
QString selectList(const QString& key, const QStringList& columns)
{
    QStringList all{db::quoteIdentifier(key)};
    for (const QString& column : columns)
        all << db::quoteIdentifier(column);
    return all.join(QStringLiteral(", "));
}

std::optional<QByteArray> rowOf(db::Database& d, const ItemSeal::Row& row)
{
    db::Query q(d,
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                    .arg(selectList(row.key, row.columns), db::quoteIdentifier(row.table), db::quoteIdentifier(row.key)),
                {row.id});
    if (!q.next())
        return std::nullopt;
    return valuesOf(q, 1);
}

} // namespace

ItemSeal ItemSeal::Take(db::Database& d, const Shape& shape, qint64 id)
{
    ItemSeal seal;
    const Row item{shape.table, shape.key, shape.columns, id, {}};
    const std::optional<QByteArray> values = rowOf(d, item);
    if (!values)
        return seal;
    seal.item = item;
    seal.item.values = *values;
    for (const Hanging& h : shape.hanging) {
        db::Query q(d,
                    QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                        .arg(selectList(h.key, h.columns), db::quoteIdentifier(h.table), db::quoteIdentifier(h.column),
                             db::quoteIdentifier(h.key)),
                    {id});
        // The key first, then the values as rowOf reads them.
        while (q.next())
            seal.hanging.push_back(Row{h.table, h.key, h.columns, q.toInt64(0), valuesOf(q, 1)});
    }
    return seal;
}

ItemSeal::Found ItemSeal::Holds(db::Database& d) const
{
    if (IsNull())
        return Found::NotTheAdds;
    const std::optional<QByteArray> now = rowOf(d, item);
    if (!now)
        return Found::NotTheAdds;
    // An older copy of the file put back may hold another item under the
    // add's Id, even one that reads the same.
    const db::CommitFate fate = commit.isNull() ? db::CommitFate::Unknown : db::FileTells(commit);
    if (fate == db::CommitFate::NotStored)
        return Found::NotTheAdds;
    if (*now == item.values)
        return Found::AsLeft;
    return fate == db::CommitFate::Stored ? Found::Changed : Found::CannotTell;
}

std::vector<qint64> ItemSeal::RowsAsLeft(db::Database& d, const QString& table) const
{
    std::vector<qint64> keys;
    for (const Row& row : hanging) {
        if (row.table != table)
            continue;
        const std::optional<QByteArray> now = rowOf(d, row);
        if (now && *now == row.values)
            keys.push_back(row.id);
    }
    return keys;
}
