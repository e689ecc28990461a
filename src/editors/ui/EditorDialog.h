#pragma once
// An item editor's window. Every way of leaving it without OK (Escape,
// Cancel, the close box, a call of reject) comes to its reject, which lets
// it go only when its closing check (UnsavedChangesGuard) does; the editor's
// own leaving (Leave) runs after that.

#include <QDialog>

class UnsavedChangesGuard;

class EditorDialog : public QDialog {
    Q_OBJECT
public:
    explicit EditorDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    UnsavedChangesGuard& Changes() const { return *m_changes; }

    void reject() final;

protected:
    // The editor's own part of leaving without OK, once the closing check
    // let it go.
    virtual void Leave() {}

private:
    UnsavedChangesGuard* m_changes;
};
