#pragma once
// Items of one class (cGoal, cEvent) read ahead for a report: the rows of
// the listed ids read through the class's row map in a few statements of
// many ids each, then handed out one by one as the report writes their
// sections, instead of one load per item. Read as LoadItem reads them:
// defaults first, then the file, the Id and the row.

#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "platform/db/TableDef.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <optional>
#include <vector>

template <class Item>
class ItemsReadAhead {
public:
    // Reads the rows of `ids` from `d`, the opening of `file`. An id
    // without a row, and a row that cannot be read whole, is left out: its
    // section loads it by itself, which beeps or reports the failure as a
    // load does. Items read before and not yet taken stay.
    void Read(db::Database& d, const QString& file, const std::vector<qint32>& ids)
    {
        const db::RowMap<Item>& map = Item::Columns();
        // Every batch runs the one statement, prepared once: a short last
        // batch repeats its last id, which finds the same row.
        const QString sql = QStringLiteral("SELECT %1 FROM %2 AS r WHERE r.Id IN (%3)")
                                .arg(map.selectList(QStringLiteral("r")), db::quoteIdentifier(map.table().name()),
                                     QStringList(qsizetype(BatchSize), QStringLiteral("?")).join(QLatin1Char(',')));
        for (size_t first = 0; first < ids.size(); first += BatchSize) {
            QVariantList params;
            params.reserve(qsizetype(BatchSize));
            for (size_t i = first; i < first + BatchSize; ++i)
                params << ids[std::min(i, ids.size() - 1)];
            try {
                db::Query q(d, sql, params);
                while (q.next())
                    ReadRow(q, map, file);
            } catch (const AppError&) {
                // The batch's items not yet read are loaded one by one,
                // each failure under the item's own label.
            }
        }
    }

    // The item read ahead for `id`, handed out once.
    std::optional<Item> Take(qint32 id)
    {
        const auto it = m_items.find(id);
        if (it == m_items.end())
            return std::nullopt;
        std::optional<Item> item(std::move(*it));
        m_items.erase(it);
        return item;
    }

    void Clear() { m_items.clear(); }

private:
    // SQLite's smallest limit of bound parameters is 999.
    static constexpr size_t BatchSize = 500;

    void ReadRow(const db::Query& q, const db::RowMap<Item>& map, const QString& file)
    {
        Item item;
        item.SetDefaults();
        item.FileName = file;
        qint64 key = 0;
        try {
            map.read(q, 0, item, key);
        } catch (const AppError&) {
            return;
        }
        item.Id = int(key);
        m_items.insert(qint32(key), std::move(item));
    }

    QHash<qint32, Item> m_items;
};
