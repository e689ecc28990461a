#pragma once
// Items read whole from one query through their row map, each as its load
// by Id would leave it (defaults, then the file, the row's key and its
// columns): a list selected by the caller's own conditions costs one
// statement, not a load a row.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"

#include <QString>
#include <vector>

// Reads the query's current row into `item` from column `first` on, laid
// out by Item::Columns().selectList; throws as a load's read does.
template <class Item>
void ReadItemRow(const db::Query& q, int first, const QString& file, Item& item)
{
    item.SetDefaults();
    item.FileName = file;
    qint64 key = 0;
    Item::Columns().read(q, first, item, key);
    item.Id = qint32(key);
}

// The items of the statement, in its order: `sql` selects "%1", which
// becomes the item's columns under `alias`. Throws when the read fails.
template <class Item>
std::vector<Item> ReadItemRows(db::Database& d, const QString& alias, const QString& sql, const QVariantList& params)
{
    std::vector<Item> items;
    const QString file = d.path();
    db::Query q(d, sql.arg(Item::Columns().selectList(alias)), params);
    while (q.next())
        ReadItemRow(q, 0, file, items.emplace_back());
    return items;
}
