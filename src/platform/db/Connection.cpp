#include "platform/db/Connection.h"

#include "platform/db/SqliteCall.h"

#include <QFileInfo>
#include <QHash>
#include <mutex>

namespace db {

namespace {
// Open connections by file. Weak, so the last handle to go closes the file.
QHash<QString, std::weak_ptr<Connection>>& registry()
{
    static QHash<QString, std::weak_ptr<Connection>> map;
    return map;
}
std::mutex& registryMutex()
{
    static std::mutex m;
    return m;
}

void configure(sqlite3* h, const QString& path, bool shared)
{
    sqlite3_extended_result_codes(h, 1);
    // Another process gets the locked error at once rather than waiting; a
    // shared file waits a moment for another reader's statement to end.
    sqlite3_busy_timeout(h, shared ? 5000 : 0);
    auto run = [&](const char* sql) {
        char* err = nullptr;
        const int rc = sqlite3_exec(h, sql, nullptr, nullptr, &err);
        sqlite3_free(err);
        detail::check(h, rc, path);
    };
    // Rollback journal: a closed database is one file that can be copied.
    // In exclusive locking mode the lock taken by the first write is held
    // until the connection closes, which keeps other processes out.
    run("PRAGMA journal_mode = DELETE");
    run("PRAGMA foreign_keys = OFF");
    if (shared) {
        // Reads the header, so a file that is no database fails here.
        run("SELECT COUNT(*) FROM sqlite_master");
        return;
    }
    run("PRAGMA locking_mode = EXCLUSIVE");
    run("BEGIN EXCLUSIVE");
    run("COMMIT");
}
} // namespace

Connection::Connection(sqlite3* handle, QString key, QString path)
    : m_handle(handle)
    , m_key(std::move(key))
    , m_path(std::move(path))
{
}

Connection::~Connection()
{
    {
        std::lock_guard lock(registryMutex());
        auto it = registry().find(m_key);
        if (it != registry().end() && it->expired())
            registry().erase(it);
    }
    sqlite3_close_v2(m_handle);
}

QString Connection::keyFor(const QString& path)
{
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

bool Connection::isOpen(const QString& path)
{
    std::lock_guard lock(registryMutex());
    auto it = registry().constFind(keyFor(path));
    return it != registry().constEnd() && !it->expired();
}

std::shared_ptr<Connection> Connection::acquire(const QString& path, bool create, bool shared)
{
    const QFileInfo fi(path);
    if (create) {
        if (fi.exists())
            throw DbError(ErrDatabaseExists, QStringLiteral("Database '%1' already exists.").arg(path));
    } else {
        if (!fi.exists())
            throw DbError(ErrFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
        if (fi.isDir())
            throw DbError(ErrCannotOpen, QStringLiteral("Cannot open the file '%1'.").arg(path));
    }

    const QString key = keyFor(path);
    {
        std::lock_guard lock(registryMutex());
        if (auto it = registry().find(key); it != registry().end()) {
            if (auto existing = it->lock())
                return existing;
        }
    }

    sqlite3* h = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray native = fi.absoluteFilePath().toUtf8();
    const int rc = sqlite3_open_v2(native.constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        const DbError err = [&] {
            try {
                detail::throwSqlite(h, rc, path);
            } catch (const DbError& e) {
                return e;
            }
        }();
        sqlite3_close_v2(h);
        throw err;
    }
    try {
        configure(h, path, shared && !create);
        if (create) {
            // Writes the header, so the new file is a database at once.
            char* err = nullptr;
            const int rc2 = sqlite3_exec(h, "PRAGMA application_id = 1448367154", nullptr, nullptr, &err);
            sqlite3_free(err);
            detail::check(h, rc2, path);
        }
    } catch (...) {
        sqlite3_close_v2(h);
        throw;
    }

    auto conn = std::make_shared<Connection>(h, keyFor(path), fi.absoluteFilePath());
    std::lock_guard lock(registryMutex());
    registry().insert(conn->key(), conn);
    return conn;
}

} // namespace db
