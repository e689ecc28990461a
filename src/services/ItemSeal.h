#pragma once
// What an add left of its item in the file, read back inside the add's own
// transaction: the item's row and the rows hanging on it, each with the
// values a window shows and sets as stored. A later store of the same
// window writes over that row only while it is still the add's: an Id
// alone may name nothing any more, or another item (an older copy of the
// file put back, another program's add since), and writing over it then
// stores nothing or destroys someone else's item. The columns the program
// keeps for itself (an export flag, a stamp: a row map's bookkeeping
// columns) are no part of the seal: another program's change to them
// leaves the row the add's.

#include "platform/db/CommitFate.h"
#include "platform/db/Database.h"
#include "platform/db/RowMap.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct ItemSeal {
    // Rows of `table` hanging on the item by their `column` (a goal's
    // resources by GoalId), keyed by `key`; `columns` are those compared.
    struct Hanging {
        QString table;
        QString column;
        QString key = QStringLiteral("Id");
        QStringList columns = {};
    };
    // Where an item's rows lie: its table, keyed by `key`, the columns a
    // window sets, and what hangs on it.
    struct Shape {
        QString table;
        QString key = QStringLiteral("Id");
        QStringList columns = {};
        std::vector<Hanging> hanging = {};
    };
    // The shape of a record's item, by its row map.
    template <class Record>
    static Shape Of(std::vector<Hanging> hanging = {})
    {
        const auto& map = Record::Columns();
        return Shape{map.table().name(), map.key(), map.columnNames(false), std::move(hanging)};
    }
    // The rows of a row map's table hanging on the item by `column`.
    template <class Row>
    static Hanging HangingOf(const db::RowMap<Row>& map, const QString& column)
    {
        return Hanging{map.table().name(), column, map.key(), map.columnNames(false)};
    }
    struct Row {
        QString table;
        QString key;
        QStringList columns;
        qint64 id = 0;
        QByteArray values;
    };

    // The item's row `id` and its hanging rows as `d` holds them now.
    // Throws what the file throws.
    static ItemSeal Take(db::Database& d, const Shape& shape, qint64 id);

    bool IsNull() const { return item.id <= 0; }
    // What `d` holds at the item's row now.
    enum class Found {
        AsLeft,       // the row, with the columns a window sets as the add left them
        Changed,      // the add's row still (the file holds the add's commit), changed since
        NotTheAdds,   // no row, or the row of a file that no longer holds the add
        CannotTell,   // a row changed since, in a file that can no longer tell of the add
    };
    // Throws what the file throws: a seal that cannot read never answers
    // that the row is still the add's.
    Found Holds(db::Database& d) const;
    // The keys of the rows of `table` hanging on the item that `d` still
    // holds as the add left them: those the add made and nobody changed
    // since. A row another program added, or changed (an occurrence
    // recorded), is none of them. Throws what the file throws.
    std::vector<qint64> RowsAsLeft(db::Database& d, const QString& table) const;

    Row item;
    std::vector<Row> hanging;
    // The add's commit, once the window was told "perhaps" of it and found
    // it stored: its mark is the add's alone, so a file that still holds
    // the mark holds the add, and the row under the add's Id (the tables
    // never give an Id twice) is still the add's item, whatever was
    // changed of it since.
    db::UnsureCommit commit = {};
};
