#pragma once
// Items of one class (cGoal, cEvent) read ahead for a report: the report
// names the ids it is about to list, in the order it writes them, and the
// rows are read through the class's row map a batch of ids at a time, one
// statement a batch, as the report reaches them; each is handed out once.
// So a report of thousands of items reads them in a few statements instead
// of one load each, and holds one batch at a time. Read as LoadItem reads
// them: defaults first, then the file, the Id and the row.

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
    // Adds `ids` of `file` to the items the report expects, after those
    // already expected.
    void Expect(const QString& file, const std::vector<qint32>& ids)
    {
        if (file != m_file)
            Clear();
        m_file = file;
        for (const qint32 id : ids) {
            if (!m_positions.contains(id))
                m_positions.insert(id, m_ids.size());
            m_ids.push_back(id);
        }
    }

    // The expected item `id`, read with the batch that starts at it unless
    // an earlier batch read it; nothing for an id not expected, without a
    // row, or whose row cannot be read whole: its section loads it by
    // itself, which beeps or reports the failure as a load does.
    std::optional<Item> Take(qint32 id)
    {
        auto slot = m_slots.constFind(id);
        if (slot == m_slots.constEnd()) {
            const auto position = m_positions.constFind(id);
            if (position == m_positions.constEnd())
                return std::nullopt;
            ReadBatch(*position);
            slot = m_slots.constFind(id);
            if (slot == m_slots.constEnd())
                return std::nullopt;
        }
        std::optional<Item> item(std::move(m_batch[*slot]));
        m_slots.erase(slot);
        return item;
    }

    void Clear()
    {
        m_ids.clear();
        m_positions.clear();
        ClearBatch();
    }

private:
    // SQLite's smallest limit of bound parameters is 999.
    static constexpr size_t BatchSize = 500;

    // The items of m_ids from `first` on, a batch, in place of those held.
    void ReadBatch(size_t first)
    {
        ClearBatch();
        m_batch.reserve(BatchSize);
        m_slots.reserve(qsizetype(BatchSize));
        const db::RowMap<Item>& map = Item::Columns();
        // Every batch runs the one statement, prepared once: a short last
        // batch repeats its last id, which finds the same row.
        static const QString sql =
            QStringLiteral("SELECT %1 FROM %2 AS r WHERE r.Id IN (%3)")
                .arg(map.selectList(QStringLiteral("r")), db::quoteIdentifier(map.table().name()),
                     QStringList(qsizetype(BatchSize), QStringLiteral("?")).join(QLatin1Char(',')));
        QVariantList params;
        params.reserve(qsizetype(BatchSize));
        for (size_t i = first; i < first + BatchSize; ++i)
            params << m_ids[std::min(i, m_ids.size() - 1)];
        try {
            // Shares the connection of the report's body, which holds the file.
            db::Database d = db::Database::open(m_file);
            db::Query q(d, sql, params);
            while (q.next())
                ReadRow(q, map);
        } catch (const AppError&) {
            // The batch's items not yet read are loaded one by one, each
            // failure under the item's own label.
        }
    }

    void ReadRow(const db::Query& q, const db::RowMap<Item>& map)
    {
        Item item;
        item.SetDefaults();
        item.FileName = m_file;
        qint64 key = 0;
        try {
            map.read(q, 0, item, key);
        } catch (const AppError&) {
            return;
        }
        item.Id = int(key);
        if (m_slots.contains(qint32(key)))
            return;
        m_slots.insert(qint32(key), m_batch.size());
        m_batch.push_back(std::move(item));
    }

    // The items go, their room stays for the next batch: an item is large,
    // and a report reads thousands of batches.
    void ClearBatch()
    {
        m_batch.clear();
        m_slots.clear();
    }

    QString m_file;
    std::vector<qint32> m_ids;
    QHash<qint32, size_t> m_positions;  // an id's first place in m_ids
    // The batch read last, in the order read; m_slots holds the place of
    // each item not yet taken.
    std::vector<Item> m_batch;
    QHash<qint32, size_t> m_slots;
};
