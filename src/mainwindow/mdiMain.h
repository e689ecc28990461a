#pragma once
// The program's main window: the frame of the child windows, with the menu
// bar, the toolbar, the side panel (list bar, one pane and the splitter),
// the status bar and the font-loading progress bar, and the pop-up menus
// that every window shows for its items. Its load sets up the program-wide
// state, refuses a second running copy, and opens the start-up routine or
// shows the routine manager; closing it closes the routine first. It is the
// main-window port of the routine's life cycle and of the window registry's
// refresh.

#include "mainwindow/CoachWindows.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/MainMenuTable.h"
#include "mainwindow/ui/CoachPane.h"
#include "routine/RoutineFileChooserPort.h"
#include "services/DayNumber.h"
#include "services/MainWindowPort.h"
#include "services/ProgramState.h"

#include <QHash>
#include <QMainWindow>
#include <QString>

#include <array>
#include <deque>
#include <memory>
#include <optional>

class CoachPane;
class MediaTestPort;
class QtMediaTestPort;
class QAction;
class QFrame;
class QLabel;
class QLockFile;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QSplitter;
class QTimer;
class QToolBar;
class QToolButton;
class SearchPane;
class TreePane;
class cTranslator;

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

    // The load: the seventeen start-up steps, from the panel variables to
    // the routine of the command line or the start-up routine, else the
    // routine manager. theCommandLine is the program's first argument as
    // passed ("" for none). Anything but Started ends the program: quietly
    // when another copy runs, as a failure when a port the program needs is
    // not installed (a fault of the start-up, told in a message) or when the
    // strings database cannot be read (told in a fixed text).
    enum class StartOutcome { Started, AlreadyRunning, PortsMissing, StringsMissing };
    StartOutcome Load(const QString& theCommandLine);
    // The program's run: a main window loaded with the command line, then
    // the event loop. Answers the exit code: 0 after a normal end or when
    // another copy runs, 1 when the program could not start.
    static int Run(const QString& theCommandLine);

    // Why the strings database answers no lookup, or "" when it does.
    static QString StringsDatabaseProblem();
    // The ports the program needs that are not installed; the start stops
    // unless none is missing.
    static QStringList MissingStartPorts();

    // Where the second-copy test keeps its lock; a test sets its own.
    static QString InstanceLockPath();

    // The routine manager on a tab (0 routines, 1 import files).
    void ShowRtnManager(int tab) override;
    // Puts every text of the window through the strings database, once at
    // start-up: tips, title, menus, pop-ups, list bar, panes, coach and
    // status bar.
    void TranslateInterface();
    // The getting-started wizard on its menu of sections, modal; nothing
    // while the program has no wizard.
    void ShowGSWizard();

    // A menu item, submenu or pop-up by its control name; a toolbar button
    // by its position. nullptr for a name the window does not have.
    QAction* Action(const QString& name) const;
    QMenu* Menu(const QString& name) const;
    QAction* ToolbarButton(int position) const;
    // Runs a toolbar button's command, as a click on it does.
    void ToolbarClick(int position);
    // Writes the captions of the occurrences pop-up's roll-over items for an
    // item of that date: each weekday with the date the command gives it.
    void UpdateRollOverMenu(DayNumber theItemDate);
    // Shows an item pop-up at a point of the screen, after the commands
    // were updated for the selection and its Paste took the Edit menu's.
    void ShowItemPopup(const QString& name, const QPoint& globalPos) override;

    // The side panel: a list-bar button's click (1 tree, 2 coach, 3 search)
    // and a pane's close button.
    void ChoosePane(short pane);
    void ClosePane();
    // The success tree pane: the calendar keeps it in step with the
    // appointments it creates and renames (the routine's
    // ShowAppTasksInTree).
    void AddAppointmentToTree(qint32 theEventId);
    void UpdateEventTitleInTree(const QString& theEventKey, const QString& theNewTitle);
    // The hook of the list bar's mouse notifications; it does nothing.
    void DrawButton(QWidget* objPicture, short intButtonMode);
    // Writes the widths of a layout that has settled into the open
    // routine and redraws the coach.
    void SettleLayout();

    // --- MainWindowPort
    int TwipsPerPixel() const override;
    void UpdateStatusBar() override;
    // The texts naming a kind of item: with a routine open its terms on the
    // Add New and Create Supporting items, the add buttons and the samples;
    // without one the user's default terms on the menu items only.
    void UpdateTerminology() override;
    void ShowStatusBar(const QString& name, const QString& loginDays) override;
    void UpdateInterface() override;
    void ResizeXs() override;
    void DrawTrees() override;
    void SetSettingCoachOption(bool on) override;
    void SetShowCoachChecked(bool checked) override;
    void DrawCoach() override;
    void SetCurTab(short tab) override;
    bool IsCoachVisible() const override;
    void SetCoachSections(bool gettingStarted, bool dailyChecklist, bool samples, bool resources) override;
    void CloseAllWindows(short windowType) override;
    // No import viewer is among the program's windows yet: none is ever
    // open, so there is none to redraw.
    bool IsImportViewerOpen() const override;
    void RedrawImportTree(bool reload) override;
    // The new-routine window, maximised; one at a time: choosing the
    // command again brings the open one to the front.
    void ShowRtnSetup() override;
    void ShowCalendar() override;
    void ShowReports() override;
    void ShowJournal() override;
    void ShowListView() override;
    void ShowScratchPad() override;

    // --- RoutineFileChooserPort
    QString ChooseRoutineFile(const QString& theFolder) override;

    // --- State of the window, shared with the panes and the routine
    // The side panel is wanted, and its widths (twips): program state.
    bool& bShowTree;
    short& intListBarSize;
    short& intTreeViewSize;
    // A routine is open, so a pane may be shown (set by UpdateInterface).
    bool bCanShowTree = false;
    // The pane: 1 success tree, 2 coach, 3 search.
    short pubCurTab = 1;
    short pubPrevTab = 0;
    bool pubCoachShowGS = false;
    bool pubCoachShowDC = false;
    bool pubCoachShowSam = false;
    bool pubCoachShowRes = false;
    bool pubSettingCoachOption = false;
    // The layout's margins (twips): 10 pixels each.
    short intMarginH = 150;
    short intMarginV = 150;
    // The mouse button of the last press on a tree (0 none yet).
    short intTreeMouseButton = 0;
    // Search scope, one flag per kind: 1 searched, 0 skipped.
    short bSearchObjectives = 1;
    short bSearchGoals = 1;
    short bSearchTasks = 1;
    short bSearchAppointments = 1;
    short bSearchCreeds = 1;
    short bSearchQuestions = 1;
    short bSearchStimulants = 1;
    short bSearchJournal = 1;
    QString pubTips;
    QString pubTipsOptions;
    QString pubTipsPrintTree;
    QString pubTipsTreeClose;
    QString pubTipsCoachClose;
    QString pubTipsSearchClose;
    QString pubTipsSearchProps;
    QString pubTipsPrintSearch;

    // --- Controls
    QMdiArea* mdiArea = nullptr;
    QToolBar* tbrMain = nullptr;
    QWidget* picMain = nullptr;
    QToolButton* btnViewTree = nullptr;
    QToolButton* btnViewCoach = nullptr;
    QToolButton* btnViewSearch = nullptr;
    QFrame* picTree = nullptr;
    QFrame* picCoach = nullptr;
    QFrame* picSearch = nullptr;
    QToolButton* btnTreeClose = nullptr;
    QToolButton* btnCoachClose = nullptr;
    QToolButton* btnSearchClose = nullptr;
    // The coach pane's body: its sections, buttons and check box. It is
    // built when its pane is first shown (or first asked for here), with
    // the captions and the box's state the window kept for it until then.
    CoachPane& Coach();
    bool IsCoachBuilt() const { return m_coach != nullptr; }
    // The success tree and search panes' bodies, each built when its pane
    // is first shown (or first asked for here); the tree then draws the
    // open routine, and the search pane takes its texts.
    TreePane& Tree();
    SearchPane& Search();
    bool IsTreeBuilt() const { return m_tree != nullptr; }
    bool IsSearchBuilt() const { return m_search != nullptr; }
    QSplitter* imgTVSplitter = nullptr;
    QLabel* sbrName = nullptr;
    QLabel* sbrNameValue = nullptr;
    QLabel* sbrLoginDays = nullptr;
    QLabel* sbrLoginDaysValue = nullptr;
    QProgressBar* pbrFonts = nullptr;
    // The menus the tests and other windows reach by name.
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileClose = nullptr;
    QAction* mnuHelpAbout = nullptr;
    QAction* mnuString = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // mdiMainCommands.cpp
    void buildMenus();
    void buildToolbar();
    void runCommand(MainMenuTable::Command command, int argument, const QString& text);
    void setCommandEnabled(const QString& name, bool enabled);
    void setCommandVisible(const QString& name, bool visible);
    void showAbout();
    void openStartUpWindow(const char* key);
    // mdiMainSidePanel.cpp
    void buildSidePanel();
    void buildTreePane();
    QFrame* buildPane(const QString& name, QToolButton*& closeButton);
    void showListBarSelection();
    void splitterReleased(int position);
    int twipsPerPixel() const { return TwipsPerPixel(); }

    void activeChildChanged(QMdiSubWindow* sub);

    QString m_caption;
    std::unique_ptr<QLockFile> m_instanceLock;
    MainWindowPort* m_previousPort = nullptr;
    RoutineFileChooserPort* m_previousFileChooser = nullptr;
    // The player of the editors' attachment tests lives with the window.
    std::unique_ptr<QtMediaTestPort> m_mediaTest;
    // The registries of the windows the commands and the coach open, when
    // the load installed this window's own.
    MainWindowParts m_parts;
    CoachWindows m_coachWindows;
    MediaTestPort* m_previousMediaTest = nullptr;
    QHash<QString, QAction*> m_commands;
    QHash<QString, QMenu*> m_menus;
    // The click handlers' trace labels; a deque keeps each where it is.
    std::deque<QByteArray> m_labels;
    std::array<QAction*, 23> m_toolbar{};
    std::array<MainMenuTable::Command, 23> m_toolbarCommands{};
    QTimer* m_settle = nullptr;
    TreePane* m_tree = nullptr;
    SearchPane* m_search = nullptr;
    // The coach, once built; until then its captions and its box's state.
    CoachPane* m_coach = nullptr;
    CoachPane::Captions m_coachCaptions;
    bool m_coachChecked = false;
    bool m_running = false;
    bool m_ending = false;
};
