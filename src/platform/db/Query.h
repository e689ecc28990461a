#pragma once
// A forward-only, read-only walk over the rows of one SELECT: each next()
// steps the engine's statement, nothing is read ahead and nothing is kept,
// so a walk over a table of any size costs the memory of one row. Columns
// are found by name once, before the loop, and read by index in it. This is
// how lists are read; a Recordset is for the small sets that are edited.
//
// The trap: the walk runs on the file's one connection. Rows that the loop
// (or any operation it calls) inserts, changes or deletes in the table being
// walked may or may not show up later in the same walk, depending on the
// engine's plan. A loop that writes the table it walks gathers the ids
// first and acts on them after the walk.
//
//     db::Query q(d, "SELECT Id, Goal FROM Goals WHERE ParentId = ? ORDER BY Id", {parentId});
//     const int id = q.column("Id"), goal = q.column("Goal");
//     while (q.next())
//         use(q.toInt(id), q.text(goal));

#include "platform/db/DbError.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace db {

class Connection;
class Database;
namespace detail {
class Statement;
}

class Query {
public:
    Query(Database& db, const QString& sql, const QVariantList& params = {});
    ~Query();
    Query(Query&&) noexcept;
    Query& operator=(Query&&) noexcept;
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Steps to the next row; false at the end (and ever after).
    bool next();

    // The index of a column, names compared without regard to case. A name
    // the query does not return fails with 3265.
    int column(const QString& name) const;
    int columnCount() const;
    QStringList columnNames() const;

    // Reads of the current row by column index.
    bool isNull(int col) const;
    QVariant value(int col) const;     // Null is an invalid QVariant; "" stays a text
    QString text(int col) const;       // Null reads ""
    int toInt(int col) const;          // Null reads 0
    qint64 toInt64(int col) const;
    double toDouble(int col) const;
    bool toBool(int col) const;        // any non-zero value is true
    // What the current row holds in a column, as the engine stored it.
    enum class Stored { Null, Whole, Fraction, Text, Bytes };
    Stored storedAt(int col) const;

private:
    void requireRow() const;

    std::shared_ptr<Connection> m_conn;
    std::unique_ptr<detail::Statement> m_st;
    bool m_onRow = false;
    bool m_done = false;
};

} // namespace db
