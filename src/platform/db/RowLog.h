#pragma once
// Internal to the database layer: the log of one file's changed rows that
// RowChanges answers from, kept per file while the process runs and shared
// by the file's writable connections, with the engine's hooks that fill it.
// A position in it counts the entries ever made; the entries before
// `dropped` are gone.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

struct sqlite3;
struct sqlite3_value;

namespace db {

struct RowLog {
    struct Watched {
        QByteArray table;
        QString column;
        int index = -1;     // of the column in the table; -1 the rowid, -2 a column the table lacks
        quint64 since = 0;  // the position from which its changes are logged
    };
    struct Entry {
        int watched;  // -1: a position with no value
        qint64 value;
    };
    // Past this many entries the log starts over, and every mark before
    // reads unknown: a bulk write costs a reader one whole read.
    static constexpr size_t kLimit = 1 << 16;

    std::mutex mutex;
    std::atomic<bool> watching{false};
    std::vector<Watched> watched;
    std::vector<Entry> entries;
    quint64 dropped = 0;        // positions before the first entry
    quint64 unknownBefore = 0;  // a change no entry could name ends before here
    // Times rows changed that no entry names: a rollback, a connection
    // without the hooks that changed rows.
    quint64 unseen = 0;
    // Writable connections open now without the hooks, which could change
    // rows unseen at any time.
    int unhooked = 0;
    // Transactions that wrote a row which this process's writable
    // connections of the file began to commit, hooked or not, less those
    // the file was found not to hold (a change stamp's Commits).
    std::atomic<quint64> commits{0};

    // The log of the file of the key, made at the first ask.
    static std::shared_ptr<RowLog> Of(const QString& key);

    // A writable connection of the file opens: it gets the hooks where the
    // file is watched (answered), else it is counted as one without.
    bool Attach(sqlite3* handle);
    // One counted without gets the hooks, on the thread that uses it; the
    // file is watched from now on.
    void Hook(sqlite3* handle);
    // It closes, with or without the hooks.
    void Detach(sqlite3* handle, bool hooked);
    // Rows were undone: a transaction rolled back, or a savepoint's
    // rollback, of which the engine does not tell.
    void RolledBack();

    // Under the mutex.
    quint64 end() const { return dropped + entries.size(); }
    void add(int w, qint64 value);
    void addValue(int w, sqlite3_value* value);
};

} // namespace db
