#include "editors/ui/EditorDialog.h"

#include "editors/ui/UnsavedChangesGuard.h"

EditorDialog::EditorDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_changes(new UnsavedChangesGuard(*this))
{
}

void EditorDialog::reject()
{
    // Escape asked its own questions before its key came here; what is
    // left to find out is found out for Cancel and the close box too.
    if (!m_changes->MayClose(UnsavedChangesGuard::Door::Closing))
        return;
    Leave();
    QDialog::reject();
}
