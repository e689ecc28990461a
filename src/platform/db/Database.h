#pragma once
// A handle on one database file. Opening a file this process already has
// open shares its connection; the last handle to go closes it. The first
// opening locks the file exclusively, so other processes are kept out while
// any handle is open.

#include "platform/db/DbError.h"
#include "platform/db/TableDef.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

struct sqlite3;

namespace db {

class Connection;
class Recordset;

// How a file is opened. Exclusive keeps every other process out while any
// handle is open; Shared lets other processes read and write it too, taking
// the lock only for each statement, for data many processes read at once.
enum class Access { Exclusive, Shared };

class Database {
public:
    Database() = default;
    ~Database();
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file, writable, exclusive unless asked otherwise.
    // A file this process already has open shares its connection, whatever
    // the access asked for.
    static Database open(const QString& path, Access access = Access::Exclusive);
    // Creates a new, empty database file; fails if the file exists.
    static Database create(const QString& path);
    // Whether this process has the file open.
    static bool isOpenInProcess(const QString& path);

    bool isOpen() const { return m_conn != nullptr; }
    void close();
    QString path() const;

    // Runs one statement; every outside value goes in as a bound parameter.
    // Returns the number of rows changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or Null.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // A recordset on SQL text or on a table name.
    Recordset openRecordset(const QString& sqlOrTable, const QVariantList& params = {});

    // Table definitions.
    void appendTable(const TableDef& def);
    void addField(const QString& table, const FieldDef& field);
    bool hasTable(const QString& table);
    bool hasField(const QString& table, const QString& field);
    QStringList tableNames();                     // in creation order
    std::vector<FieldDef> fields(const QString& table);  // in column order

    // Transactions nest: only the outermost commits or rolls back.
    void beginTransaction();
    void commit();
    void rollback();

    sqlite3* raw() const;

private:
    explicit Database(std::shared_ptr<Connection> conn);
    std::shared_ptr<Connection> m_conn;
};

// Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& m_db;
    bool m_done = false;
};

// Writes a compacted copy of a closed file beside it and renames it over the
// original in one step. Throws DbError (locked when the file is open).
void compact(const QString& path);

} // namespace db
