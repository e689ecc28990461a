#pragma once
// The program's main window: the frame that owns its parts, the shell (menu
// bar, pop-ups, toolbar, status bar and the commands), the client area of
// the child windows, the side panel with its panes and coach, and the
// start-up and closing. It is the main-window port of the windows, the
// routine's life cycle and the window registry's refresh, and hands each
// call to the part whose job it is.

#include "services/CoachWindows.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/ui/MainWindowStartUp.h"
#include "routine/RoutineFileChooserPort.h"
#include "services/MainWindowPort.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class ChildWindowArea;
class MainWindowShell;
class QProgressBar;
class SidePanel;

class mdiMain : public QMainWindow, public MainWindowPort, public RoutineFileChooserPort {
    Q_OBJECT
public:
    explicit mdiMain(QWidget* parent = nullptr);
    ~mdiMain() override;

    // The load (MainWindowStartUp::Load).
    using StartOutcome = MainWindowStartUp::StartOutcome;
    StartOutcome Load(const QString& theCommandLine);
    // The program's run: a main window loaded with the command line, then
    // the event loop. Answers the exit code: 0 after a normal end or when
    // another copy runs, 1 when the program could not start.
    static int Run(const QString& theCommandLine);
    static QString StringsDatabaseProblem() { return MainWindowStartUp::StringsDatabaseProblem(); }
    static QStringList MissingStartPorts() { return MainWindowStartUp::MissingStartPorts(); }
    static QString InstanceLockPath() { return MainWindowStartUp::InstanceLockPath(); }

    // The parts.
    MainWindowShell& Shell() const { return *m_shell; }
    SidePanel& Panel() const { return *m_panel; }
    ChildWindowArea& Children() const { return *m_children; }

    // --- MainWindowPort
    int TwipsPerPixel() const override;
    void UpdateStatusBar() override;
    void ShowStatusBar(const QString& name, const QString& loginDays) override;
    void UpdateTerminology() override;
    void UpdateInterface() override;
    void ShowItemPopup(short kind, const QPoint& globalPos) override;
    void SetCommandEnabled(const QString& command, bool enabled) override;
    void ShowPopupMenu(const QString& menu, const QPoint& globalPos) override;
    bool AdoptChildWindow(QWidget& window, bool maximised) override;
    void ResizeXs() override;
    void DrawTrees() override;
    void AddAppointmentToTree(qint32 theEventId) override;
    void UpdateEventTitleInTree(const QString& theEventKey, const QString& theNewTitle) override;
    void ShowInTree(const QString& treeKey) override;
    // No import viewer is among the program's windows yet: none is ever
    // open, so there is none to redraw.
    bool IsImportViewerOpen() const override;
    void RedrawImportTree(bool reload) override;
    void SetSettingCoachOption(bool on) override;
    void SetShowCoachChecked(bool checked) override;
    void SetCurTab(short tab) override;
    bool IsCoachVisible() const override;
    void SetCoachSections(bool gettingStarted, bool dailyChecklist, bool samples, bool resources) override;
    void DrawCoach() override;
    bool CloseAllWindows(short windowType) override;
    // The new-routine window, maximised; one at a time: choosing the
    // command again brings the open one to the front.
    void ShowRtnSetup() override;
    // The routine manager on a tab (0 routines, 1 import files).
    void ShowRtnManager(int tab) override;
    void ShowCalendar() override;
    void ShowReports() override;
    void ShowJournal() override;
    void ShowListView() override;
    void ShowScratchPad() override;

    // --- RoutineFileChooserPort
    QString ChooseRoutineFile(const QString& theFolder) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    MainWindowPort* m_previousPort = nullptr;
    RoutineFileChooserPort* m_previousFileChooser = nullptr;
    // The registries of the windows the commands and the coach open, when
    // the load installed this window's own.
    MainWindowParts m_parts;
    CoachWindows m_coachWindows;
    QProgressBar* m_fontProgress = nullptr;
    std::unique_ptr<ChildWindowArea> m_children;
    std::unique_ptr<SidePanel> m_panel;
    std::unique_ptr<MainWindowShell> m_shell;
    std::unique_ptr<MainWindowStartUp> m_startUp;
};
