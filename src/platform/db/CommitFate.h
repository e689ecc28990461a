#pragma once
// The fate of a commit the engine reported failed and whose file could not
// be read back to tell (ErrCommitUnknown): kept until it is found out, so
// that whoever stores on the user's behalf asks it before storing any of
// that action again, and never stores it twice.
//
// The layer keeps, for each such commit, its file, the count the file's
// stamp holds once the file keeps it, and the commit's mark (see
// CommitStamp.h). Its fate is what the file says of that mark: stored when
// the file's marks hold it, not stored when they reach back past it
// without it. So neither another commit in doubt at the same count (a
// retry), nor an older copy of the file put back, nor another program's
// commit (the handheld add-in's) is ever taken for it. The layer also finds
// the fate out at its first reading of the file after (the next opening that
// may write it, or the next commit), and keeps it for when the file can no
// longer tell.

#include <QString>
#include <QtGlobal>

#include <utility>

namespace db {

enum class CommitFate { Stored, NotStored, Unknown };

// A commit in doubt, as a window keeps it; empty for none.
struct UnsureCommit {
    UnsureCommit() = default;
    UnsureCommit(QString key, qint64 commits)
        : key(std::move(key))
        , commits(commits)
    {
    }
    QString key;        // the file, as Connection::keyFor names it
    qint64 commits = 0; // the file's stamp once it holds the transaction
    QString mark;       // the commit's own mark, which the layer gives it;
                        // a commit without one is answered Unknown
    QString markBefore; // the mark of the file's commit before it, if any
    bool isNull() const { return key.isEmpty(); }
};

// The last commit of the file (any path naming it) that failed with
// ErrCommitUnknown in this process; empty when none did.
UnsureCommit LastUnsureCommit(const QString& path);

// What the file holds of the commit: what the file tells now of its mark,
// read through this process's connection to it or through an opening of
// its own (which rolls back a journal a failed transaction left, as any
// opening would); where the file cannot tell, what the layer found out of
// this very commit before. Unknown while neither tells; NotStored for an
// empty commit.
// `fileReads`, when given, tells of an Unknown whether the file could be
// read: one that reads and still does not tell never will, as more commits
// (another program's) followed this one than the file keeps marks of, or
// the commit has no mark; one that cannot be read may tell once it can.
CommitFate FateOf(const UnsureCommit& commit, bool* fileReads = nullptr);

// What the file tells of the commit's mark now, and nothing found out
// before: Unknown where the file cannot be read or can no longer tell. For
// whoever must know that the file as it is now holds the commit (an older
// copy put back since holds it no more).
CommitFate FileTells(const UnsureCommit& commit);

namespace detail {
// For the layer's connections.
// The fate of the commit as a file whose stamp holds `commitsNow` and
// `marksNow` (empty where it holds none) tells it.
CommitFate FateByMarks(const UnsureCommit& commit, qint64 commitsNow, const QString& marksNow);
// Keeps a commit in doubt.
void NoteUnsureCommit(const UnsureCommit& commit);
// Whether the file of the key has a commit in doubt whose fate is not yet
// found out; cheap enough for every commit to ask.
bool HasUnsettledCommit(const QString& key);
// Settles every commit of the key still in doubt by the stamp the file
// holds now, read before anything moves it; one the file cannot tell of
// stays in doubt for good.
void SettleUnsureCommits(const QString& key, qint64 commitsNow, const QString& marksNow);
// Where the connection answers for the ledger, which asks it but does not
// include it: the key a file's path is known by, and the fate of a commit
// read from the file afresh (Unknown where the file cannot be read).
QString KeyFor(const QString& path);
// `fileRead` tells whether its stamp could be read.
CommitFate ReadFate(const UnsureCommit& commit, bool* fileRead = nullptr);
} // namespace detail

} // namespace db
