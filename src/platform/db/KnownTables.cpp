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
    Known known{def, mayLack, QStringLiteral("CREATE TABLE %1 (").arg(quoteIdentifier(def.name())), {}};
    for (const std::vector<FieldDef>* fields : {&def.fields(), &older}) {
        for (const FieldDef& f : *fields)
            known.made.push_back({f.name, typeOf(f), TableDef::columnSql(f)});
    }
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
bool asMade(const KnownTables::Known& known, const HeldTable& held)
{
    QStringList columns;
    columns.reserve(qsizetype(held.columns.size()));
    for (const Column& c : held.columns) {
        if (c.generated)
            return false;
        const auto made = std::find_if(known.made.begin(), known.made.end(), [&](const KnownTables::Made& f) {
            return sameName(f.name, c.name) && f.type == c.type;
        });
        if (made == known.made.end())
            return false;
        columns << made->sql;
    }
    const auto present = [&](const FieldDef& f) {
        return known.mayLack.contains(f.name, Qt::CaseInsensitive)
            || std::any_of(held.columns.begin(), held.columns.end(), [&](const Column& c) { return sameName(c.name, f.name); });
    };
    if (!std::all_of(known.def.fields().begin(), known.def.fields().end(), present))
        return false;
    return held.sql == known.opening + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

QString KnownTables::foreignTable(Database& file) const
{
    // The file's definitions, read once in the order the file keeps them.
    // Nothing here sorts: a sort of the definitions' texts, as large as
    // the tables' definitions times their columns, would go through a
    // temporary file, and an opening would fail, or a file pass unread,
    // on a full temporary folder.
    struct Definition {
        QString type;
        QString name;
        QString table;
        QString sql;
        bool hasSql = false;
        bool plain = false;
    };
    //
    // Only what can be the program's is copied out of the file: a name no
    // longer than the longest known one, and the text of a known table and
    // of the indexes on one. A file may hold a table of another program's
    // whose name and text are millions of characters long; a longer name
    // or type is cut, and so matches none of the program's.
    qsizetype longest = 0;
    QStringList placeholders;
    QVariantList names;
    for (const Known& k : m_tables) {
        longest = std::max(longest, k.def.name().size());
        placeholders << QStringLiteral("?%1").arg(names.size() + 1);
        names << k.def.name();
    }
    const QString known = placeholders.join(QLatin1Char(','));
    //
    // The engine reads a row's type, name and table name as C texts, up to
    // their first NUL, a BLOB as the text it holds, and takes a row whose
    // object its text makes when these agree with it so, in any case. The
    // comparisons here are of whole values: "Goals" followed by a NUL, or
    // the BLOB "Goals", is no known name to them, while the engine builds a
    // unique index on Goals from such a row all the same. So a row whose
    // type, name or table name is not a text, or holds a NUL, is none of
    // the program's, nor one whose text is neither a text nor Null. The
    // query itself says so of every row, in its last column, 1 only for a
    // plain row (a Null there is not plain). The NUL is looked for in the
    // first bytes of the type, name and table name, as many as can hold one
    // character more than the longest name the program knows (cut as bytes:
    // substr() of a text stops at a NUL). A NUL further on leaves a text,
    // as the engine reads it, longer than any known one, so no whole value
    // and no C text of that row is the program's either way; and a name
    // millions of characters long is not searched through.
    const int bytes = int(4 * (longest + 1));
    const auto nulIn = [&](const char* column) {
        return QStringLiteral("instr(CAST(substr(CAST(%1 AS BLOB), 1, %2) AS TEXT), char(0)) = 0")
            .arg(QLatin1String(column))
            .arg(bytes);
    };
    std::vector<Definition> definitions;
    {
        Query schema(file, QStringLiteral("SELECT substr(type, 1, 8), substr(name, 1, %1), substr(tbl_name, 1, %1), "
                                          "CASE WHEN name COLLATE NOCASE IN (%2) OR tbl_name COLLATE NOCASE IN (%2) "
                                          "THEN sql END, "
                                          "typeof(type) = 'text' AND typeof(name) = 'text' AND typeof(tbl_name) = 'text' "
                                          "AND typeof(sql) IN ('text', 'null') AND %3 AND %4 AND %5 FROM sqlite_master")
                                .arg(longest + 1)
                                .arg(known, nulIn("type"), nulIn("name"), nulIn("tbl_name")),
                       names);
        while (schema.next())
            definitions.push_back({schema.text(0), schema.text(1), schema.text(2), schema.text(3), !schema.isNull(3),
                                   !schema.isNull(4) && schema.toInt(4) == 1});
    }
    for (const Definition& d : definitions) {
        if (!d.plain)
            return QStringLiteral("sqlite_master");
    }
    // Every row's type is written exactly "table" or "index". The engine
    // builds an object from a row whatever the case of its type ("TRIGGER"
    // builds a trigger), but its own copy of a file (VACUUM, which the
    // closing's compaction makes) takes only the rows typed exactly so: a
    // table typed "TABLE" would be gone after the first compaction. The
    // program writes its types so and makes no trigger and no view in any
    // of its files; any other row is none of the program's.
    for (const Definition& d : definitions) {
        if (d.type != QLatin1String("table") && d.type != QLatin1String("index"))
            return d.name.isEmpty() ? QStringLiteral("sqlite_master") : d.name;
    }
    // Each known table with its columns, from the definitions the engine
    // read at the opening; a generated column is the file's own SQL. A
    // table of another name is not read: the engine may not be able to (a
    // virtual table of a module it lacks), and it is none of the program's.
    for (const Definition& d : definitions) {
        const Known* known = d.type == QLatin1String("table") ? find(d.name) : nullptr;
        if (!known)
            continue;
        // The program's text of a table begins so: one of another kind (a
        // virtual table), whose columns the engine might not even read, is
        // not the program's.
        if (!d.sql.startsWith(known->opening))
            return known->def.name();
        HeldTable held{d.name, d.sql, {}};
        Query columns(file, QStringLiteral("PRAGMA main.table_xinfo(%1)").arg(quoteIdentifier(d.name)));
        const int name = columns.column(QStringLiteral("name"));
        const int type = columns.column(QStringLiteral("type"));
        const int hidden = columns.column(QStringLiteral("hidden"));
        while (columns.next())
            held.columns.push_back({columns.text(name), columns.text(type).trimmed().toUpper(), columns.toInt(hidden) != 0});
        if (!asMade(*known, held))
            return known->def.name();
    }
    // The indexes of a known table, each with the text the program writes
    // of it. Those the engine makes for a table's own keys have no text:
    // the table's text, taken above, holds their keys.
    for (const Definition& d : definitions) {
        const Known* known = d.type == QLatin1String("index") && d.hasSql ? find(d.table) : nullptr;
        if (!known)
            continue;
        const QString table = d.table.toLower();
        if (std::none_of(m_indexes.begin(), m_indexes.end(),
                         [&](const auto& made) { return made.first == table && made.second == d.sql; }))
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
