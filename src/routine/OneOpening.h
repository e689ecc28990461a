#pragma once
// One opening of a routine's file held for as long as this lives, so that
// the reads made meanwhile, each of which opens the file on its own (the
// statistics, the checklist's tests), share its connection: the file is
// opened, locked and read into the page cache once instead of once for
// each. A file that does not open is not held; each read then fails on its
// own, under its own failure rule, as it would without the hold.

#include <QString>

#include <memory>

namespace db {
class Database;
}

class OneOpening {
public:
    // Writes: the opening is the routine's own, writable one; the
    // writers' openings share it, and what they write is committed when it
    // goes. Reads: a read-only opening that the read-only openings share,
    // for checks made before the file may be written.
    enum class For { Writes, Reads };
    explicit OneOpening(const QString& theFile, For use = For::Writes);
    ~OneOpening();
    OneOpening(const OneOpening&) = delete;
    OneOpening& operator=(const OneOpening&) = delete;

    // Whether the file is held.
    bool IsHeld() const { return m_db != nullptr; }
    // Where the file could not be held because its disk failed or a folder
    // on its path cannot be entered, tells that, as the error reporter tells
    // every failure of a file, and answers true: a check made meanwhile
    // would take the file for one of another kind, or damaged.
    bool TellUnreadable() const;
    // Lets go of the file now: where this is the last handle, what was
    // written meanwhile is committed here, and a commit the file does not
    // hold (or may not) is thrown instead of reported. Nothing when the
    // file is not held.
    void Close();

private:
    std::unique_ptr<db::Database> m_db;
    int m_failure = 0;
    QString m_failureWords;
};
