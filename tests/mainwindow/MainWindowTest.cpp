// The main window as a user drives it: the toolbar's 22 positions, the side
// panel with and without a routine (the list bar, the panes' close buttons,
// the pane's width), the routine's start-up window, the registry's current
// window following the active child window, commands of windows the
// program does not have, and the exit refused while the routine stays open.

#include "ui/UiTestSupport.h"

#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "routine/cVTClipboard.h"
#include "items/EnhancementEditorPort.h"
#include "items/EventEditorPort.h"
#include "items/GoalEditorPort.h"
#include "journal/frmJournal.h"
#include "journal/frmScratchPad.h"
#include "mainwindow/mdiMain.h"
#include "ui/ChildWindow.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "mainwindow/ui/SidePanel.h"
#include "mainwindow/ui/ChildWindowArea.h"
#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ShellPort.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "routine/frmRtnManager.h"
#include "routine/frmRtnSetup.h"
#include "schema/ItemTypes.h"
#include "selection/cCurItem.h"
#include "selection/cCurOcc.h"
#include "services/cWindow.h"
#include "testsupport/MainWindowFixture.h"
#include "testsupport/OtherProcess.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/ScriptedPorts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTextDocument>
#include <QTextEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The file change counter in a database file's header: every commit to the
// file moves it on.
QByteArray ChangeCounter(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(28).mid(24);
}

// What the commands ran, in order: the windows' openers, the dialogs, the
// editors and the shell.
std::vector<QString> g_ran;

class RecordingEditors : public GoalEditorPort, public EventEditorPort, public EnhancementEditorPort {
public:
    void Show(cGoal& goal, EditorMode) override
    {
        g_ran.push_back(QStringLiteral("goal editor"));
        goal.WasCancelled = true;
    }
    void Show(cEvent& event, EditorMode) override
    {
        g_ran.push_back(QStringLiteral("event editor %1").arg(event.EventStyle));
        event.WasCancelled = true;
    }
    bool ShowQuestionEditor(cEnhancement&, EditorMode, bool) override
    {
        g_ran.push_back(QStringLiteral("question editor"));
        return true;
    }
    bool ShowEnhancementEditor(cEnhancement& item, EditorMode) override
    {
        g_ran.push_back(QStringLiteral("enhancement editor %1").arg(item.EnhancementType));
        return true;
    }
};

class RecordingShell : public ShellPort {
public:
    bool openUrl(const QUrl& url) override
    {
        g_ran.push_back(QStringLiteral("shell ") + url.fileName());
        return true;
    }
};

class MainWindowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        g_ran.clear();
    }

    void setPreference(const char* field, int value)
    {
        db::Database d = db::Database::open(plan);
        d.execute(QStringLiteral("UPDATE Preferences SET %1 = ?").arg(QLatin1String(field)), {value});
    }

    // Every window and dialog the commands open, recording its opening.
    void registerEveryPart()
    {
        for (const char* key : {"Calendar", "Report", "Journal", "ListView", "ScratchPad"}) {
            const QString k = QString::fromLatin1(key);
            parts.ChildWindows[k] = [k](std::optional<short> contents) {
                g_ran.push_back(contents ? QStringLiteral("%1 %2").arg(k).arg(*contents) : k);
            };
        }
        parts.Preferences = [] { g_ran.push_back(QStringLiteral("frmOptions")); return false; };
        parts.ColorSettings = [] { g_ran.push_back(QStringLiteral("frmColorSettings")); return false; };
        parts.Vantrel5Import = [] { g_ran.push_back(QStringLiteral("frmVantrel5Import")); };
    }

    // The windows the test's main window has: none unless the test adds
    // them.
    MainWindowParts parts;
    MainWindowParts::Override partsInstalled{parts};
};

} // namespace

TEST_F(MainWindowTest, ToolbarPositionsRunTheirCommandsAndTheSeparatorsAndTheMarkerNothing)
{
    RecordingEditors editors;
    RecordingShell shell;
    ShellPort::Override shellInstalled(shell);
    registerEveryPart();

    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    // The start-up installs the goal, enhancement and event editors; the
    // recording ones take their place.
    GoalEditorPort::Override goals(editors);
    EnhancementEditorPort::Override enhancements(editors);
    EventEditorPort::Override events(editors);
    ASSERT_TRUE(cRoutine::instance().IsOpen());
    // The help page may be missing from the test's folder: its message, or
    // the page, names the topic.
    const QString help = QStringLiteral("Vantrel_Main_Screen.htm");

    struct Case {
        int position;
        QString ran;  // what the command ran, or the class of the child window it showed
    };
    const Case cases[] = {
        {1, QStringLiteral("frmRtnSetup")},
        {2, QStringLiteral("frmRtnManager")},
        {4, QString()},
        {5, QStringLiteral("frmOptions")},
        {6, QString()},
        {7, QString()},
        {8, QStringLiteral("goal editor")},
        {9, QStringLiteral("goal editor")},
        {10, QStringLiteral("event editor 3")},
        {11, QStringLiteral("event editor 4")},
        {12, QString()},
        {13, QStringLiteral("enhancement editor 5")},
        {14, QStringLiteral("question editor")},
        {15, QStringLiteral("enhancement editor 7")},
        {16, QString()},
        {17, QStringLiteral("Calendar")},
        {18, QStringLiteral("Report")},
        {19, QStringLiteral("Journal")},
        {20, QStringLiteral("ScratchPad")},
        {21, QString()},
        {22, QStringLiteral("help")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        g_ran.clear();
        messages.clear();
        const QList<QMdiSubWindow*> before = window.Children().mdiArea->subWindowList();
        QAction* button = window.Shell().ToolbarButton(c.position);
        ASSERT_NE(button, nullptr);
        button->trigger();
        QString ran = g_ran.empty() ? QString() : g_ran.front();
        for (QMdiSubWindow* sub : window.Children().mdiArea->subWindowList()) {
            if (!before.contains(sub))
                ran = QString::fromLatin1(sub->widget()->metaObject()->className());
        }
        if (ran == QStringLiteral("shell ") + help
            || (messages.count() == 1 && messages.last().prompt.contains(help)))
            ran = QStringLiteral("help");
        EXPECT_EQ(ran, c.ran);
        EXPECT_TRUE(cRoutine::instance().IsOpen());
        EXPECT_EQ(button->isSeparator(), c.position == 4 || c.position == 6 || c.position == 12
                                             || c.position == 16 || c.position == 21);
    }
    // Position 3 closes the routine.
    window.Shell().ToolbarButton(3)->trigger();
    EXPECT_FALSE(cRoutine::instance().IsOpen());
    // The marker carries the add group's tip and no command.
    EXPECT_EQ(window.Shell().ToolbarButton(7)->toolTip(), uitest::text("mdiMain.tbrMain.AddNew"));
}

TEST_F(MainWindowTest, CommandsOfWindowsTheProgramDoesNotHaveStayOff)
{
    // The program has the calendar, the list view, the reports window, the
    // journal, the scratch pad, the item viewer, the two preferences dialogs
    // and the edition-5 import, and none of the other windows.
    parts.ChildWindows[QStringLiteral("Calendar")] = [](std::optional<short>) {};
    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    ASSERT_TRUE(cRoutine::instance().IsOpen());
    EXPECT_TRUE(window.Shell().Action(QStringLiteral("mnuView"))->isEnabled());
    EXPECT_TRUE(window.Shell().Action(QStringLiteral("mnuViewCalendar"))->isEnabled());
    EXPECT_TRUE(window.Shell().Action(QStringLiteral("mnuViewListView"))->isEnabled());
    EXPECT_TRUE(window.Shell().Action(QStringLiteral("mnuViewReports"))->isEnabled());
    EXPECT_TRUE(window.Shell().Action(QStringLiteral("mnuViewJournal"))->isEnabled());
    EXPECT_TRUE(window.Shell().ToolbarButton(17)->isEnabled());
    EXPECT_TRUE(window.Shell().ToolbarButton(18)->isEnabled());
    EXPECT_TRUE(window.Shell().ToolbarButton(19)->isEnabled());
    EXPECT_TRUE(window.Shell().Action(QStringLiteral("mnuViewScratchPad"))->isEnabled());
    EXPECT_TRUE(window.Shell().ToolbarButton(20)->isEnabled());
    for (const char* name : {"mnuEditPreferences", "mnuEditColor", "mnuFileImportVantrel5"})
        EXPECT_TRUE(window.Shell().Action(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(window.Shell().ToolbarButton(5)->isEnabled());
    for (const char* name : {"mnuEditCut", "mnuJournalCut"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(window.Shell().Action(QString::fromLatin1(name))->isEnabled());
    }
    // The goal editor is part of the program: adding an objective is on.
    EXPECT_TRUE(window.Shell().Action(QStringLiteral("mnuFileAddObjective"))->isEnabled());
    EXPECT_TRUE(window.Shell().ToolbarButton(8)->isEnabled());
    // Commands that work stay on.
    for (const char* name : {"mnuFileNew", "mnuFileOpen", "mnuFileClose", "mnuViewTree", "mnuHelpWelcome"})
        EXPECT_TRUE(window.Shell().Action(QString::fromLatin1(name))->isEnabled()) << name;
}

TEST_F(MainWindowTest, TheEditMenusClipboardCommandsActOnTheSelectedItem)
{
    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    ASSERT_TRUE(cRoutine::instance().IsOpen());
    const int goal = RoutineBuilder::AddGoal(
        plan, {.title = QStringLiteral("Learn to sail"), .through = RoutineBuilder::Through::ItemClass});
    cVTClipboard::instance().Clear();
    ProgramState::current().SelectedItem = {plan, 1, goal, ItemTypeCode::Goal};
    cCurItem::instance().Load();
    window.UpdateInterface();
    EXPECT_TRUE(window.Shell().Action(QStringLiteral("mnuEditCopy"))->isEnabled());
    EXPECT_FALSE(window.Shell().Action(QStringLiteral("mnuEditPaste"))->isEnabled());

    window.Shell().Action(QStringLiteral("mnuEditCopy"))->trigger();
    EXPECT_EQ(cVTClipboard::instance().ItemType, ItemTypeCode::Goal);
    window.UpdateInterface();
    EXPECT_TRUE(window.Shell().Action(QStringLiteral("mnuEditPaste"))->isEnabled());
    cVTClipboard::instance().Clear();
}

// The routine pop-up's close item names what it closes: the routine, or the
// import file when the selection lies in one.
TEST_F(MainWindowTest, TheRoutinePopUpsCloseItemNamesTheFileItCloses)
{
    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    struct Case { const char* name; short filetype; const char* caption; };
    const Case cases[] = {
        {"the routine's root", 1, "Close Routine"},
        {"an import file's root", 2, "Close Import File"},
        {"the routine's root after it", 1, "Close Routine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cCurItem::instance().SetFiletype(c.filetype);
        bool shown = false;
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shown = true;
                menu->close();
            }
        });
        window.ShowPopupMenu(QStringLiteral("mnuRoutine"), QPoint(10, 10));
        EXPECT_TRUE(shown);
        EXPECT_EQ(window.Shell().Action(QStringLiteral("mnuRoutineClose"))->text().remove(QLatin1Char('&')),
                  QLatin1String(c.caption));
    }
    cCurItem::instance().SetFiletype(0);
}

TEST_F(MainWindowTest, TheOccurrencesPopUpActsOnTheSelectedCalendarItem)
{
    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    ASSERT_TRUE(cRoutine::instance().IsOpen());
    const int task = RoutineBuilder::AddTask(
        plan, {.text = QStringLiteral("Call the harbour master"), .through = RoutineBuilder::Through::ItemClass});
    cCurOcc::instance().SetKey(QStringLiteral("T%1").arg(task));

    window.Shell().Action(QStringLiteral("mnuOccurrencesCompleted"))->trigger();
    cEvent stored;
    stored.SetDefaults();
    stored.FileName = plan;
    stored.Id = task;
    stored.Load();
    EXPECT_EQ(stored.Status, ItemStatus::Completed);
    window.Shell().Action(QStringLiteral("mnuOccurrencesActivate"))->trigger();
    stored.Load();
    EXPECT_EQ(stored.Status, ItemStatus::Active);
    cCurOcc::instance().Clear();

    // The roll-over items name the dates the command gives an item dated
    // today, Wednesday 16 January 2008: its own weekday a week on.
    ProgramState::current().TodayDate = Days::Make(2008, 1, 16);
    window.Shell().UpdateRollOverMenu(Days::Make(2008, 1, 16));
    EXPECT_TRUE(window.Shell().Action(QStringLiteral("mnuOccurrencesRollOverToWednesday"))->text().endsWith(
        QStringLiteral(" -> Jan. 23, 2008")));
    EXPECT_TRUE(window.Shell().Action(QStringLiteral("mnuOccurrencesRollOverToThursday"))->text().endsWith(
        QStringLiteral(" -> Jan. 17, 2008")));
}

TEST_F(MainWindowTest, WithoutARoutineThePanelIsTheListBarAloneWithOneItsPaneComesAndGoes)
{
    mdiMain window;
    ASSERT_EQ(window.Load(QString()), mdiMain::StartOutcome::Started);
    ASSERT_FALSE(cRoutine::instance().IsOpen());
    const int listBarOnly = (2265 + 375) / 15;
    EXPECT_EQ(window.Panel().picMain->width(), listBarOnly);
    EXPECT_FALSE(window.Panel().bCanShowTree);
    for (QFrame* pane : {window.Panel().picTree, window.Panel().picCoach, window.Panel().picSearch})
        EXPECT_FALSE(pane->isVisible());
    for (QToolButton* button : {window.Panel().btnViewTree, window.Panel().btnViewCoach, window.Panel().btnViewSearch})
        EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(window.Panel().imgTVSplitter->handle(1)->isEnabled());
    EXPECT_EQ(window.Panel().imgTVSplitter->handleWidth(), 0);

    // A routine whose coach shows at opening.
    cRoutine::instance().OpenThisRoutine(plan);
    ASSERT_TRUE(cRoutine::instance().IsOpen());
    EXPECT_TRUE(window.Panel().bCanShowTree);
    EXPECT_EQ(window.Panel().pubCurTab, 2);
    EXPECT_TRUE(window.Panel().picCoach->isVisible());
    EXPECT_TRUE(window.Panel().btnViewCoach->isChecked());
    EXPECT_EQ(window.Panel().picMain->width(), (150 + 2265 + 150 + window.Panel().intTreeViewSize) / 15);

    // The shown pane's button changes nothing.
    window.Panel().btnViewCoach->click();
    EXPECT_TRUE(window.Panel().picCoach->isVisible());
    EXPECT_TRUE(window.Panel().btnViewCoach->isChecked());
    EXPECT_TRUE(window.Panel().bShowTree);

    // The close button hides the panel; the list bar stays.
    window.Panel().btnCoachClose->click();
    EXPECT_FALSE(window.Panel().bShowTree);
    EXPECT_FALSE(window.Panel().picCoach->isVisible());
    EXPECT_EQ(window.Panel().picMain->width(), listBarOnly);
    EXPECT_FALSE(window.Panel().btnViewCoach->isChecked());

    // Its button brings it back, another button another pane.
    window.Panel().btnViewCoach->click();
    EXPECT_TRUE(window.Panel().picCoach->isVisible());
    EXPECT_TRUE(window.Panel().btnViewCoach->isChecked());
    window.Panel().btnViewTree->click();
    EXPECT_TRUE(window.Panel().picTree->isVisible());
    EXPECT_FALSE(window.Panel().picCoach->isVisible());
    EXPECT_TRUE(window.Panel().btnViewTree->isChecked());
    EXPECT_FALSE(window.Panel().btnViewCoach->isChecked());
    // View > Search Panel is the search button.
    window.Shell().Action(QStringLiteral("mnuViewSearch"))->trigger();
    EXPECT_TRUE(window.Panel().picSearch->isVisible());
    EXPECT_TRUE(window.Panel().btnViewSearch->isChecked());

    // The splitter let go 500 pixels into the window: the pane keeps that
    // width, but shows within 30 percent of the window, never below the
    // default 250 pixels; hidden and shown again it keeps its width.
    emit window.Panel().imgTVSplitter->splitterMoved(500, 1);
    EXPECT_EQ(window.Panel().intTreeViewSize, 500 * 15 - (150 + 2265 + 150));
    const int share = int(0.3 * window.frameGeometry().width()) - 10;  // the panel and its splitter
    EXPECT_EQ(window.Panel().picMain->width(), std::max(share, (150 + 2265 + 150) / 15 + 250));
    emit window.Panel().imgTVSplitter->splitterMoved(200, 1);
    EXPECT_EQ(window.Panel().intTreeViewSize, 185 * 15);
    window.Panel().btnSearchClose->click();
    window.Panel().btnViewSearch->click();
    EXPECT_EQ(window.Panel().intTreeViewSize, 185 * 15);

    // Closing the routine leaves the list bar alone again.
    cRoutine::instance().CloseRoutine();
    EXPECT_FALSE(window.Panel().picSearch->isVisible());
    EXPECT_EQ(window.Panel().picMain->width(), listBarOnly);
}

TEST_F(MainWindowTest, ASavedPaneWidthIsKeptWithinItsBoundsAndStoredOnceTheLayoutSettles)
{
    setPreference("TreePanelWidth", 100);
    setPreference("ShowCoach", 0);
    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    ASSERT_TRUE(cRoutine::instance().IsOpen());
    EXPECT_EQ(window.Panel().intTreeViewSize, 185 * 15);
    window.Panel().SettleLayout();
    {
        db::Database d = db::Database::open(plan);
        db::Query q(d, QStringLiteral("SELECT TreePanelWidth, ListBarWidth FROM Preferences"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.toInt(0), 185);
        // The list bar's own width, not its buttons'.
        EXPECT_EQ(q.toInt(1), window.Panel().intListBarSize / 15);
    }

    // A layout settled again unchanged is not written again.
    const QByteArray settled = ChangeCounter(plan);
    ASSERT_EQ(settled.size(), 4);
    window.ResizeXs();
    window.Panel().SettleLayout();
    EXPECT_EQ(ChangeCounter(plan), settled);

    // Too wide for the window: cut to the window less 100 pixels, two
    // margins and the list bar.
    window.showNormal();
    window.resize(600, 480);
    window.Panel().intTreeViewSize = 500 * 15;
    window.ResizeXs();
    const int outer = window.frameGeometry().width() * 15;
    EXPECT_EQ(window.Panel().intTreeViewSize, outer - (100 * 15 + 2 * 150 + window.Panel().intListBarSize));
    // The panel shows within its share of the window, the pane not below
    // its default 250 pixels.
    EXPECT_EQ(window.Panel().picMain->width(),
              (150 + 2265 + 150 + std::min(int(window.Panel().intTreeViewSize), 250 * 15)) / 15);
    window.Panel().SettleLayout();
    EXPECT_NE(ChangeCounter(plan), settled);
    db::Database d = db::Database::open(plan);
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT TreePanelWidth FROM Preferences")).toInt(),
              window.Panel().intTreeViewSize / 15);
}

TEST_F(MainWindowTest, TheRoutineOpensItsStartUpWindowWithWhatItNames)
{
    registerEveryPart();
    setPreference("ShowCoach", 0);
    struct Case {
        int startUpWindow;
        int contents;
        QString opened;
    };
    const Case cases[] = {
        {1, 3, QStringLiteral("Calendar 3")},   {2, 7, QStringLiteral("Report 7")},
        {3, 0, QStringLiteral("Journal 0")},    {4, 9, QStringLiteral("ListView 9")},
        {5, 12, QStringLiteral("ScratchPad 12")}, {0, 1, QString()},
        {6, 1, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startUpWindow);
        setPreference("StartUpWindow", c.startUpWindow);
        setPreference("StartUpWindowContents", c.contents);
        g_ran.clear();
        mdiMain window;
        ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
        // The start-up window follows once the main window is on the
        // screen: its exposure, then the window.
        EXPECT_EQ(g_ran, std::vector<QString>{});
        SettleStartUp();
        EXPECT_EQ(g_ran, c.opened.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.opened});
        window.close();
    }
}

TEST_F(MainWindowTest, AnOpeningIsOnTheScreenBeforeItsStartUpWindowOpens)
{
    registerEveryPart();
    setPreference("ShowCoach", 0);
    setPreference("StartUpWindow", 1);
    // The window's exposure comes when the platform sends it.
    const auto runUntil = [](const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    runUntil([] { return !g_ran.empty(); });
    // The first opening's start-up window has come.
    ASSERT_EQ(g_ran.size(), 1u);
    ASSERT_TRUE(g_ran.front().startsWith(QStringLiteral("Calendar")));
    cRoutine::instance().CloseRoutine();
    QApplication::processEvents();
    QLabel* name = window.Shell().sbrNameValue;
    ASSERT_TRUE(name->text().isEmpty());

    // The routine opened again in the shown main window: the status bar
    // names it on the screen by the time the calendar opens.
    class Paints : public QObject {
    public:
        explicit Paints(const QObject& watched) : m_watched(watched) {}
        bool seen = false;
        bool eventFilter(QObject* object, QEvent* event) override
        {
            if (object == &m_watched && event->type() == QEvent::Paint)
                seen = true;
            return false;
        }

    private:
        const QObject& m_watched;
    } paints(*name);
    std::optional<bool> nameDrawnFirst;
    parts.ChildWindows[QStringLiteral("Calendar")] = [&](std::optional<short>) { nameDrawnFirst = paints.seen; };
    qApp->installEventFilter(&paints);
    cRoutine::instance().OpenThisRoutine(plan);
    EXPECT_FALSE(paints.seen);
    runUntil([&] { return nameDrawnFirst.has_value(); });
    qApp->removeEventFilter(&paints);
    ASSERT_TRUE(nameDrawnFirst.has_value());
    EXPECT_TRUE(*nameDrawnFirst);
    EXPECT_FALSE(name->text().isEmpty());
    window.close();
}

namespace {

// A child window that registers under its key and leaves when closed.
class FakeChild : public QWidget, public cWindowClient {
public:
    explicit FakeChild(const QString& key)
    {
        cWindow& windows = cWindow::instance();
        windows.SetCurrentWindow(this);
        windows.SetCurrentKey(key);
        windows.SetWindowType(cWindow::DataWindow);
        windows.AddWindow();
    }
    void Unload() override { close(); }

protected:
    void closeEvent(QCloseEvent*) override { cWindow::instance().CloseWindow(pubId); }
};

} // namespace

TEST_F(MainWindowTest, TheRegistrysCurrentWindowFollowsTheActiveChildWindow)
{
    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    auto* calendar = new FakeChild(QStringLiteral("Calendar"));
    ChildWindow::Show(*calendar);
    auto* journal = new FakeChild(QStringLiteral("Journal"));
    ChildWindow::Show(*journal);
    cWindow& windows = cWindow::instance();
    EXPECT_EQ(windows.CurrentKey(), QStringLiteral("Journal"));
    window.Children().mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(calendar->parentWidget()));
    EXPECT_EQ(windows.CurrentKey(), QStringLiteral("Calendar"));
    window.Children().mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(journal->parentWidget()));
    EXPECT_EQ(windows.CurrentKey(), QStringLiteral("Journal"));
    // The routine's closing closes them.
    cRoutine::instance().CloseRoutine();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows.IsWindowOpen(QStringLiteral("Calendar")), -1);
    EXPECT_EQ(windows.IsWindowOpen(QStringLiteral("Journal")), -1);
}

namespace {

class FailAtStatistics : public CloseStepObserver {
public:
    void StepReached(CloseStep step) override
    {
        if (step == CloseStep::Statistics)
            throw AppError(3051, QStringLiteral("The file is in use."));
    }
};

} // namespace

TEST_F(MainWindowTest, TheExitClosesTheRoutineAndIsRefusedWhileItStaysOpen)
{
    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    ASSERT_TRUE(cRoutine::instance().IsOpen());

    // A closing that fails keeps the routine open and the window with it.
    {
        FailAtStatistics failing;
        CloseStepObserver::Override observing(failing);
        window.Shell().Action(QStringLiteral("mnuFileExit"))->trigger();
        EXPECT_TRUE(cRoutine::instance().IsOpen());
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(messages.count(), 1);  // the closing's own error box
    }

    window.Shell().Action(QStringLiteral("mnuFileExit"))->trigger();
    EXPECT_FALSE(cRoutine::instance().IsOpen());
    EXPECT_FALSE(window.isVisible());
    // The routine's folder holds the routine and its backups, no work file.
    const QStringList left = QDir(tmp.path()).entryList(QDir::Files);
    for (const QString& name : left) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(name.startsWith(QStringLiteral("temp.")));
        EXPECT_FALSE(name.endsWith(QLatin1Char('~')));
        EXPECT_FALSE(name.endsWith(QStringLiteral("-journal")));
    }
    EXPECT_TRUE(left.contains(QStringLiteral("Plan.vtr")));
}

// The exit asks the child windows first: the scratch pad refuses to close
// while its page cannot be stored, and the program stays, routine and page
// with it; once the routine is free the exit stores the page and ends.
TEST_F(MainWindowTest, TheExitStopsWithTheScratchPadOpenWhileItsPageCannotBeStored)
{
    mdiMain window;
    ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
    QPointer<frmScratchPad> pad = frmScratchPad::Open(std::nullopt);
    ASSERT_TRUE(pad);
    const qint32 page = pad->pubScratchPad.Id;
    const QString typed = QStringLiteral("pack for the trip");
    pad->rtfScratchPad->setPlainText(typed);
    messages.clear();
    {
        HeldByOtherProcess other(plan);
        ASSERT_TRUE(other.ready());
        window.Shell().Action(QStringLiteral("mnuFileExit"))->trigger();
    }
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("Not Saved"));
    EXPECT_TRUE(cRoutine::instance().IsOpen());
    EXPECT_TRUE(window.isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(pad);
    EXPECT_TRUE(pad->isVisible());
    EXPECT_EQ(pad->rtfScratchPad->toPlainText(), typed);

    window.Shell().Action(QStringLiteral("mnuFileExit"))->trigger();
    EXPECT_EQ(messages.count(), 1);
    EXPECT_FALSE(cRoutine::instance().IsOpen());
    EXPECT_FALSE(window.isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pad);
    db::Database d = db::Database::open(plan);
    QTextDocument stored;
    stored.setHtml(d.scalar(QStringLiteral("SELECT Contents FROM ScratchPad WHERE Id = ?"), {page}).toString());
    EXPECT_EQ(stored.toPlainText(), typed);
}

// Close Routine and opening another routine ask the child windows first: the
// journal and the scratch pad each refuse while what was typed into them
// cannot be stored, and the routine stays open with the window and its text,
// nothing of the closing written; once the routine is free the same command
// stores the text and goes on.
TEST_F(MainWindowTest, CloseRoutineAndOpeningAnotherWaitForTextTheJournalOrTheScratchPadCannotStore)
{
    const QString other = tmp.path() + QStringLiteral("/Other.vtr");
    cRoutine::instance().CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), other, QString());
    ASSERT_EQ(cRoutine::instance().FileName, other);
    cRoutine::instance().CloseRoutine();
    ASSERT_FALSE(cRoutine::instance().IsOpen());
    messages.clear();
    const auto journalText = [&] {
        db::Database d = db::Database::open(plan);
        return d.scalar(QStringLiteral("SELECT Contents FROM Journal")).toString();
    };
    const auto padText = [&] {
        db::Database d = db::Database::open(plan);
        QTextDocument page;
        page.setHtml(d.scalar(QStringLiteral("SELECT Contents FROM ScratchPad WHERE IsDefault <> 0")).toString());
        return page.toPlainText();
    };
    struct Case {
        const char* name;
        bool journal;
        bool openAnother;
    } cases[] = {
        {"the journal, Close Routine", true, false},
        {"the journal, opening another routine", true, true},
        {"the scratch pad, Close Routine", false, false},
        {"the scratch pad, opening another routine", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Words of each case's own: the page keeps the last case's, and
        // the same words again would be nothing new to store.
        const QString typed = QStringLiteral("pack for the trip (%1)").arg(QLatin1String(c.name));
        mdiMain window;
        ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
        {
            db::Database d = db::Database::open(plan);
            d.execute(QStringLiteral("DELETE FROM Journal"));
        }
        QPointer<QTextEdit> editor;
        QPointer<QWidget> child;
        if (c.journal) {
            frmJournal* journal = frmJournal::Open();
            child = journal;
            editor = journal->rtfJournal;
        } else {
            frmScratchPad* pad = frmScratchPad::Open(std::nullopt);
            child = pad;
            editor = pad->rtfScratchPad;
        }
        ASSERT_TRUE(child);
        editor->setPlainText(typed);
        frmRtnManager* manager = nullptr;
        if (c.openAnother) {
            window.Shell().Action(QStringLiteral("mnuFileOpen"))->trigger();
            manager = window.findChild<frmRtnManager*>();
            ASSERT_NE(manager, nullptr);
            manager->pubRoutineItemKey = other;
        }
        const auto run = [&] {
            if (c.openAnother)
                manager->OnRtnOpen();
            else
                window.Shell().Action(QStringLiteral("mnuFileClose"))->trigger();
        };
        messages.clear();
        {
            HeldByOtherProcess holder(plan);
            ASSERT_TRUE(holder.ready());
            run();
        }
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, QStringLiteral("Not Saved"));
        EXPECT_EQ(cRoutine::instance().FileName, plan);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(child);
        EXPECT_TRUE(child->isVisible());
        EXPECT_EQ(editor->toPlainText(), typed);

        run();
        EXPECT_EQ(messages.count(), 1);
        EXPECT_EQ(cRoutine::instance().FileName, c.openAnother ? other : QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(child);
        if (c.openAnother)
            cRoutine::instance().CloseRoutine();
        if (c.journal)
            EXPECT_EQ(journalText(), typed);
        else
            EXPECT_EQ(padText(), typed);
    }
}
