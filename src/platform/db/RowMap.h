#pragma once
// The row map of a table: one declaration that names, for every stored
// column, the member of an entity that holds it, what a Null gives it and
// how it is written. The entities load, update and insert their rows
// through the three operations below and never name a column by hand.
//
//     const db::RowMap<cScratchPad>& cScratchPad::Columns()
//     {
//         static const db::RowMap<cScratchPad> map(RoutineSchema::ScratchPad().def, {
//             VANTREL_COLUMN(cScratchPad, Title),
//             VANTREL_COLUMN(cScratchPad, Contents),
//             VANTREL_COLUMN(cScratchPad, IsDefault),
//         });
//         return map;
//     }
//
// One conversion policy holds for every entity: a stored value that is not
// a number where the member is one fails with 13 "Type mismatch", and a
// number the member cannot hold fails with 6 "Overflow", as the runtime's
// own conversions do. A load that fails keeps the members read before the
// failing column and leaves the others as they were.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>
#include <type_traits>
#include <vector>

namespace db {

// The kinds of member a column can fill.
enum class MemberType { Bool, Int16, Int32, Float, Double, Text };

// A column and the member it fills.
template <class Row>
struct MappedColumn {
    QString column;                       // as the table spells it
    QString member;                       // the member's own name, from the member itself, for the checks
    MemberType type = MemberType::Int32;
    QVariant (*get)(const Row&) = nullptr;
    void (*set)(Row&, const QVariant&) = nullptr;  // given a value of the member's type
    // The same without a QVariant, for the values most rows hold: a whole
    // number (in the member's range) into a flag or whole-number member, a
    // text into a text member. Null where the member is of another type.
    void (*setWhole)(Row&, qint64) = nullptr;
    void (*setText)(Row&, QString&&) = nullptr;
    QVariant ifNull;                      // invalid: a Null keeps the member's value
    bool trimmed = false;                 // blanks cut around a text at every write
    bool trimmedOnInsert = false;         // ... only when the row is added
    bool insertOnly = false;              // written when the row is added, never updated
    bool updateOnly = false;              // written by updates, never by the insert: a new row holds Null
    bool digitsAsText = false;            // a whole number held as its digits in a Text column
    bool bookkeeping = false;             // no window shows it (an export flag, a stamp, the tree's state)
};

// Options of a column's declaration.
namespace col {
struct Trimmed {};
struct TrimmedOnInsert {};
struct InsertOnly {};
struct UpdateOnly {};
struct DigitsAsText {};
// A column the program keeps for itself: no window shows or sets it (an
// export flag, an import stamp, whether the tree shows the item open).
struct Bookkeeping {};
// A Null gives this value instead of keeping the member.
struct NullGives {
    QVariant value;
};
// The column's name where it differs from the member's.
struct Named {
    const char* column;
};
} // namespace col

// The failure of an update whose row is gone.
class RowVanished : public DbError {
public:
    RowVanished() : DbError(ErrNoCurrentRecord, QStringLiteral("No current record.")) {}
};

namespace detail {

template <class T>
constexpr MemberType memberTypeOf()
{
    if constexpr (std::is_same_v<T, bool>)
        return MemberType::Bool;
    else if constexpr (std::is_same_v<T, qint16>)
        return MemberType::Int16;
    else if constexpr (std::is_same_v<T, qint32>)
        return MemberType::Int32;
    else if constexpr (std::is_same_v<T, float>)
        return MemberType::Float;
    else if constexpr (std::is_same_v<T, double>)
        return MemberType::Double;
    else {
        static_assert(std::is_same_v<T, QString>, "a mapped member is bool, qint16, qint32, float, double or QString");
        return MemberType::Text;
    }
}

template <class T>
QVariant toVariant(const T& v)
{
    if constexpr (std::is_same_v<T, qint16>)
        return QVariant(int(v));
    else
        return QVariant(v);
}

template <auto Member>
struct MemberOf;
template <class R, class T, T R::*Member>
struct MemberOf<Member> {
    using Row = R;
    using Type = T;
};

// The stored value of a column as its member's value; throws 13 or 6.
QVariant fromStored(MemberType type, bool digitsAsText, const QVariant& stored, const QString& column);
// The same for a whole number stored, into a flag or whole-number member.
qint64 wholeFromStored(MemberType type, qint64 stored, const QString& column);

// The typed setters of a member of type T reached through `at`.
template <class Row, class T, class At>
void setTypedSetters(MappedColumn<Row>& c)
{
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, qint16> || std::is_same_v<T, qint32>)
        c.setWhole = [](Row& r, qint64 v) { At::member(r) = T(v); };
    else if constexpr (std::is_same_v<T, QString>)
        c.setText = [](Row& r, QString&& v) { At::member(r) = std::move(v); };
}
// A member's value as the column stores it.
QVariant toStored(MemberType type, bool digitsAsText, bool trim, const QVariant& value);
// Whether a member of the type can hold every value of the field.
bool canHold(MemberType type, bool digitsAsText, const FieldDef& field);
QString keyOf(const TableDef& table);

// The name of the member a pointer to member names, as the compiler spells
// it ("&cGoal::ADate" gives "ADate"). The checks pair columns with members by
// this name, never by the text a declaration gives, so a declaration that
// hands a column to another member's name cannot pass them.
QString memberNameIn(const char* signature);
template <auto Member>
QString memberName()
{
    return memberNameIn(__PRETTY_FUNCTION__);
}

template <class Row> void applyOption(MappedColumn<Row>& c, col::Trimmed) { c.trimmed = true; }
template <class Row> void applyOption(MappedColumn<Row>& c, col::TrimmedOnInsert) { c.trimmedOnInsert = true; }
template <class Row> void applyOption(MappedColumn<Row>& c, col::InsertOnly) { c.insertOnly = true; }
template <class Row> void applyOption(MappedColumn<Row>& c, col::UpdateOnly) { c.updateOnly = true; }
template <class Row> void applyOption(MappedColumn<Row>& c, col::DigitsAsText) { c.digitsAsText = true; }
template <class Row> void applyOption(MappedColumn<Row>& c, col::Bookkeeping) { c.bookkeeping = true; }
template <class Row> void applyOption(MappedColumn<Row>& c, const col::NullGives& o) { c.ifNull = o.value; }
template <class Row> void applyOption(MappedColumn<Row>& c, col::Named o) { c.column = QString::fromLatin1(o.column); }

} // namespace detail

// The column of a member of Row, also one Row has from a base (a value the
// entity is made of); VANTREL_COLUMN names it after the member.
template <class Row, auto Member, class... Options>
auto ColumnOf(const char* columnName, Options&&... options)
{
    using T = typename detail::MemberOf<Member>::Type;
    MappedColumn<Row> c;
    c.column = QString::fromLatin1(columnName);
    c.member = detail::memberName<Member>();
    c.type = detail::memberTypeOf<T>();
    c.get = [](const Row& r) { return detail::toVariant(r.*Member); };
    c.set = [](Row& r, const QVariant& v) { r.*Member = v.value<T>(); };
    struct At {
        static T& member(Row& r) { return r.*Member; }
    };
    detail::setTypedSetters<Row, T, At>(c);
    (detail::applyOption(c, std::forward<Options>(options)), ...);
    return c;
}

// The column of a member of a member (a flag of a set the entity holds).
template <class Row, auto Outer, auto Inner, class... Options>
auto NestedColumnOf(const char* columnName, Options&&... options)
{
    using T = typename detail::MemberOf<Inner>::Type;
    MappedColumn<Row> c;
    c.column = QString::fromLatin1(columnName);
    c.member = detail::memberName<Inner>();
    c.type = detail::memberTypeOf<T>();
    c.get = [](const Row& r) { return detail::toVariant((r.*Outer).*Inner); };
    c.set = [](Row& r, const QVariant& v) { (r.*Outer).*Inner = v.value<T>(); };
    struct At {
        static T& member(Row& r) { return (r.*Outer).*Inner; }
    };
    detail::setTypedSetters<Row, T, At>(c);
    (detail::applyOption(c, std::forward<Options>(options)), ...);
    return c;
}

#define VANTREL_COLUMN(Row, Member, ...) ::db::ColumnOf<Row, &Row::Member>(#Member __VA_OPT__(, ) __VA_ARGS__)

template <class Row>
class RowMap {
public:
    // The columns in the order they are read; a failing column stops the
    // load there.
    RowMap(const TableDef& table, std::initializer_list<MappedColumn<Row>> columns)
        : m_table(table), m_columns(columns), m_key(detail::keyOf(table))
    {
        QStringList all;
        QStringList updated;
        for (const auto& c : m_columns) {
            all << quoteIdentifier(c.column);
            if (!c.insertOnly)
                updated << quoteIdentifier(c.column) + QStringLiteral(" = ?");
        }
        const QString tableName = quoteIdentifier(m_table.name());
        const QString key = quoteIdentifier(m_key);
        m_select = QStringLiteral("SELECT %1, %2 FROM %3 WHERE ").arg(key, all.join(QStringLiteral(", ")), tableName);
        m_update = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(tableName, updated.join(QStringLiteral(", ")), key);
        for (const auto& c : m_columns) {
            if (!c.updateOnly)
                m_insertColumns << c.column;
        }
    }
    RowMap(const RowMap&) = delete;
    RowMap& operator=(const RowMap&) = delete;

    const TableDef& table() const { return m_table; }
    const QString& key() const { return m_key; }
    const std::vector<MappedColumn<Row>>& columns() const { return m_columns; }

    // What does not fit the table's definition: a column the table lacks
    // (names compared exactly), a member that cannot hold its field.
    QStringList mismatches() const
    {
        QStringList problems;
        for (const auto& c : m_columns) {
            const FieldDef* field = nullptr;
            for (const auto& f : m_table.fields()) {
                if (f.name == c.column)
                    field = &f;
            }
            if (!field)
                problems << QStringLiteral("%1.%2: no such column").arg(m_table.name(), c.column);
            else if (!detail::canHold(c.type, c.digitsAsText, *field))
                problems << QStringLiteral("%1.%2: member %3 cannot hold the field").arg(m_table.name(), c.column, c.member);
        }
        return problems;
    }

    // Loads the row with the key; false when there is none.
    bool load(Database& db, Row& row, qint64 key) const
    {
        return loadWhere(db, row, m_key, key, nullptr);
    }

    // Loads the first row, in key order, whose column holds the value; false
    // when no row matches. The row's key is handed out before its columns
    // are read, so a column that fails leaves it known. The column is one
    // of the map's.
    bool loadFirst(Database& db, Row& row, const QString& column, const QVariant& value, qint64& key) const
    {
        requireColumn(column);
        return loadWhere(db, row, column, value, &key);
    }

    // The key of the first row, in key order, whose columns hold the values
    // (each compared with "="); nothing when no row does. Every column is
    // one of the map's.
    std::optional<qint64> firstKeyWhere(Database& db, std::initializer_list<std::pair<QString, QVariant>> equal) const
    {
        QStringList terms;
        QVariantList values;
        for (const auto& [column, value] : equal) {
            requireColumn(column);
            terms << quoteIdentifier(column) + QStringLiteral(" = ?");
            values << value;
        }
        Q_ASSERT(!terms.isEmpty());
        const QVariant key = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1 LIMIT 1")
                                           .arg(quoteIdentifier(m_key), quoteIdentifier(m_table.name()),
                                                terms.join(QStringLiteral(" AND "))),
                                       values);
        if (key.isNull() || !key.isValid())
            return std::nullopt;
        return key.toLongLong();
    }

    // Deletes the row with the key; a key that names no row deletes nothing.
    void remove(Database& db, qint64 key) const
    {
        db.execute(
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoteIdentifier(m_table.name()), quoteIdentifier(m_key)),
            {key});
    }

    // For a list read in one query: the key and the map's columns, in the
    // order read() takes them, each qualified by the table's name or alias
    // in the query ("r.Id, r.EventId, ...").
    QString selectList(const QString& qualifier) const
    {
        const QString prefix = quoteIdentifier(qualifier) + QLatin1Char('.');
        QStringList all{prefix + quoteIdentifier(m_key)};
        for (const auto& c : m_columns)
            all << prefix + quoteIdentifier(c.column);
        return all.join(QStringLiteral(", "));
    }

    // The columns a window shows and sets (bookkeeping false), or the
    // program's own (true), as the table spells them.
    QStringList columnNames(bool bookkeeping) const
    {
        QStringList names;
        for (const auto& c : m_columns) {
            if (c.bookkeeping == bookkeeping)
                names << c.column;
        }
        return names;
    }
    // The positions of those columns, for selectList and readPart.
    std::vector<size_t> partOf(bool bookkeeping) const
    {
        std::vector<size_t> positions;
        for (size_t i = 0; i < m_columns.size(); ++i) {
            if (m_columns[i].bookkeeping == bookkeeping)
                positions.push_back(i);
        }
        return positions;
    }

    // How many columns selectList names: the key and every column.
    int width() const { return 1 + int(m_columns.size()); }

    // A list that shows a few of a row's fields reads only their columns:
    // the positions of the named columns (each one of the map's) in the
    // map, for selectList and readPart.
    std::vector<size_t> part(std::initializer_list<const char*> columns) const
    {
        std::vector<size_t> positions;
        positions.reserve(columns.size());
        for (const char* name : columns) {
            const auto found = std::find_if(m_columns.begin(), m_columns.end(),
                                            [&](const auto& c) { return c.column == QLatin1String(name); });
            Q_ASSERT(found != m_columns.end());
            positions.push_back(size_t(found - m_columns.begin()));
        }
        return positions;
    }
    // The key and the part's columns, qualified as selectList qualifies them.
    QString selectList(const QString& qualifier, const std::vector<size_t>& part) const
    {
        const QString prefix = quoteIdentifier(qualifier) + QLatin1Char('.');
        QStringList all{prefix + quoteIdentifier(m_key)};
        for (const size_t i : part)
            all << prefix + quoteIdentifier(m_columns[i].column);
        return all.join(QStringLiteral(", "));
    }
    // Reads the key and the part's columns, laid out by selectList(qualifier,
    // part) from column first on, under the rules of a load; the row's
    // other members keep their values.
    void readPart(const Query& q, int first, Row& row, qint64& key, const std::vector<size_t>& part) const
    {
        key = q.toInt64(first);
        for (size_t i = 0; i < part.size(); ++i)
            readColumn(q, first + 1 + int(i), m_columns[part[i]], row);
    }

    // Reads the query's current row, laid out by selectList from column
    // first on, into the row: the key, then the columns under the rules of
    // a load. The key is handed out before the columns are read, so a
    // column that fails leaves it known.
    void read(const Query& q, int first, Row& row, qint64& key) const
    {
        key = q.toInt64(first);
        readColumns(q, first + 1, row);
    }

    // Writes the row into the row with the key; a row that is gone fails
    // with RowVanished.
    void update(Database& db, const Row& row, qint64 key) const
    {
        QVariantList values;
        for (const auto& c : m_columns) {
            if (!c.insertOnly)
                values << detail::toStored(c.type, c.digitsAsText, c.trimmed, c.get(row));
        }
        values << key;
        // One value for each "?" of the statement built from the same map.
        Q_ASSERT(values.size() == m_update.count(QLatin1Char('?')));
        if (db.execute(m_update, values) == 0)
            throw RowVanished();
    }

    // Adds the row in one statement and answers its key.
    qint64 insert(Database& db, const Row& row) const
    {
        QVariantList values;
        values.reserve(m_insertColumns.size());
        for (const auto& c : m_columns) {
            if (!c.updateOnly)
                values << detail::toStored(c.type, c.digitsAsText, c.trimmed || c.trimmedOnInsert, c.get(row));
        }
        Q_ASSERT(values.size() == m_insertColumns.size());
        return db.append(m_table.name(), m_insertColumns, values);
    }

private:
    void requireColumn(const QString& column) const
    {
        for (const auto& c : m_columns) {
            if (c.column == column)
                return;
        }
        throw DbError(ErrMissingField, QStringLiteral("Item not found in this collection: '%1'.").arg(column));
    }

    bool loadWhere(Database& db, Row& row, const QString& column, const QVariant& value, qint64* key) const
    {
        // The key comes first, then the columns in the map's order.
        Query q(db, m_select + quoteIdentifier(column) + QStringLiteral(" = ? ORDER BY ") + quoteIdentifier(m_key)
                        + QStringLiteral(" LIMIT 1"),
                {value});
        if (!q.next())
            return false;
        if (key)
            *key = q.toInt64(0);
        readColumns(q, 1, row);
        return true;
    }

    void readColumns(const Query& q, int first, Row& row) const
    {
        // The query holds every column of the map from `first` on.
        Q_ASSERT(first >= 0 && q.columnCount() >= first + int(m_columns.size()));
        for (int i = 0; i < int(m_columns.size()); ++i)
            readColumn(q, first + i, m_columns[size_t(i)], row);
    }

    static void readColumn(const Query& q, int at, const MappedColumn<Row>& c, Row& row)
    {
        // A Null keeps the member or gives the column's value; most other
        // values go straight into their member, and the rest (a number into
        // a text, a text read as a number, a fraction) by the rules of
        // fromStored.
        const auto keepOrGiveNull = [&] {
            if (c.ifNull.isValid())
                c.set(row, c.ifNull);
        };
        const Query::Stored held = q.storedAt(at);
        if (held == Query::Stored::Null) {
            keepOrGiveNull();
            return;
        }
        if (held == Query::Stored::Whole && c.setWhole) {
            c.setWhole(row, detail::wholeFromStored(c.type, q.toInt64(at), c.column));
            return;
        }
        if (held == Query::Stored::Text && c.setText) {
            QString text = q.text(at);
            // An empty text stays a text, as a Null does not.
            c.setText(row, text.isEmpty() ? QString(QLatin1String("")) : std::move(text));
            return;
        }
        const QVariant stored = q.value(at);
        if (stored.isNull()) {
            // Bytes of length 0 read as a Null.
            keepOrGiveNull();
            return;
        }
        c.set(row, detail::fromStored(c.type, c.digitsAsText, stored, c.column));
    }

    const TableDef& m_table;
    std::vector<MappedColumn<Row>> m_columns;
    QString m_key;
    QString m_select;
    QString m_update;
    QStringList m_insertColumns;
};

} // namespace db
