#pragma once
// The main window as a user meets it before a click: shown on the screen,
// with the routine of a scale open and no child window in it. The click
// benchmarks time from here to the window drawn.

#include "WindowBench.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "routine/cRoutine.h"
#include "services/cWindow.h"
#include "ui/ModalDialogPort.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QWindow>

#include <optional>

namespace benchsupport {

// The main window's modal dialogs (a first login's) answered at once.
class RejectingModal : public ModalDialogPort {
public:
    int Run(QDialog&) override { return QDialog::Rejected; }
};

class ShownMainWindow {
public:
    explicit ShownMainWindow(int scale) : ShownMainWindow(WindowBenchSetting::instance().Path(scale)) {}
    // The same with the routine at path.
    explicit ShownMainWindow(const QString& path) : m_path(path)
    {
        WindowBenchSetting::instance();
        ProgramState::current().TodayDate = Days::Today();
        cRoutine::instance().FileName.clear();
        m_window.emplace();
        m_window->Load(QString());
        QElapsedTimer waited;
        waited.start();
        while (!(m_window->windowHandle() && m_window->windowHandle()->isExposed()) && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        cRoutine::instance().OpenThisRoutine(m_path);
        QApplication::processEvents();
        CloseChildren();
    }
    ~ShownMainWindow()
    {
        CloseChildren();
        cRoutine::instance().CloseRoutine();
        m_window.reset();
        QApplication::processEvents();
        LeaveWindowBench();
    }

    mdiMain& Window() { return *m_window; }
    // The click on one of the main window's commands (its menu item's name).
    void Click(const QString& command) { m_window->Shell().Action(command)->trigger(); }
    // Every registered child window closed and let go.
    void CloseChildren()
    {
        static_cast<void>(cWindow::instance().CloseAllWindows(cWindow::AllWindows));
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    double FileBytes() const { return double(QFileInfo(m_path).size()); }

private:
    RejectingModal m_modal;
    ModalDialogPort::Override m_modalInstalled{m_modal};
    QString m_path;
    std::optional<mdiMain> m_window;
};

} // namespace benchsupport
