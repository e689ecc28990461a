#pragma once
// The first step of a dialog's closing check, at every way of leaving it
// without OK (Escape, Cancel, the close box): the stores of its tickets
// the user was told "perhaps" of (their commit failed and the file could
// not be read back to tell) are found out before the dialog may go. While
// the file still cannot be read the dialog stays open with what was typed,
// and the user is told why, since a guard that cannot tell refuses; where
// the file reads but will never tell, only the user's Yes lets the dialog
// go over it. A store found stored, here or by a later OK of the dialog,
// is kept until the dialog tells it (StoredMessage). The item editors
// (UnsavedChangesGuard) and the naming dialogs of the journal and the
// scratch pad close through it.

#include "services/UnsureAction.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class UnsureStoreCheck {
public:
    // Follows the ticket from now on; the ticket outlives the check's use.
    // `turned` hears what the ticket learns too, after the check.
    void Follow(UnsureAction& ticket, std::function<void(const UnsureAction::Turned&)> turned = {});

    enum class Outcome {
        FoundOut,      // every store in doubt told apart: the dialog may go
        StaysOpen,     // one still unknown: the user was told why, or chose to stay
        ClosesOverIt,  // one the file will never tell of: the user chose to go all the same
    };
    // Finds out every store kept in doubt, as above.
    Outcome FindOut();

    // A store found stored that the user has not been told of.
    bool StoredUntold() const { return m_storedUntold; }
    // What to tell of it ("... was saved after all ..."), which counts it
    // told.
    QString TakeStoredMessage();
    // Whether a store was found stored since this was last asked: the
    // windows have yet to read what it stored.
    bool TakeRefreshDue() { return std::exchange(m_refreshDue, false); }

private:
    std::vector<UnsureAction*> m_tickets;
    bool m_refreshDue = false;
    bool m_storedUntold = false;
    // What the store found stored stored ("The Task "Swim"") and its file.
    QString m_storedWhat;
    QString m_storedFile;
};
