#pragma once
// The ticket of what stores on the user's behalf (a window, a command): the
// actions it ran that the user was told may or may not have been stored
// (their commit failed and the file could not be read back to tell), one
// for each file it writes. Every UserAction is made with the ticket of what
// runs it, and before it writes anything it settles what the ticket keeps
// of its file: stored, and the action, the same one again, stores nothing
// again; not stored, and it stores now; still unreadable, and the user is
// told so again, as the first time, while the window keeps what was typed
// and stores nothing; readable but no longer able to tell, and the user is
// asked whether to store it now. A window may also ask Settle itself first,
// to go on as after a store when the file holds what it tried.
//
// A ticket answers for its own files only: what it keeps of one file never
// refuses or answers for a store into another. It ends with what owns it
// (a window's ticket is a member of the window), and what it keeps of the
// open routine or the open import file ends when that file is closed, so a
// ticket that outlives its routine (a command's) holds nothing of it.

#include "platform/db/CommitFate.h"
#include "services/ItemSeal.h"

#include <QString>

#include <functional>
#include <vector>

class UserAction;

class UnsureAction {
public:
    // What a later store of the window is, once an earlier one it was told
    // "perhaps" of turns out stored.
    enum class Stores {
        // Each store is an entry of its own (a paste, a drop, the calendar's
        // task box): the same one again (`same`) is stored already and
        // stores nothing; another one is stored as it is.
        Entries,
        // The window stores one item (an editor, a naming dialog): every
        // store after is of that item and runs whatever was changed (only
        // a `same` given and the same stores nothing again), and its add
        // is an update of the row the earlier add made
        // (UserAction::AddItem), which the ticket keeps until it ends or
        // that file closes.
        OneItem,
    };
    explicit UnsureAction(Stores stores = Stores::Entries)
        : m_stores(stores)
    {
    }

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
    // as it is. Where the file reads but can no longer tell (db::FateOf),
    // another entry than the one kept is stored as it is, and the one kept
    // (or the window's one item) only when the user answers the question
    // to store it now (UserAction::AskStoreNow): else the answer is
    // Unknown, nothing is told again, and the one kept stays, asked of
    // again at the next store.
    struct Settled {
        db::CommitFate fate = db::CommitFate::NotStored;
        // The action kept is the one about to store (the same `same`):
        // when it is stored, storing it again would store it twice.
        bool same = false;
        // The Id of the row it added (UserAction::KeepsRow), 0 for none.
        qint64 rowId = 0;
        // Unknown because the user answered to leave it as the file holds
        // it, which the file reads but can no longer tell of.
        bool left = false;
    };
    Settled Settle(const QString& file, const QString& same);

    // The row of the window's one item in `file` that an earlier add of
    // the window made and the file turned out to hold; 0 for none.
    qint64 ItemRow(const QString& file) const;
    // That row as the add left it, with what hung on it; none where the add
    // kept no seal.
    const ItemSeal* ItemSealOf(const QString& file) const;
    // The row is no longer the add's (gone, or another item's): the next
    // store adds the item anew.
    void ForgetItemRow(const QString& file);

    void Forget();
    void Forget(const QString& file);

    // For a window about to close: what the files hold of every action
    // kept, found out as Settle does, but told nothing again: the window
    // says in its own words what it does about one still unknown.
    struct Found {
        db::CommitFate fate = db::CommitFate::NotStored;
        // Of an Unknown: its file reads, and so will never tell.
        bool fileReads = false;
        // The action still unknown, else the last found stored: what it
        // stores ("The Task "Water the plants""), empty where the window
        // told of it in words of its own, and its file.
        QString what;
        QString file;
    };
    Found FindOut();

    // What the ticket learns of the window's stores, as it learns it: an
    // action kept in doubt, or one found stored or not stored (by a later
    // store of the window or by FindOut). The window's closing check
    // follows it (UnsavedChangesGuard); one watcher a ticket.
    enum class Turn { Kept, FoundStored, FoundNotStored };
    struct Turned {
        Turn turn;
        QString what;
        QString file;
    };
    void Watch(std::function<void(const Turned&)> watcher) { m_watcher = std::move(watcher); }

private:
    // Where a kept commit or an item's row lies: the open routine or the
    // open import file, whose closing ends what is kept of it.
    struct Place {
        QString file;  // empty: the window's one file
        bool routine = false;
        bool importFile = false;
        quint64 opening = 0;  // the routine's (OpenRoutinePort::Opening)
        static Place Of(const QString& file);
        bool Closed(const QString& routineNow, const QString& importFileNow) const;
    };
    struct Kept {
        Place place;
        db::UnsureCommit commit;
        QString same;
        std::function<void()> tellAgain;
        QString what = {};
        qint64 rowId = 0;
        ItemSeal seal = {};
        // Asks the user whether to store it now, where the file can no
        // longer tell; none: told again as while it cannot be read.
        std::function<bool()> askStoreNow = {};
    };
    struct ItemRowKept {
        Place place;
        qint64 rowId = 0;
        ItemSeal seal = {};
    };
    // Forgets what was kept of a routine or an import file closed since.
    void ForgetClosed() const;
    // What is kept of the window's one item in `file`; none for nothing.
    const ItemRowKept* keptRow(const QString& file) const;
    // `tell`: an Unknown whose file cannot be read is told again.
    db::CommitFate SettleOne(std::size_t index, bool* fileReads = nullptr, bool tell = true);
    void KeepOne(Kept kept);
    void Notify(Turn turn, const Kept& kept) const;

    Stores m_stores = Stores::Entries;
    mutable std::vector<Kept> m_kept;
    mutable std::vector<ItemRowKept> m_itemRows;
    std::function<void(const Turned&)> m_watcher;
};
