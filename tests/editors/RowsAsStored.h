#pragma once
// The rows of a routine as an item stored once reads, whichever way it got
// there: without each row's Id, since the rows a store puts in place of
// those an earlier add made (a recurrence, its occurrences, a goal's list
// entries) take Ids of their own; with an event's ImportId as a load reads
// it, "0" for the Null an add leaves, which an update writes; and without
// the commit stamp, which every commit moves.

#include "platform/db/Database.h"

#include <QStringList>

#include <functional>

// `rows` reads the rows of the routine at `routine`, after its events' Null
// ImportIds are made "0".
inline QStringList RowsAsStored(const QString& routine, const std::function<QStringList()>& rows)
{
    {
        db::Database d = db::Database::open(routine);
        if (d.hasTable(QStringLiteral("Events")))
            d.execute(QStringLiteral("UPDATE Events SET ImportId = '0' WHERE ImportId IS NULL"));
    }
    QStringList stored;
    for (const QString& row : rows()) {
        if (!row.startsWith(QLatin1String("CommitStamp|")))
            stored << row.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + row.section(QLatin1Char('|'), 2);
    }
    return stored;
}
