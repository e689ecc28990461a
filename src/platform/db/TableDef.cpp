/*
 * Builds the SQL text for tables and indexes from field definitions, and reads a column's declared
 * type back into a definition. Calls to key() and field() append to one list, whose order becomes
 * the column order when createSql() joins what columnSql() gives for each field. One table of type
 * names serves both directions, so a type written by declaredType() is recognized by
 * fromDeclared(). No database is touched here.
 */
#include "platform/db/TableDef.h"

#include <QRegularExpression>

namespace db {

namespace {
// The declared types name the original types and still give SQLite the right
// affinity: "INT" in a name means integer affinity, "CHAR"/"TEXT" text,
// "FLOA"/"DOUB" real.
struct TypeName { FieldType type; const char* declared; };
// Entries must stay distinct and upper case, because fromDeclared() compares them whole with an
// upper-cased declaration.
constexpr TypeName kTypeNames[] = {
    {FieldType::YesNo, "YESNO_INT"},
    {FieldType::Byte, "BYTE_INT"},
    {FieldType::Integer, "SHORT_INT"},
    {FieldType::Long, "LONG_INT"},
    {FieldType::Currency, "CURRENCY_DOUBLE"},
    {FieldType::Single, "SINGLE_FLOAT"},
    {FieldType::Double, "DOUBLE"},
    {FieldType::DateTime, "DATETIME_DOUBLE"},
    {FieldType::Text, "VARCHAR"},
    {FieldType::Memo, "MEMO_TEXT"},
};
} // namespace

// Doubling inner quotes keeps the name one identifier: a"b becomes "a""b".
QString quoteIdentifier(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString indexName(const QString& table, const QStringList& columns, const QString& rows)
{
    QString name = QStringLiteral("ix_%1_%2").arg(table, columns.join(QLatin1Char('_')));
    if (!rows.isEmpty()) {
        name += QLatin1Char('_');
        // Spaces, quotes and operators drop out: table T, column A and the condition "Done" = 0
        // give ix_T_A_Done0. Conditions that differ only in such characters get the same name.
        for (const QChar c : rows) {
            if (c.isLetterOrNumber())
                name += c;
        }
    }
    return name;
}

QString indexSql(const QString& table, const QStringList& columns, const QString& rows)
{
    QStringList quoted;
    for (const auto& c : columns)
        quoted << quoteIdentifier(c);
    // The condition goes in as raw SQL, so the caller must quote the names inside it. Passing all
    // texts to one arg() call keeps a %1 within a name from being replaced.
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)%4")
        .arg(quoteIdentifier(indexName(table, columns, rows)), quoteIdentifier(table), quoted.join(QStringLiteral(", ")),
             rows.isEmpty() ? QString() : QStringLiteral(" WHERE ") + rows);
}

TableDef::TableDef(QString name)
    : m_name(std::move(name))
{
}

TableDef& TableDef::key(const QString& name)
{
    m_fields.push_back({name, FieldType::Long, 0, true});
    return *this;
}

TableDef& TableDef::field(const QString& name, FieldType type, int size)
{
    // A size given for another type is dropped, so it cannot make two otherwise equal definitions
    // differ.
    m_fields.push_back({name, type, type == FieldType::Text ? size : 0, false});
    return *this;
}

QString TableDef::declaredType(const FieldDef& f)
{
    for (const auto& t : kTypeNames) {
        if (t.type == f.type) {
            QString s = QString::fromLatin1(t.declared);
            if (f.type == FieldType::Text)
                s += QStringLiteral("(%1)").arg(f.size);
            return s;
        }
    }
    return QStringLiteral("LONG_INT");
}

// VARCHAR(50) gives Text with size 50, and an unknown declaration falls back to Long.
FieldDef TableDef::fromDeclared(const QString& name, const QString& declared)
{
    FieldDef f;
    f.name = name;
    static const QRegularExpression textRe(QStringLiteral("^VARCHAR\\((\\d+)\\)$"));
    const QString d = declared.trimmed().toUpper();
    if (d == QLatin1String("INTEGER")) {  // the auto-increment key
        f.type = FieldType::Long;
        f.autoIncrement = true;
        return f;
    }
    if (const auto m = textRe.match(d); m.hasMatch()) {
        f.type = FieldType::Text;
        f.size = m.captured(1).toInt();
        return f;
    }
    for (const auto& t : kTypeNames) {
        if (d == QLatin1String(t.declared)) {
            f.type = t.type;
            return f;
        }
    }
    f.type = FieldType::Long;
    return f;
}

QString TableDef::columnSql(const FieldDef& f)
{
    const QString col = quoteIdentifier(f.name);
    // SQLite accepts AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY KEY, so a key
    // bypasses declaredType(), which would give LONG_INT.
    if (f.autoIncrement)
        return col + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    QString sql = col + QLatin1Char(' ') + declaredType(f);
    // The original engine refuses values its field cannot hold; the named
    // checks let the layer turn SQLite's refusal into the same errors.
    switch (f.type) {
    case FieldType::Text:
        // The vt_size_ and vt_range_ prefixes must match those translate() searches for in
        // SQLite's message. A Null passes these checks, since SQLite refuses only a false result.
        sql += QStringLiteral(" COLLATE NOCASE CONSTRAINT %1 CHECK (length(%2) <= %3)")
                   .arg(quoteIdentifier(QStringLiteral("vt_size_") + f.name), col)
                   .arg(f.size);
        break;
    case FieldType::Memo:
        sql += QStringLiteral(" COLLATE NOCASE");
        break;
    case FieldType::Integer:
        sql += QStringLiteral(" CONSTRAINT %1 CHECK (%2 BETWEEN -32768 AND 32767)")
                   .arg(quoteIdentifier(QStringLiteral("vt_range_") + f.name), col);
        break;
    case FieldType::Byte:
        sql += QStringLiteral(" CONSTRAINT %1 CHECK (%2 BETWEEN 0 AND 255)")
                   .arg(quoteIdentifier(QStringLiteral("vt_range_") + f.name), col);
        break;
    default:
        break;
    }
    return sql;
}

QString TableDef::createSql() const
{
    QStringList cols;
    for (const auto& f : m_fields)
        cols << columnSql(f);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdentifier(m_name), cols.join(QStringLiteral(", ")));
}

} // namespace db
