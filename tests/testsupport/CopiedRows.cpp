/*
 * Compares rows of two database files column by column and walks two branches in step.
 * BranchDifferences hands the walk to a BranchComparison, where Goal and Event descend through
 * under and pairs, and compare reads both rows and passes them to RowDifferences. What is found
 * gathers in one list, in the order of the walk. Each lookup opens its file anew and read-only, so
 * the comparison changes neither file.
 */
#include "testsupport/CopiedRows.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QSet>

#include <vector>

namespace CopiedRows {

QStringList Rule::SkippedIn(const QString& table) const
{
    // A table the rule does not name gives an empty list, so all its columns but Id are compared.
    return Skipped.value(table);
}

Rule Rule::Without(const QString& table, const QStringList& columns) const
{
    Rule more = *this;
    // The [] starts an empty list for a table not named yet; the rule it is called on stays as it
    // was.
    more.Skipped[table] += columns;
    return more;
}

Rule CopyRule()
{
    Rule rule;
    // The import id ties a row to the file it was imported from; a copy's
    // first store does not write it.
    rule.Skipped[QStringLiteral("Goals")] = {QStringLiteral("ParentId"), QStringLiteral("CreateDate"),
                                             QStringLiteral("ADate"), QStringLiteral("ImportId")};
    rule.Skipped[QStringLiteral("Events")] = {QStringLiteral("ParentId"), QStringLiteral("ParentType"),
                                              QStringLiteral("CreateDate"), QStringLiteral("ADate"),
                                              QStringLiteral("ImportId")};
    rule.Skipped[QStringLiteral("Recurrences")] = {QStringLiteral("EventId"), QStringLiteral("CreateDate")};
    rule.Skipped[QStringLiteral("Enhancements")] = {QStringLiteral("ParentId"), QStringLiteral("ParentType"),
                                                    QStringLiteral("CreateDate")};
    // These three link to their goal by GoalId alone. RowDifferences reports a skipped column that
    // neither row has, so a name added here must exist in the table.
    for (const char* list : {"Resources", "Challenges", "Requirements"})
        rule.Skipped[QLatin1String(list)] = {QStringLiteral("GoalId")};
    return rule;
}

QStringList Columns(const QString& file, const QString& table)
{
    db::Database d = db::Database::open(file, db::Access::ReadOnly);
    QStringList names;
    db::Query q(d, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
    while (q.next())
        names << q.text(0);
    return names;
}

QVariantMap Row(const QString& file, const QString& table, qint64 id)
{
    const QStringList columns = Columns(file, table);
    QVariantMap row;
    // With no columns the SELECT below would not parse; a missing table is answered like a missing
    // row.
    if (columns.isEmpty())
        return row;
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QLatin1Char('"') + c + QLatin1Char('"');
    db::Database d = db::Database::open(file, db::Access::ReadOnly);
    db::Query q(d, QStringLiteral("SELECT %1 FROM \"%2\" WHERE Id = ?").arg(quoted.join(QLatin1Char(',')), table), {id});
    if (!q.next())
        return row;
    // The SELECT names the columns in this same order, so result c belongs to columns[c]. A Null
    // is inserted too: the key's presence tells RowDifferences that the column exists.
    for (int c = 0; c < columns.size(); ++c)
        row.insert(columns[c], q.value(c));
    return row;
}

namespace {

QString shown(const QVariant& v)
{
    // Null stands without quotes, which keeps it apart from the text 'Null' and from an empty
    // text, shown as ''.
    if (!v.isValid() || v.isNull())
        return QStringLiteral("Null");
    if (v.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
    return v.toString();
}

bool same(const QVariant& a, const QVariant& b)
{
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    // Null equals only Null. Null against 0 gives true == false here, a difference, before ==
    // could convert either value.
    if (aNull || bNull)
        return aNull == bNull;
    return a == b;
}

} // namespace

QStringList RowDifferences(const QString& what, const QString& table, const QVariantMap& source,
                           const QVariantMap& copy, const QStringList& skipped)
{
    QStringList out;
    if (source.isEmpty() || copy.isEmpty()) {
        out << QStringLiteral("%1: %2 row missing").arg(what, source.isEmpty() ? QStringLiteral("source") : QStringLiteral("copy"));
        return out;
    }
    // A rule that names a column the table lacks compares less than it says.
    for (const QString& s : skipped) {
        // A name found in just one of the rows passes this check and is then skipped like any
        // other.
        if (!source.contains(s) && !copy.contains(s))
            out << QStringLiteral("%1: the rule leaves out %2.%3, which the table lacks").arg(what, table, s);
    }
    // The union of both rows' columns: the source's in the map's alphabetical order, then those
    // only the copy has.
    QStringList columns = source.keys();
    for (const QString& c : copy.keys())
        if (!source.contains(c))
            columns << c;
    for (const QString& c : columns) {
        if (c == QLatin1String("Id") || skipped.contains(c))
            continue;
        // A column one row lacks would read as an invalid value, which same() takes for Null.
        // Without this test an extra column holding Null would go unnoticed.
        if (!source.contains(c) || !copy.contains(c)) {
            out << QStringLiteral("%1: %2 only in the %3").arg(what, c, source.contains(c) ? QStringLiteral("source") : QStringLiteral("copy"));
            continue;
        }
        if (!same(source.value(c), copy.value(c)))
            out << QStringLiteral("%1: %2 %3 / %4").arg(what, c, shown(source.value(c)), shown(copy.value(c)));
    }
    return out;
}

namespace {

// An import file has no Occurrences table; a table a file lacks holds no rows.
std::vector<qint64> idsOf(const QString& file, const QString& table, const QString& sql, const QVariantList& params)
{
    std::vector<qint64> ids;
    db::Database d = db::Database::open(file, db::Access::ReadOnly);
    if (!d.hasTable(table))
        return ids;
    // The query lives inside the loop statement, so it is gone before the database closes.
    for (db::Query q(d, sql.arg(table), params); q.next();)
        ids.push_back(q.toInt64(0));
    return ids;
}

// One walk over a pair of branches. The set of rows met and the list of differences last for the
// whole walk, so each comparison needs an object of its own.
class BranchComparison {
public:
    BranchComparison(const QString& sourceFile, const QString& copyFile, const Rule& rule)
        : m_sourceFile(sourceFile), m_copyFile(copyFile), m_rule(rule)
    {
    }

    void Goal(qint64 source, qint64 copy)
    {
        // The row is marked before its children are visited. With goals linked 4 -> 7 -> 4, the
        // second visit to 4 returns here, even where the copy's links loop likewise.
        if (!enter(QStringLiteral("Goals"), source))
            return;
        compare(QStringLiteral("Goals"), source, copy);
        for (const char* list : {"Resources", "Challenges", "Requirements"})
            pairs(QLatin1String(list), QStringLiteral("SELECT Id FROM %1 WHERE GoalId = ? ORDER BY Id"), {source},
                  {copy}, source, [&](qint64 s, qint64 c) { compare(QLatin1String(list), s, c); });
        pairs(QStringLiteral("Goals"), QStringLiteral("SELECT Id FROM %1 WHERE ParentId = ? ORDER BY Id"), {source},
              {copy}, source, [&](qint64 s, qint64 c) { Goal(s, c); });
        under(2, source, 2, copy);
    }

    void Event(qint64 source, qint64 copy)
    {
        if (!enter(QStringLiteral("Events"), source))
            return;
        compare(QStringLiteral("Events"), source, copy);
        pairs(QStringLiteral("Recurrences"), QStringLiteral("SELECT Id FROM %1 WHERE EventId = ? ORDER BY Id"),
              {source}, {copy}, source, [&](qint64 s, qint64 c) { compare(QStringLiteral("Recurrences"), s, c); });
        // Rows under an event carry its style as their ParentType. Each side's style is read from
        // its own file: if the source has 3 and the copy 5, the children are sought under 3 and
        // under 5, and are still compared while compare reports the style itself. A missing row
        // gives 0.
        const short sourceStyle = short(Row(m_sourceFile, QStringLiteral("Events"), source)
                                            .value(QStringLiteral("EventStyle")).toInt());
        const short copyStyle = short(Row(m_copyFile, QStringLiteral("Events"), copy)
                                          .value(QStringLiteral("EventStyle")).toInt());
        under(sourceStyle, source, copyStyle, copy);
    }

    QStringList Differences;

private:
    // The events and questions under a goal (type 2) or an event (its style).
    void under(short sourceType, qint64 source, short copyType, qint64 copy)
    {
        // Goals and events number their rows separately, so goal 5 and event 5 can both have rows
        // with ParentId 5; ParentType tells them apart. idsOf puts the table's name in for %1.
        const QString sql = QStringLiteral("SELECT Id FROM %1 WHERE ParentId = ? AND ParentType = ? ORDER BY Id");
        pairs(QStringLiteral("Events"), sql, {source, sourceType}, {copy, copyType}, source,
              [&](qint64 s, qint64 c) { Event(s, c); });
        pairs(QStringLiteral("Enhancements"), sql, {source, sourceType}, {copy, copyType}, source,
              [&](qint64 s, qint64 c) { compare(QStringLiteral("Enhancements"), s, c); });
    }

    // Pairs the children by position, not by content. Sources 4, 5, 6 against copies 10, 11 give
    // one line for the count, then 4 with 10 and 5 with 11; 6 is left uncompared. If 5 was the row
    // not copied, the differences listed for 5 -> 11 come from that shift, so read the count line
    // first.
    template <class Each>
    void pairs(const QString& table, const QString& sql, const QVariantList& sourceParams,
               const QVariantList& copyParams, qint64 parent, Each each)
    {
        const std::vector<qint64> sources = idsOf(m_sourceFile, table, sql, sourceParams);
        const std::vector<qint64> copies = idsOf(m_copyFile, table, sql, copyParams);
        if (sources.size() != copies.size())
            Differences << QStringLiteral("%1 under %2: %3 in the source, %4 in the copy")
                               .arg(table)
                               .arg(parent)
                               .arg(sources.size())
                               .arg(copies.size());
        for (size_t i = 0; i < sources.size() && i < copies.size(); ++i)
            each(sources[i], copies[i]);
    }

    void compare(const QString& table, qint64 source, qint64 copy)
    {
        const QString what = QStringLiteral("%1 %2 -> %3").arg(table).arg(source).arg(copy);
        // A row that is not there arrives as an empty map, which RowDifferences turns into a "row
        // missing" line.
        Differences << RowDifferences(what, table, Row(m_sourceFile, table, source), Row(m_copyFile, table, copy),
                                      m_rule.SkippedIn(table));
    }

    // A source branch whose links come back to a row already met ends there.
    bool enter(const QString& table, qint64 id)
    {
        // The table's name is part of the key because a goal and an event may share an Id: Goals5
        // and Events5 are different rows.
        const QString key = table + QString::number(id);
        if (m_met.contains(key))
            return false;
        m_met.insert(key);
        return true;
    }

    QString m_sourceFile;
    QString m_copyFile;
    Rule m_rule;
    // Holds keys of source rows only; the copy's rows are not tracked.
    QSet<QString> m_met;
};

} // namespace

// A top row missing on either side yields its "row missing" line, and the walk still goes on to
// look for rows under that id.
QStringList BranchDifferences(Kind kind, const QString& sourceFile, qint64 sourceId, const QString& copyFile,
                              qint64 copyId, const Rule& rule)
{
    BranchComparison comparison(sourceFile, copyFile, rule);
    if (kind == Kind::Goal)
        comparison.Goal(sourceId, copyId);
    else
        comparison.Event(sourceId, copyId);
    return comparison.Differences;
}

} // namespace CopiedRows
