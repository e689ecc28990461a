#pragma once
// The fate of a commit the engine reported failed and whose file could not
// be read back to tell (ErrCommitUnknown): kept until it is found out, so
// that whoever stores on the user's behalf asks it before storing any of
// that action again, and never stores it twice.
//
// The layer keeps, for each such commit, its file and the count the file's
// stamp holds once the file keeps it (see CommitStamp.h). It finds the fate
// out at its first reading of the file after: the next opening that may
// write it, or the next commit, before that commit moves the stamp. So a
// later commit of another action to the same file, which moves the stamp
// too, is never taken for the one in doubt.

#include <QString>
#include <QtGlobal>

namespace db {

enum class CommitFate { Stored, NotStored, Unknown };

// A commit in doubt, as a window keeps it; empty for none.
struct UnsureCommit {
    QString key;        // the file, as Connection::keyFor names it
    qint64 commits = 0; // the file's stamp once it holds the transaction
    bool isNull() const { return key.isEmpty(); }
};

// The last commit of the file (any path naming it) that failed with
// ErrCommitUnknown in this process; empty when none did.
UnsureCommit LastUnsureCommit(const QString& path);

// What the file holds of the commit: what the layer found out already, or
// else what the file tells now, read through this process's connection to
// it or through an opening of its own (which rolls back a journal a failed
// transaction left, as any opening would). Unknown while the file cannot be
// read; NotStored for an empty commit.
CommitFate FateOf(const UnsureCommit& commit);

namespace detail {
// For the layer's connections.
// The fate a stamp read before any later commit of the file tells.
CommitFate FateByStamp(qint64 commits, qint64 stampNow);
// Keeps a commit in doubt.
void NoteUnsureCommit(const UnsureCommit& commit);
// Whether the file of the key has a commit in doubt whose fate is not yet
// found out; cheap enough for every commit to ask.
bool HasUnsettledCommit(const QString& key);
// Settles every commit of the key still in doubt by the count the file's
// stamp holds now, read before anything moves it.
void SettleUnsureCommits(const QString& key, qint64 stampNow);
// Settles one commit by what an opening of its own found.
void SettleUnsureCommit(const UnsureCommit& commit, CommitFate fate);
// Where the connection answers for the ledger, which asks it but does not
// include it: the key a file's path is known by, and the fate of a commit
// read from the file afresh.
QString KeyFor(const QString& path);
CommitFate ReadFate(const UnsureCommit& commit);
} // namespace detail

} // namespace db
