#include "mainwindow/ui/ChildWindowArea.h"

#include "mainwindow/MainCommands.h"
#include "routine/cRoutine.h"
#include "routine/frmRtnManager.h"
#include "routine/frmRtnSetup.h"
#include "services/cWindow.h"
#include "services/TrappedSlot.h"
#include "ui/frmAbout.h"
#include "ui/ChildWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <map>

namespace {

// The open window of a kind among the child windows.
template <typename Window>
Window* openWindow(const QMdiArea& area)
{
    for (QMdiSubWindow* sub : area.subWindowList()) {
        if (auto* found = qobject_cast<Window*>(sub->widget()); found && found->isVisible())
            return found;
    }
    return nullptr;
}

// Brings an open window to the front, with the cursor where it was.
void bringToFront(QMdiArea& area, QWidget& window)
{
    area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window.parentWidget()));
    window.raise();
    window.activateWindow();
    if (QWidget* field = window.focusWidget())
        field->setFocus();
}

// Runs a step once its window is on the screen: right after the window's
// first exposure, which draws it, or after a second at the latest (a window
// that starts minimised is not exposed until it is restored). It goes with
// the window.
class AfterExposure : public QObject {
public:
    AfterExposure(QWindow& window, std::function<void()> step)
        : QObject(&window)
        , m_step(std::move(step))
    {
        window.installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { run(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The exposure is drawn while it is delivered; the step follows it.
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            QTimer::singleShot(0, this, [this] { run(); });
        return false;
    }

private:
    void run()
    {
        if (!m_step)
            return;
        const std::function<void()> step = std::move(m_step);
        m_step = nullptr;
        deleteLater();
        step();
    }

    std::function<void()> m_step;
};

// A child window that hides or closes itself takes its frame with it: a
// window that hides while it works (the set-up window while it makes the
// routine) or closes itself rather than its frame leaves no empty frame
// standing, nor its caption in the main window's title. Showing it again
// shows the frame as before. The frame hides the window itself while it is
// minimised; that stays the frame's own.
class FrameFollowsWindow : public QObject {
public:
    explicit FrameFollowsWindow(QMdiSubWindow& frame)
        : QObject(&frame)
        , m_frame(frame)
    {
        QWidget* window = frame.widget();
        if (!window)
            return;
        window->installEventFilter(this);
        // Once the window has left the frame; the frame itself is not
        // touched while it goes (its own closing takes the window with it).
        const QPointer<QMdiSubWindow> guarded(&frame);
        QObject::connect(window, &QObject::destroyed, this, [guarded] {
            QTimer::singleShot(0, TrappedSlot("mdiMain - ChildFrame_Close", [guarded] {
                                   if (guarded && !guarded->widget())
                                       guarded->close();
                               }));
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::HideToParent && watched == m_frame.widget() && m_frame.isVisible()
            && !m_frame.isMinimized() && !m_frame.isShaded())
            m_frame.hide();
        return false;
    }

private:
    QMdiSubWindow& m_frame;
};

} // namespace

ChildWindowArea::ChildWindowArea(QWidget& parent)
{
    mdiArea = new QMdiArea(&parent);
    mdiArea->setBackground(QColor(0xc8, 0xc8, 0xc8));
    // The panel's bounds decide how much of the window the client area
    // keeps, down to a sliver in a narrow window.
    mdiArea->setMinimumWidth(1);
    // The registry's current window follows the active child window.
    QObject::connect(mdiArea, &QMdiArea::subWindowActivated, mdiArea, [](QMdiSubWindow* sub) {
        if (!sub)
            return;
        if (auto* client = dynamic_cast<cWindowClient*>(sub->widget()))
            cWindow::instance().MakeWindowCurrent(client->pubId);
    });
}

void ChildWindowArea::Adopt(QWidget& window, bool maximised)
{
    // The window keeps the size it gave itself, with the frame around it.
    const QSize wanted = window.size();
    QMdiSubWindow* sub = mdiArea->addSubWindow(&window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    new FrameFollowsWindow(*sub);
    if (maximised) {
        sub->showMaximized();
    } else {
        sub->show();
        if (!sub->isMaximized())
            sub->resize(wanted + (sub->size() - window.size()));
    }
    mdiArea->setActiveSubWindow(sub);
}

void ChildWindowArea::ShowRtnSetup()
{
    if (frmRtnSetup* open = openWindow<frmRtnSetup>(*mdiArea)) {
        bringToFront(*mdiArea, *open);
        return;
    }
    ChildWindow::Show(*new frmRtnSetup, true);
}

void ChildWindowArea::ShowRtnManager(int tab)
{
    frmRtnManager* manager = nullptr;
    // One manager at a time: an open one is brought forward.
    for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
        if (auto* open = qobject_cast<frmRtnManager*>(sub->widget()); open && !open->IsUnloaded())
            manager = open;
    }
    if (!manager) {
        manager = new frmRtnManager;
        manager->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* sub = mdiArea->addSubWindow(manager);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        new FrameFollowsWindow(*sub);
        sub->showMaximized();
    }
    manager->tabMain->setCurrentIndex(tab);
    mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(manager->parentWidget()));
    manager->setFocus();
}

void ChildWindowArea::ShowAbout(QAction* stringOptions)
{
    // The command again brings the open About box to the front.
    if (frmAbout* open = openWindow<frmAbout>(*mdiArea)) {
        bringToFront(*mdiArea, *open);
        return;
    }
    auto* about = new frmAbout;
    about->SetStringOptionsMenu(stringOptions);
    ChildWindow::Show(*about, true);
}

void ChildWindowArea::OpenStartUpWindow(const char* key)
{
    // The routine's start-up window opens beside the windows already open,
    // once the main window is on the screen with what the opening changed:
    // the main window, the tree and the coach show first, and the window's
    // own work follows. A child window the user opens before then (View >
    // Calendar at once) takes its place, as it would have closed the
    // start-up window had that opened at once: no second window stands
    // behind the first.
    std::map<QString, qint32> openBefore;
    for (const auto& entry : MainWindowParts::current().ChildWindows)
        openBefore[entry.first] = cWindow::instance().IsWindowOpen(entry.first);
    const auto open = [key, openBefore] {
        if (cRoutine::instance().FileName.isEmpty())
            return;   // closed again before it could open
        for (const auto& [opened, id] : openBefore) {
            const qint32 now = cWindow::instance().IsWindowOpen(opened);
            if (now != -1 && now != id)
                return;
        }
        const MainWindowParts& parts = MainWindowParts::current();
        const auto opener = parts.ChildWindows.find(QString::fromLatin1(key));
        if (opener == parts.ChildWindows.end() || !opener->second)
            return;
        opener->second(cRoutine::instance().StartUpWindowContents);
    };
    static constexpr char label[] = "mdiMain - ShowStartUpWindow";
    QWidget* main = mdiArea->window();
    QWindow* handle = main->windowHandle();
    if (main->isVisible() && handle && !handle->isExposed()) {
        new AfterExposure(*handle, TrappedSlot(label, open));
        return;
    }
    // What the opening changed goes on the screen first: the paint the
    // main window has waiting, and only that.
    QTimer::singleShot(0, mdiArea, TrappedSlot(label, [main, open] {
                           QCoreApplication::sendPostedEvents(main, QEvent::UpdateRequest);
                           open();
                       }));
}

bool ChildWindowArea::CloseAll()
{
    mdiArea->closeAllSubWindows();
    const QList<QMdiSubWindow*> left = mdiArea->subWindowList();
    return std::all_of(left.begin(), left.end(), [](const QMdiSubWindow* frame) { return frame->isHidden(); });
}
