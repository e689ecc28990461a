#include "ui/WindowRegistration.h"

#include "services/cWindow.h"
#include "ui/DialogSupport.h"

#include <QEvent>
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

void WindowRegistration::beginUnload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (m_closingSteps)
        m_closingSteps();
}

void WindowRegistration::Unload()
{
    if (m_unloaded)
        return;
    beginUnload();
    Close();
    DialogSupport::CloseWindow(m_window);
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
            // only a close the window did not start itself may be refused.
            if (!m_unloaded && m_closingCheck) {
                if (!m_closingCheck()) {
                    event->ignore();
                    return true;
                }
                m_unloaded = true;
            }
            beginUnload();
            Close();
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}
