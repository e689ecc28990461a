#pragma once
// The handheld exchange database as the add-in reads it: a SQLite file the
// program writes beside a routine, whose tblToDo and tblDateBook rows wait
// for the handheld until their RecordAdded flag is set. The add-in opens it
// by its path, reads the rows not yet moved and flags each one it moved.
// Yes/No columns hold -1 and 0; date-times a day number plus the part of
// the day.

#include "addin/DesktopAddinInterfaces.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <vector>

struct sqlite3;

// One row of a table, its columns by name; a Null is an invalid QVariant.
struct ExchangeRow {
    qint64 Id = 0;
    std::map<QString, QVariant> Fields;

    bool isNull(const QString& column) const;
    // The column's value; a Null (or a missing column) fails as using a
    // Null would.
    QString text(const QString& column) const;
    qint32 integer(const QString& column) const;
    double dateTime(const QString& column) const;
    bool yesNo(const QString& column) const;
};

// A failure of the exchange file, told in plain words: what happened to the
// file, with its name, and never the engine's code or text. Its code is the
// engine's, for the add-in's own use.
class ExchangeFileError : public desktop::DesktopError {
public:
    using desktop::DesktopError::DesktopError;
};

class ExchangeFile {
public:
    ExchangeFile() = default;
    ~ExchangeFile();
    ExchangeFile(const ExchangeFile&) = delete;
    ExchangeFile& operator=(const ExchangeFile&) = delete;

    // Opens an existing file for reading and flagging; never creates one.
    // A missing file, one that is no database, one held by another program,
    // one holding a table in a shape neither the program nor the add-in
    // makes (ExchangeShape) and one that refuses a flag of a row not yet
    // moved (tried and rolled back) fail with an ExchangeFileError, and the
    // file is left as it was. Every failure of the file's reads and writes is an
    // ExchangeFileError. A file made
    // before rows carried their key (ExportKey) gets the column, and every
    // row not yet moved that has no key, or one that does not begin with
    // the identity of its routine (an older program's key, which names the
    // routine by its file name only), gets one of its own, in one
    // transaction, so each row is known by a key that lasts from run to run
    // and that no row of another routine or file has.
    void Open(const QString& path);
    bool IsOpen() const { return m_db != nullptr; }
    void Close();

    // Settles, and stores in one commit, the key at the host of every row
    // of table not yet moved that has a key and none settled (a table of
    // the add-in's own, tblHostKeys, made when first needed, holds them by
    // table and row; a row read by UnmovedRows carries it as HostKey):
    // the row's own key, or, where the host holds a record of that key
    // already (`heldAtHost`), which a row of another file sent (a copy of
    // the routine), a key of the row's own that no other record has.
    // Settled before any row is handed over, so a record found later under
    // a row's settled key is the one the host took from that very row.
    // Answers how many rows got a key of their own. Throws what fails.
    int SettleHostKeys(const QString& table, const std::function<bool(const QString&)>& heldAtHost);
    // The rows of table whose RecordAdded is 0, in ID order, read whole
    // before any of them is flagged.
    std::vector<ExchangeRow> UnmovedRows(const QString& table);
    // Sets one row's RecordAdded to -1. The flags are committed in groups
    // of FlagsPerCommit, by CommitFlags and by Close.
    void FlagMoved(const QString& table, qint64 id);
    // Commits the flags set since the last commit.
    void CommitFlags();
    // The flags set, or being set, since the last commit that stored them:
    // after a failed write, the rows the host took that the file does not
    // know as moved.
    int UncommittedFlags() const { return m_uncommittedFlags; }
    // Whether a write of the file failed since it was opened (a full disk):
    // flags set after it would not be kept either.
    bool WriteFailed() const { return m_writeFailed; }

    // A commit of its own for each flag costs the file's sync every row (4 s
    // for the 5,000 rows of the large routine). A kill between two commits
    // leaves the rows of the open group moved but unflagged; the next run
    // finds them at a host that keeps keys and flags them without adding
    // them again. For a host without keys each flag is committed at once.
    // A row is never flagged before the host took it.
    static constexpr int FlagsPerCommit = 100;

private:
    [[noreturn]] void fail(int code) const;
    void execute(const char* sql);
    // Commits the open transaction with the file's commit stamp.
    void commit();
    // 1 where the table has the column, 0 where it lacks it, -1 where the
    // file has no such table.
    int hasColumn(const char* table, const char* column) const;
    void tryFlags();
    void giveRowsKeys();
    bool hasHostKeys();
    sqlite3* m_db = nullptr;
    QString m_path;
    int m_uncommittedFlags = 0;
    bool m_writeFailed = false;
};
