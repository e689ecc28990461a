#include "ui/FocusReturn.h"

#include <QApplication>

FocusReturn::FocusReturn(QWidget* parent)
    : m_window(QApplication::activeWindow())
{
    if (!m_window && parent)
        m_window = parent->window();
    if (m_window)
        m_focus = m_window->focusWidget();
}

FocusReturn::~FocusReturn()
{
    if (!m_window || !m_window->isVisible())
        return;
    // A window the dialog's own work opened and the system made active
    // keeps the focus; a dialog gone, or none, gives it back.
    const QWidget* active = QApplication::activeWindow();
    if (active && active != m_window && active->isVisible())
        return;
    // The window keeps the field that had its focus; one that lost it
    // meanwhile gets that field back.
    if (!m_window->focusWidget() && m_focus && m_focus->window() == m_window && m_focus->isVisible()
        && m_focus->isEnabled())
        m_focus->setFocus(Qt::ActiveWindowFocusReason);
    if (active != m_window)
        m_window->activateWindow();
}
