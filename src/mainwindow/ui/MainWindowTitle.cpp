#include "mainwindow/ui/MainWindowTitle.h"

#include <QChildEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

MainWindowTitle::MainWindowTitle(QWidget& window, QMdiArea& area)
    : QObject(&window)
    , m_window(window)
    , m_area(area)
{
    m_window.installEventFilter(this);
    // The child windows' frames are children of the area's viewport.
    m_area.viewport()->installEventFilter(this);
    for (QMdiSubWindow* sub : m_area.subWindowList())
        watch(sub);
    connect(&m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        watch(sub);
        apply();
    });
}

void MainWindowTitle::SetBase(const QString& base)
{
    m_base = base;
    apply();
}

QString MainWindowTitle::Title() const
{
    // The current child stays current while a dialog or another window has
    // the focus.
    const QMdiSubWindow* sub = m_area.currentSubWindow();
    if (!sub || !sub->isVisible() || !sub->isMaximized() || !sub->widget() || sub->widget()->isHidden())
        return m_base;
    const QString child = sub->widget()->windowTitle();
    if (child.isEmpty())
        return m_base;
    return QStringLiteral("%1 - [%2]").arg(m_base, child);
}

void MainWindowTitle::watch(QMdiSubWindow* sub)
{
    if (!sub || sub->property("titleWatched").toBool())
        return;
    sub->setProperty("titleWatched", true);
    sub->installEventFilter(this);
    if (sub->widget())
        sub->widget()->installEventFilter(this);
}

bool MainWindowTitle::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowTitleChange:
        // Another writer (the area names a maximised child after the title
        // it found when the child was maximised): put the right one back.
        if (watched == &m_window) {
            if (!m_applying)
                applyLater();
            break;
        }
        applyLater();
        break;
    case QEvent::ChildPolished:
        // A new child window, whole by the time it is polished.
        if (watched == m_area.viewport())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child()))
                watch(sub);
        applyLater();
        break;
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::WindowStateChange:
    case QEvent::Destroy:
    case QEvent::DeferredDelete:
        if (watched != &m_window)
            applyLater();
        break;
    default:
        break;
    }
    return false;
}

void MainWindowTitle::apply()
{
    const QString title = Title();
    if (m_window.windowTitle() == title)
        return;
    m_applying = true;
    m_window.setWindowTitle(title);
    m_applying = false;
}

void MainWindowTitle::applyLater()
{
    // Once the event that changed the windows has done its work.
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        apply();
    });
}
