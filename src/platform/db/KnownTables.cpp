#include "platform/db/KnownTables.h"

#include "platform/db/CommitStamp.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QHash>
#include <algorithm>

namespace db {

namespace {

struct Column {
    QString name;
    QString type;
    bool generated = false;
};

QString typeOf(const FieldDef& f)
{
    return f.autoIncrement ? QStringLiteral("INTEGER") : TableDef::declaredType(f);
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

KnownTables::KnownTables()
{
    table(TableDef(QString::fromLatin1(kCommitStampTable)).field(QStringLiteral("Commits"), FieldType::Long));
}

KnownTables& KnownTables::table(const TableDef& def, const QStringList& mayLack, const std::vector<FieldDef>& older)
{
    const auto same = std::find_if(m_tables.begin(), m_tables.end(),
                                   [&](const Known& k) { return sameName(k.def.name(), def.name()); });
    Known known{def, mayLack, older};
    if (same != m_tables.end())
        *same = std::move(known);
    else
        m_tables.push_back(std::move(known));
    return *this;
}

QString KnownTables::foreignTable(Database& file) const
{
    // The program makes no trigger and no view in any of its files.
    Query foreign(file, QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('trigger', 'view') LIMIT 1"));
    if (foreign.next())
        return foreign.text(0);
    // Every column of every table, from the definitions the engine read at
    // the opening; a generated column is the file's own SQL.
    QHash<QString, std::vector<Column>> columns;
    QStringList order;
    Query q(file, QStringLiteral("SELECT m.name, c.name, c.type, c.hidden FROM sqlite_master AS m "
                                 "JOIN pragma_table_xinfo(m.name) AS c WHERE m.type = 'table' "
                                 "ORDER BY m.rowid, c.cid"));
    while (q.next()) {
        const QString table = q.text(0).toLower();
        if (!columns.contains(table))
            order << table;
        columns[table].push_back({q.text(1), q.text(2).trimmed().toUpper(), q.toInt(3) != 0});
    }
    for (const QString& table : order) {
        const auto known = std::find_if(m_tables.begin(), m_tables.end(),
                                        [&](const Known& k) { return k.def.name().toLower() == table; });
        if (known == m_tables.end())
            continue;
        const std::vector<Column>& held = columns[table];
        const auto fits = [&](const Column& c) {
            if (c.generated)
                return false;
            const auto isIt = [&](const FieldDef& f) { return sameName(f.name, c.name) && typeOf(f) == c.type; };
            return std::any_of(known->def.fields().begin(), known->def.fields().end(), isIt)
                || std::any_of(known->older.begin(), known->older.end(), isIt);
        };
        const auto present = [&](const FieldDef& f) {
            return known->mayLack.contains(f.name, Qt::CaseInsensitive)
                || std::any_of(held.begin(), held.end(), [&](const Column& c) { return sameName(c.name, f.name); });
        };
        if (!std::all_of(held.begin(), held.end(), fits)
            || !std::all_of(known->def.fields().begin(), known->def.fields().end(), present))
            return known->def.name();
    }
    return {};
}

void KnownTables::check(Database& file) const
{
    if (!foreignTable(file).isEmpty())
        throw DbError(ErrNotADatabase, QStringLiteral("Cannot open the database. It may not be a database this "
                                                      "program recognizes, or the file may be corrupt."));
}

} // namespace db
