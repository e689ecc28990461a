/*
 * Carries a prepared menu description over to the shell: names for which the shell has no action
 * are skipped, and states and captions are applied even when PopsUp is false.
 */
#include "mainwindow/ui/OccurrencesPopup.h"

#include "mainwindow/ui/MainWindowShell.h"

#include <QAction>

OccurrencesPopup::OccurrencesPopup(MainWindowShell& shell)
    : m_shell(shell)
{
}

void OccurrencesPopup::Show(const OccurrenceMenu::Popup& popup, const QPoint& globalPos)
{
    for (const auto& [name, on] : popup.Enabled) {
        if (QAction* action = m_shell.Action(name))
            action->setEnabled(on);
    }
    if (popup.CaptionsRollOver)
        m_shell.UpdateRollOverMenu(popup.RollOverDate);
    if (popup.PopsUp)
        m_shell.ShowPopupMenu(QString::fromLatin1(OccurrenceMenu::MenuName), globalPos);
}
