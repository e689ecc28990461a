#pragma once
// What an add left of its item in the file, read back inside the add's own
// transaction: the item's row and the rows hanging on it, each with its
// values as stored. A later store of the same window writes over that row
// only while the file still holds it so: an Id alone may name nothing any
// more, or another item (an older copy of the file put back, another
// program's add since), and writing over it then stores nothing or
// destroys someone else's item.

#include "platform/db/Database.h"
#include "platform/db/RowMap.h"

#include <QByteArray>
#include <QString>

#include <vector>

struct ItemSeal {
    // Rows of `table` hanging on the item by their `column` (a goal's
    // resources by GoalId), keyed by `key`.
    struct Hanging {
        QString table;
        QString column;
        QString key = QStringLiteral("Id");
    };
    // Where an item's rows lie: its table, keyed by `key`, and what hangs
    // on it.
    struct Shape {
        QString table;
        QString key = QStringLiteral("Id");
        std::vector<Hanging> hanging = {};
    };
    // The shape of a record's item, by its row map.
    template <class Record>
    static Shape Of(std::vector<Hanging> hanging = {})
    {
        return Shape{Record::Columns().table().name(), Record::Columns().key(), std::move(hanging)};
    }
    struct Row {
        QString table;
        QString key;
        qint64 id = 0;
        QByteArray values;
    };

    // The item's row `id` and its hanging rows as `d` holds them now.
    // Throws what the file throws.
    static ItemSeal Take(db::Database& d, const Shape& shape, qint64 id);

    bool IsNull() const { return item.id <= 0; }
    // Whether `d` still holds the item's row as the add left it.
    bool Holds(db::Database& d) const;
    // The keys of the rows of `table` hanging on the item that `d` still
    // holds as the add left them: those the add made and nobody changed
    // since. A row another program added, or changed (an occurrence
    // recorded), is none of them.
    std::vector<qint64> RowsAsLeft(db::Database& d, const QString& table) const;

    Row item;
    std::vector<Row> hanging;
};
