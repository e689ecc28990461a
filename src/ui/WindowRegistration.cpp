#include "ui/WindowRegistration.h"

#include "services/cWindow.h"
#include "ui/DialogSupport.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

WindowRegistration::WindowRegistration(QWidget& window, cWindowClient& client)
    : m_window(window)
    , m_client(client)
{
    m_window.installEventFilter(this);
}

WindowRegistration::~WindowRegistration()
{
    // Runs while the window's members go, before its QWidget part: the
    // entry must not outlive the window it names.
    Close();
}

void WindowRegistration::Register(const QString& key, short type)
{
    if (m_registered)
        return;
    cWindow::instance().Register(&m_client, key, type);
    m_registered = true;
}

bool WindowRegistration::Close()
{
    if (!m_registered)
        return false;
    m_registered = false;
    cWindow::instance().CloseWindow(m_client.pubId);
    if (m_afterClose)
        m_afterClose();
    return true;
}

void WindowRegistration::SetClosingCheck(std::function<bool()> check)
{
    // Held by the window itself, where the registry asks it too: every
    // refusal, whichever command asked, comes through here.
    m_client.SetClosingCheck([this, check = std::move(check)] {
        if (check())
            return true;
        ReturnFocus();
        return false;
    });
}

void WindowRegistration::ReturnFocus()
{
    if (!m_window.isVisible())
        return;
    // The command that asked was given where the user clicked (a coach
    // entry, a button of the side panel), which took the focus; left there,
    // the next key would press it again and the words typed after would
    // be lost. The user goes back to the field of this window they were
    // in, where the text it keeps is.
    QWidget* field = m_window.focusWidget();
    if (!field || (field != &m_window && !m_window.isAncestorOf(field)) || !field->isVisible()
        || !field->isEnabled())
        field = &m_window;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(m_window.parentWidget()); frame && frame->mdiArea())
        frame->mdiArea()->setActiveSubWindow(frame);
    field->setFocus(Qt::OtherFocusReason);
}

bool WindowRegistration::beginClose()
{
    if (m_unloaded)
        return true;
    if (m_client.HasClosingCheck()) {
        // The check stores what the window holds as it agrees; the closing
        // steps would only store it again.
        if (!m_client.MayClose())
            return false;
        m_unloaded = true;
        return true;
    }
    m_unloaded = true;
    if (m_closingSteps)
        m_closingSteps();
    return true;
}

bool WindowRegistration::Unload()
{
    if (m_unloaded)
        return true;
    if (!beginClose())
        return false;
    Close();
    DialogSupport::CloseWindow(m_window);
    return true;
}

bool WindowRegistration::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window) {
        switch (event->type()) {
        case QEvent::WindowActivate:
            if (m_registered)
                cWindow::instance().MakeWindowCurrent(m_client.pubId);
            break;
        case QEvent::Close:
            // The frame's close button, the main window's closing, the
            // window's own Unload and the registry's closing all end here;
            // the last two have asked already.
            if (!beginClose()) {
                event->ignore();
                return true;
            }
            Close();
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}
