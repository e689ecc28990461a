#pragma once
// Internal to the database layer: one SQLite connection per file and
// process, shared by every handle on that file.

#include <QString>
#include <memory>
#include <sqlite3.h>

namespace db {

class Connection {
public:
    Connection(sqlite3* handle, QString key, QString path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return m_handle; }
    const QString& path() const { return m_path; }
    const QString& key() const { return m_key; }
    int transactionDepth = 0;
    bool rollbackOnly = false;

    // The connection for a file, opened (and locked) when this process has
    // none yet.
    static std::shared_ptr<Connection> acquire(const QString& path, bool create, bool shared = false);
    static bool isOpen(const QString& path);
    static QString keyFor(const QString& path);

private:
    sqlite3* m_handle;
    QString m_key;
    QString m_path;
};

} // namespace db
