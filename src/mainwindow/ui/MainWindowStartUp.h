#pragma once
// The main window's start-up and closing. The load sets up the
// program-wide state, installs the dialogs and windows the program's code
// reaches, refuses to start without them, without the strings database or
// beside another running copy, and opens the start-up routine or shows the
// routine manager. Closing closes the child windows and then the routine;
// a routine that stays open keeps the program running.

#include <QString>
#include <QStringList>

#include <memory>

class ChildWindowArea;
class MainWindowPort;
class MainWindowShell;
class MediaTestPort;
class OccurrenceMenuPort;
class OccurrencesPopup;
class QLockFile;
class QMainWindow;
class QProgressBar;
class QtMediaTestPort;
class SidePanel;

class MainWindowStartUp {
public:
    MainWindowStartUp(QMainWindow& window, MainWindowPort& port, SidePanel& panel, MainWindowShell& shell,
                      ChildWindowArea& children, QProgressBar& fontProgress);
    ~MainWindowStartUp();
    MainWindowStartUp(const MainWindowStartUp&) = delete;
    MainWindowStartUp& operator=(const MainWindowStartUp&) = delete;

    // The load: the seventeen start-up steps, from the panel variables to
    // the routine of the command line or the start-up routine, else the
    // routine manager. theCommandLine is the program's first argument as
    // passed ("" for none). Anything but Started ends the program: quietly
    // when another copy runs, as a failure when a port the program needs is
    // not installed (a fault of the start-up, told in a message) or when the
    // strings database cannot be read (told in a fixed text).
    enum class StartOutcome { Started, AlreadyRunning, PortsMissing, StringsMissing };
    StartOutcome Load(const QString& theCommandLine);

    // The event loop runs this window: its closing ends the loop.
    void SetRunning() { m_running = true; }
    // Whether the window may close: the child windows go first, then the
    // open routine is closed; false while a routine stays open. Once it
    // answers true the program is ending and nothing of the window runs.
    bool Close();
    bool IsEnding() const { return m_ending; }

    // Why the strings database answers no lookup, or "" when it does.
    static QString StringsDatabaseProblem();
    // The ports the program needs that are not installed; the start stops
    // unless none is missing.
    static QStringList MissingStartPorts();
    // Where the second-copy test keeps its lock; a test sets its own.
    static QString InstanceLockPath();

private:
    QMainWindow& m_window;
    MainWindowPort& m_port;
    SidePanel& m_panel;
    MainWindowShell& m_shell;
    ChildWindowArea& m_children;
    QProgressBar& m_fontProgress;
    std::unique_ptr<QLockFile> m_instanceLock;
    // The player of the editors' attachment tests lives with the window.
    std::unique_ptr<QtMediaTestPort> m_mediaTest;
    MediaTestPort* m_previousMediaTest = nullptr;
    // The occurrences pop-up of the calendar's views and the list view.
    std::unique_ptr<OccurrencesPopup> m_occurrencesPopup;
    OccurrenceMenuPort* m_previousOccurrencesPopup = nullptr;
    bool m_running = false;
    bool m_ending = false;
};
