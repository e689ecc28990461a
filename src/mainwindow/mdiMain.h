#pragma once
// The program's main window: the frame of the child windows, with the File
// and Help menus and the status bar. Its load sets up the program-wide state,
// refuses a second running copy, and opens the start-up routine or shows
// the routine manager. It is the main-window port of the routine's life
// cycle and of the window registry's refresh.

#include "routine/MainWindowPort.h"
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

class mdiMain : public QMainWindow, public MainWindowPort, public WindowRefreshPort {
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

    // --- MainWindowPort
    void SetSelectedItemFile(const QString& fileName, short fileType) override;
    void SetPanelLayout(bool showTree, short listBarSize, short treeViewSize) override;
    bool GetPanelLayout(bool& showTree, short& listBarSize, short& treeViewSize) const override;
    QString SelectedItemFile() const override { return m_selectedFile; }
    void SetSelectedItem(qint32 id, qint32 curType, const QString& fileName, short fileType) override;
    void UpdateStatusBar() override;
    void ShowStatusBar(const QString& name, const QString& loginDays) override;
    void UpdateInterface() override;
    void CloseAllWindows(short windowType) override;
    QString ChooseRoutineFile(const QString& theFolder) override;

    // --- WindowRefreshPort: the panes are not built yet.
    void DrawTrees() override {}
    void DrawCoach() override {}

    // State of the side panel, kept across the routine's opening and
    // closing (sizes in twips).
    bool bShowTree = true;
    short intListBarSize = 85 * 15;
    short intTreeViewSize = 185 * 15;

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
    QString m_selectedFile;
    short m_selectedFileType = 0;
    qint32 m_selectedId = 0;
    qint32 m_selectedType = 0;
    std::unique_ptr<QLockFile> m_instanceLock;
    MainWindowPort* m_previousPort = nullptr;
    WindowRefreshPort* m_previousRefreshPort = nullptr;
};
