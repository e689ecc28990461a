#include "platform/db/KnownTables.h"

#include "platform/db/CommitStamp.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace db {

namespace {

struct Column {
    QString name;
    QString type;
    bool generated = false;
};

// A table as the file holds it: its name, the text of its definition and
// its columns in order.
struct HeldTable {
    QString name;
    QString sql;
    std::vector<Column> columns;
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
    table(CommitStampTable(), {QString::fromLatin1(kCommitMarksField)});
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

KnownTables& KnownTables::index(const QString& table, const QStringList& columns, const QString& rows)
{
    m_indexes.emplace_back(table.toLower(), indexSql(table, columns, rows));
    return *this;
}

const KnownTables::Known* KnownTables::find(const QString& table) const
{
    const auto known = std::find_if(m_tables.begin(), m_tables.end(),
                                    [&](const Known& k) { return sameName(k.def.name(), table); });
    return known == m_tables.end() ? nullptr : &*known;
}

namespace {

// Whether the file holds the table as the program writes it: each column
// one of the program's, now or in its older type, with the text the program
// writes of that column; the columns in the file's order (the upgrade adds
// its fields last) and nothing else in the text; every column of the
// program's there but those an older file may lack.
bool asMade(const TableDef& def, const QStringList& mayLack, const std::vector<FieldDef>& older, const HeldTable& held)
{
    QStringList columns;
    columns.reserve(qsizetype(held.columns.size()));
    for (const Column& c : held.columns) {
        if (c.generated)
            return false;
        const auto isIt = [&](const FieldDef& f) { return sameName(f.name, c.name) && typeOf(f) == c.type; };
        auto made = std::find_if(def.fields().begin(), def.fields().end(), isIt);
        if (made == def.fields().end()) {
            made = std::find_if(older.begin(), older.end(), isIt);
            if (made == older.end())
                return false;
        }
        columns << TableDef::columnSql(*made);
    }
    const auto present = [&](const FieldDef& f) {
        return mayLack.contains(f.name, Qt::CaseInsensitive)
            || std::any_of(held.columns.begin(), held.columns.end(), [&](const Column& c) { return sameName(c.name, f.name); });
    };
    if (!std::all_of(def.fields().begin(), def.fields().end(), present))
        return false;
    return held.sql
        == QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdentifier(def.name()), columns.join(QStringLiteral(", ")));
}

} // namespace

QString KnownTables::foreignTable(Database& file) const
{
    // The program makes no trigger and no view in any of its files.
    Query foreign(file, QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('trigger', 'view') LIMIT 1"));
    if (foreign.next())
        return foreign.text(0);
    // Every table with the text of its definition and its columns, from the
    // definitions the engine read at the opening; a generated column is the
    // file's own SQL.
    std::vector<HeldTable> tables;
    Query q(file, QStringLiteral("SELECT m.name, m.sql, c.name, c.type, c.hidden FROM sqlite_master AS m "
                                 "JOIN pragma_table_xinfo(m.name) AS c WHERE m.type = 'table' "
                                 "ORDER BY m.rowid, c.cid"));
    while (q.next()) {
        if (tables.empty() || tables.back().name != q.text(0))
            tables.push_back({q.text(0), q.text(1), {}});
        tables.back().columns.push_back({q.text(2), q.text(3).trimmed().toUpper(), q.toInt(4) != 0});
    }
    for (const HeldTable& held : tables) {
        if (const Known* known = find(held.name); known && !asMade(known->def, known->mayLack, known->older, held))
            return known->def.name();
    }
    // The indexes of a known table, each with the text the program writes
    // of it. Those the engine makes for a table's own keys have no text:
    // the table's text, taken above, holds their keys.
    Query indexes(file, QStringLiteral("SELECT tbl_name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                       "ORDER BY rowid"));
    while (indexes.next()) {
        const Known* known = find(indexes.text(0));
        if (!known)
            continue;
        const QString table = indexes.text(0).toLower();
        const QString sql = indexes.text(1);
        if (std::none_of(m_indexes.begin(), m_indexes.end(),
                         [&](const auto& made) { return made.first == table && made.second == sql; }))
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
