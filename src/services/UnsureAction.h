#pragma once
// An action the user was told may or may not have been stored (its commit
// failed and the file could not be read back to tell), as the window that
// ran it keeps it. Before the window stores anything of that action again
// (at its next OK, key, drop or import, or as it closes) it asks Settle,
// which reads the file first: stored, and the window goes on as after a
// store, storing nothing of it again; not stored, and the window stores it
// now; still unreadable, and the user is told so again, as the first time,
// while the window keeps what was typed and stores nothing.

#include "platform/db/CommitFate.h"

#include <functional>

class UserAction;

class UnsureAction {
public:
    // After the action's Finish: keeps it when it may be stored, and
    // otherwise forgets what was kept.
    void Keep(const UserAction& action);
    // Keeps a commit in doubt that the window told of in words of its own,
    // which `tellAgain` says again.
    void Keep(const db::UnsureCommit& commit, std::function<void()> tellAgain);

    bool Holds() const { return !m_commit.isNull(); }

    // What the file holds of the action kept: NotStored when none is kept.
    // Stored and NotStored forget it; Unknown tells the user again and
    // keeps it.
    db::CommitFate Settle();

    void Forget();

private:
    db::UnsureCommit m_commit;
    std::function<void()> m_tellAgain;
};
