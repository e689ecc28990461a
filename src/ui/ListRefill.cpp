#include "ui/ListRefill.h"

#include "services/FirstFailure.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

ListRefill::ListRefill(QWidget& window, std::function<bool()> fill)
    : m_window(window)
    , m_fill(std::move(fill))
{
}

ListRefill::~ListRefill()
{
    watch(false);
}

void ListRefill::Fill()
{
    m_pending = !m_fill();
    watch(m_pending);
}

void ListRefill::watch(bool on)
{
    if (on == m_watching || !qApp)
        return;
    m_watching = on;
    // The clicks and keys of every widget of the window pass the
    // application first; only while a read is owed.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool ListRefill::eventFilter(QObject* watched, QEvent* event)
{
    bool owed = false;
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
        owed = watched == &m_window;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        if (watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            owed = widget == &m_window || m_window.isAncestorOf(widget);
        }
        break;
    default: break;
    }
    // After the event: what a click or a key acts on is what it was given
    // on, never a row that came in under it.
    if (owed && !m_queued) {
        m_queued = true;
        QMetaObject::invokeMethod(this, [this] { fillAgain(); }, Qt::QueuedConnection);
    }
    return false;
}

void ListRefill::fillAgain()
{
    m_queued = false;
    if (!m_pending)
        return;
    {
        // The read failed once already, and was told: a failure of it
        // again is kept here and dropped, and the list is read again at
        // the next trigger.
        FirstFailure unheard;
        m_again = true;
        try {
            m_pending = !m_fill();
        } catch (...) {
        }
        m_again = false;
    }
    watch(m_pending);
}
