/*
 * Shows the dialog without a modal loop of its own, so nothing has to click it away.
 */
#include "testsupport/ui/PicturingModal.h"

#include <QDialog>

int PicturingModal::Run(QDialog& dialog)
{
    dialog.show();
    dialog.raise();
    ShotFolder::Settle();
    m_shots.Save(ShotFolder::ScreenOr(dialog), next.isEmpty() ? QStringLiteral("unexpected") : next);
    ++opened;
    next.clear();
    dialog.reject();
    return dialog.result();
}
