#pragma once
// The owner of a scratch file: a file the program makes again whenever it
// needs it (the sort file), which holds nothing of the user's. A commit of
// such a file that fails as its last handle goes, with no caller left to
// throw to (a step that failed and is unwinding, a read let go late), is no
// loss of the user's: the connection hands it to the file's owner, which
// keeps it as the loss of its own rows, and never to the CommitFailurePort.
// A routine's lost commit still goes there, told once.

#include <QString>

namespace db {

class DbError;

class ScratchFileOwner {
public:
    // Whether the file at `path` (absolute, as the connection opened it) is
    // this owner's.
    virtual bool Owns(const QString& path) const = 0;
    virtual void LostCommit(const DbError& failure) noexcept = 0;

    // Registers an owner for the rest of the program's life; one registered
    // already is not added twice.
    static void Register(ScratchFileOwner& owner);
    // Hands a lost commit of the file to its owner; false when no owner
    // claims the file.
    static bool TakeLostCommit(const QString& path, const DbError& failure) noexcept;

protected:
    ~ScratchFileOwner() = default;
};

} // namespace db
