#pragma once
// The closing check of an item editor, which every way of leaving it
// without OK passes (EditorDialog). Escape on an editor whose fields differ
// from what it showed when it opened asks whether to discard the changes
// (No, the default, keeps the user editing); an untouched editor closes at
// once. Cancel and the close box are the user's explicit choice and never
// ask that.
//
// And at every door first: an OK the user was told "perhaps" of (its commit
// failed and the file could not be read back) is found out, by the check
// every dialog that stores closes through (UnsureStoreCheck). Stored, and
// the windows show the item, the user is told so, and only what was
// changed since that OK counts as not saved; not stored, and the editor
// closes as it would have; while the file still cannot be read, the editor
// stays open with what was typed and says why, since a guard that cannot
// tell refuses.

#include "ui/UnsureStoreCheck.h"

#include <QObject>
#include <QStringList>

class QDialog;
class UnsureAction;

class UnsavedChangesGuard : public QObject {
public:
    // Watches the dialog's Escape from now on; the guard is the dialog's
    // child. The fields are compared with what they hold when the dialog
    // is first shown, or when Measure is called before that.
    explicit UnsavedChangesGuard(QDialog& dialog);

    // What the fields hold now is what a change is measured from.
    void Measure() { m_opened = fieldValues(); }

    // What a ticket of the editor stores: the item as the fields show it
    // (its OK's), or something aside that the fields do not show (the
    // Recurrence button's store of an existing event).
    enum class Stores { Fields, Aside };
    // Follows the ticket from now on; it lives as long as the dialog.
    void Follow(UnsureAction& ticket, Stores stores = Stores::Fields);

    // A change the fields do not show (a recurrence edited in its own
    // dialog and not stored yet).
    void MarkChanged()
    {
        m_marked = true;
        m_markedSinceTry = true;
    }
    bool HasChanges() const;

    enum class Door {
        Escape,   // asks before it discards changes
        Closing,  // Cancel, the close box: the user chose to drop them
    };
    // True when the editor may close by that door; false keeps it open, the
    // user told why or having answered to stay.
    bool MayClose(Door door);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What every field of the dialog holds, in the order of the widget
    // tree; fields in pop-ups (a date field's calendar) are not the
    // editor's values and are left out.
    QStringList fieldValues() const;
    bool MayDiscard() const;

    QDialog& m_dialog;
    QStringList m_opened;
    bool m_shown = false;
    bool m_marked = false;
    // The stores in doubt, found out at every door first.
    UnsureStoreCheck m_inDoubt;
    // The fields at the last OK kept in doubt, and whether a change they
    // do not show came after it.
    QStringList m_tried;
    bool m_triedKept = false;
    bool m_markedSinceTry = false;
};
