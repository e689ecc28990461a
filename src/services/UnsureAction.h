#pragma once
// The ticket of what stores on the user's behalf (a window, a command): the
// actions it ran that the user was told may or may not have been stored
// (their commit failed and the file could not be read back to tell), one
// for each file it writes. Every UserAction is made with the ticket of what
// runs it, and before it writes anything it settles what the ticket keeps
// of its file: stored, and the action, the same one again, stores nothing
// again; not stored, and it stores now; still unreadable, and the user is
// told so again, as the first time, while the window keeps what was typed
// and stores nothing. A window may also ask Settle itself first, to go on
// as after a store when the file holds what it tried.
//
// A ticket answers for its own files only: what it keeps of one file never
// refuses or answers for a store into another. It ends with what owns it
// (a window's ticket is a member of the window), and what it keeps of the
// open routine or the open import file ends when that file is closed, so a
// ticket that outlives its routine (a command's) holds nothing of it.

#include "platform/db/CommitFate.h"

#include <QString>

#include <functional>
#include <vector>

class UserAction;

class UnsureAction {
public:
    // After the action's Finish: keeps it for its file when it may be
    // stored, and otherwise forgets what was kept of that file.
    void Keep(const UserAction& action);
    // Keeps a commit in doubt of `file` that the window told of in words
    // of its own, which `tellAgain` says again. `same` tells that action
    // from another (see Settled).
    void Keep(const QString& file, const db::UnsureCommit& commit, std::function<void()> tellAgain,
              QString same = {});
    // The same for a window that writes one file only: forgets every other.
    void Keep(const db::UnsureCommit& commit, std::function<void()> tellAgain);

    bool Holds() const;
    bool Holds(const QString& file) const;

    // What the file holds of every action kept: NotStored when none is
    // kept, Unknown when any is still unreadable, Stored when any is stored.
    // Stored and NotStored forget it; Unknown tells the user again and
    // keeps it.
    db::CommitFate Settle();

    // What an action about to store into `file` finds out of the one kept
    // for that file, as Settle does; the one kept of any other file stays
    // as it is.
    struct Settled {
        db::CommitFate fate = db::CommitFate::NotStored;
        // The action kept is the one about to store (the same `same`):
        // when it is stored, storing it again would store it twice.
        bool same = false;
        // The Id of the row it added (UserAction::KeepsRow), 0 for none.
        qint64 rowId = 0;
    };
    Settled Settle(const QString& file, const QString& same);

    void Forget();
    void Forget(const QString& file);

private:
    struct Kept {
        QString file;  // empty: the window's one file
        db::UnsureCommit commit;
        QString same;
        std::function<void()> tellAgain;
        qint64 rowId = 0;
        // What the file was when it was kept: the open routine or the open
        // import file, whose closing ends it.
        bool routine = false;
        bool importFile = false;
    };
    // Forgets what was kept of a routine or an import file closed since.
    void ForgetClosed() const;
    db::CommitFate SettleOne(std::size_t index);

    mutable std::vector<Kept> m_kept;
};
