#pragma once
// The program's main window: the frame of the child windows, with the File
// and Help menus and the status bar. Its load sets up the program-wide state,
// refuses a second running copy, and opens the start-up routine or shows
// the routine manager. It is the main-window port of the routine's life
// cycle and of the window registry's refresh.

#include "routine/RoutineFileChooserPort.h"
#include "services/MainWindowPort.h"
#include "services/cWindow.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class QAction;
class QLabel;
class QLockFile;
class QMdiArea;
class QMenu;
class QProgressBar;

class mdiMain : public QMainWindow, public MainWindowPort, public RoutineFileChooserPort {
    Q_OBJECT
public:
    explicit mdiMain(QWidget* parent = nullptr);
    ~mdiMain() override;

    // The running main window; nullptr while there is none.
    static mdiMain* instance();
    // Shows a window among the main window's child windows, or on its own
    // when no main window runs. The window is deleted when it is closed.
    // The cursor goes to the field the window chose, else to the window.
    static void ShowChildWindow(QWidget* window, bool maximised = false);
    // Makes the program's own pictures (":/icons/...") available.
    static void LoadProgramPictures();
    // The new-routine window, maximised; one at a time: choosing the
    // command again brings the open one to the front.
    static void ShowRtnSetup();

    // The load: program-wide paths, settings and dates, the second-copy
    // test, the window's texts, the font list, then the routine of the
    // command line or the start-up routine, else the routine manager.
    // theCommandLine is the program's one argument as passed ("" for none).
    // Anything but Started ends the program: quietly when another copy
    // runs, as a failure when a port the program needs is not installed
    // (a fault of the start-up, told in a message naming the ports).
    enum class StartOutcome { Started, AlreadyRunning, PortsMissing };
    StartOutcome Load(const QString& theCommandLine);
    // The program's run: a main window loaded with the command line, then
    // the event loop. Answers the exit code: 0 after a normal end or when
    // another copy runs, 1 when the program could not start.
    static int Run(const QString& theCommandLine);

    // Where the second-copy test keeps its lock; a test sets its own.
    static QString InstanceLockPath();

    // The routine manager on a tab (0 routines, 1 import files).
    void ShowRtnManager(int tab);
    void TranslateInterface();

    // --- MainWindowPort; the panes are not built yet.
    void UpdateStatusBar() override;
    void ShowStatusBar(const QString& name, const QString& loginDays) override;
    void UpdateInterface() override;
    void CloseAllWindows(short windowType) override;

    // --- RoutineFileChooserPort
    QString ChooseRoutineFile(const QString& theFolder) override;

    QMdiArea* mdiArea = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileClose = nullptr;
    QAction* mnuFileOpenImport = nullptr;
    QAction* mnuFileSettings = nullptr;
    QAction* mnuFileExit = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpAbout = nullptr;
    QAction* mnuString = nullptr;
    QLabel* sbrName = nullptr;
    QLabel* sbrNameValue = nullptr;
    QLabel* sbrLoginDays = nullptr;
    QLabel* sbrLoginDaysValue = nullptr;
    QProgressBar* pbrFonts = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showAbout();

    QString m_caption;
    std::unique_ptr<QLockFile> m_instanceLock;
    MainWindowPort* m_previousPort = nullptr;
    RoutineFileChooserPort* m_previousFileChooser = nullptr;
};
