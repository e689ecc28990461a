#pragma once
// Internal to the database layer: prepared statements, binding and reading
// values (SQLite's outcomes become DbError through SqliteError.h).

#include "platform/db/DbError.h"
#include "platform/db/SqliteError.h"

#include <QVariant>
#include <QVariantList>
#include <sqlite3.h>

namespace db {
class Connection;
}

namespace db::detail {

// A prepared statement. One made on a connection comes from its statement
// cache and goes back there, reset, when it goes; one made on a bare handle
// is prepared for the caller alone and finalized.
class Statement {
public:
    Statement(Connection& conn, const QString& sql);
    Statement(sqlite3* handle, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bindAll(const QVariantList& params);
    void bind(int index, const QVariant& value);  // 1-based
    bool step();                                  // true while a row is there
    int columnCount() const;
    QString columnName(int i) const;
    QString columnTable(int i) const;             // origin table, or empty
    QVariant value(int i) const;
    sqlite3_stmt* raw() const { return m_stmt; }

private:
    sqlite3* m_handle;
    Connection* m_conn = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
};

} // namespace db::detail
