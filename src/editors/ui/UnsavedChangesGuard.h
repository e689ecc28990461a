#pragma once
// Escape on an item editor: an editor whose fields differ from what it
// showed when it opened asks whether to discard the changes (No, the
// default, keeps the user editing); an untouched editor closes at once.
// Cancel and the close box are the user's explicit choice and never ask.

#include <QObject>
#include <QStringList>

class QDialog;

class UnsavedChangesGuard : public QObject {
public:
    // Watches the dialog's Escape from now on; the guard is the dialog's
    // child. The fields are compared with what they hold when the dialog
    // is first shown.
    static UnsavedChangesGuard* Install(QDialog& dialog);

    // A change the fields do not show (a recurrence edited in its own
    // dialog and not stored yet).
    void MarkChanged() { m_marked = true; }
    bool HasChanges() const;
    // True when the editor may close: nothing changed, or the user agreed
    // to discard the changes.
    bool MayDiscard() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit UnsavedChangesGuard(QDialog& dialog);
    // What every field of the dialog holds, in the order of the widget
    // tree; fields in pop-ups (a date field's calendar) are not the
    // editor's values and are left out.
    QStringList fieldValues() const;

    QDialog& m_dialog;
    QStringList m_opened;
    bool m_shown = false;
    bool m_marked = false;
};
