// The main window driven from the keyboard and its menus read as a user
// reads them, on the tree fixture's routine: F1 in every window with a help
// topic, help without a program to show it, the standard shortcuts of the
// Edit and File menus acting on the highlighted node, Shift+F10 and the
// Menu key opening a node's pop-up, and the item commands' enabling after
// Archive and Unarchive and with nothing selected, and the child windows'
// access keys beside the menu bar's.

#include "RoutineWindowFixture.h"
#include "ui/UiTestSupport.h"

#include "ui/ColorButton.h"
#include "items/cGoal.h"
#include "items/frmPriority.h"
#include "mainwindow/MainWindowTexts.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/ui/MainWindowShell.h"
#include "mainwindow/ui/SidePanel.h"
#include "mainwindow/ui/ChildWindowArea.h"
#include "mainwindow/ui/SearchPane.h"
#include "calendar/frmCalendar.h"
#include "calendar/ui/DayView.h"
#include "calendar/ui/TaskListView.h"
#include "ui/MonthCalendar.h"
#include "journal/frmJournal.h"
#include "platform/db/Database.h"
#include "testsupport/ScriptedPorts.h"
#include "routine/cGlobalSettings.h"
#include "routine/frmRtnManager.h"
#include "routine/frmRtnSetup.h"
#include "schema/ItemTypes.h"
#include "selection/cCurItem.h"
#include "services/AccessKeys.h"
#include "services/Goal.h"
#include "ui/PaneTreeView.h"
#include "tree/ui/TreePane.h"
#include "ui/TreeWidgetSink.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QSignalBlocker>
#include <QWidgetAction>
#include <QtTest/QTest>

#include <functional>
#include <map>
#include <memory>

namespace {

class MainWindowKeys : public RoutineWindow {
protected:
    void SetUp() override
    {
        RoutineWindow::SetUp();
        window->activateWindow();
        QApplication::processEvents();
        pane = &window->Panel().Tree();
    }
    void TearDown() override
    {
        RoutineWindow::TearDown();
        ProgramState::current().HelpFilePath = savedHelpPath;
    }

    QTreeWidgetItem* node(const char* letter, const char* name) const
    {
        return pane->Sink().ItemByKey(ids.key(letter, name));
    }
    // Highlights a node with the keyboard's focus in the tree.
    void highlight(const char* letter, const char* name)
    {
        window->Panel().ChoosePane(1);
        pane->tvwMain->setFocus();
        pane->NodeClick(node(letter, name));
    }
    // The help folder of the test, with an empty page for each topic.
    void helpPages(std::initializer_list<const char*> topics)
    {
        ProgramState::current().HelpFilePath = tmp.file(QStringLiteral("help/"));
        for (const char* topic : topics) {
            const QString page = QDir(ProgramState::current().HelpFilePath).filePath(QLatin1String(topic));
            QDir().mkpath(QFileInfo(page).absolutePath());
            QFile f(page);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    int goalsTitled(const QString& title) const
    {
        db::Database d = db::Database::open(file);
        return d.scalar(QStringLiteral("SELECT COUNT(*) FROM Goals WHERE Title = ?"), {title}).toInt();
    }
    template <typename Window>
    Window* childWindow() const
    {
        for (QMdiSubWindow* sub : window->Children().mdiArea->subWindowList()) {
            if (auto* w = qobject_cast<Window*>(sub->widget()))
                return w;
        }
        return nullptr;
    }

    TreePane* pane = nullptr;
    QString savedHelpPath = ProgramState::current().HelpFilePath;
};

} // namespace

TEST_F(MainWindowKeys, F1OpensTheTopicOfTheWindowTheUserWorksIn)
{
    const char* mainTopic = "Vantrel6/Vantrel_Main_Screen.htm";
    const char* routinesTopic = "Vantrel6/Creating_Your_Personal_Vantrel_Routine_File.htm";
    const char* importTopic = "Vantrel6/What_is_an_Import_File_.htm";
    const char* priorityTopic = "Vantrel6/Priority_Editor.htm";
    helpPages({mainTopic, routinesTopic, importTopic, priorityTopic});
    RecordingShellPort shell;
    const auto pressF1 = [](QWidget* at) { QTest::keyClick(at, Qt::Key_F1); };
    const auto last = [&] { return shell.opened.isEmpty() ? QString() : shell.opened.takeLast().fileName(); };

    // The main window, from its tree.
    highlight("G", "marathon");
    pressF1(pane->tvwMain);
    EXPECT_EQ(last(), QStringLiteral("Vantrel_Main_Screen.htm"));

    // The routine manager, on each tab.
    window->ShowRtnManager(0);
    frmRtnManager* manager = childWindow<frmRtnManager>();
    ASSERT_NE(manager, nullptr);
    pressF1(manager->lvwRoutine);
    EXPECT_EQ(last(), QStringLiteral("Creating_Your_Personal_Vantrel_Routine_File.htm"));
    manager->tabMain->setCurrentIndex(1);
    pressF1(manager->lvwImport);
    EXPECT_EQ(last(), QStringLiteral("What_is_an_Import_File_.htm"));
    // Escape closes it as Cancel does.
    QTest::keyClick(manager->lvwImport, Qt::Key_Escape);
    EXPECT_TRUE(manager->IsUnloaded());

    // The new-routine window.
    window->ShowRtnSetup();
    frmRtnSetup* setup = childWindow<frmRtnSetup>();
    ASSERT_NE(setup, nullptr);
    pressF1(setup->focusWidget() ? setup->focusWidget() : setup);
    EXPECT_EQ(last(), QStringLiteral("Creating_Your_Personal_Vantrel_Routine_File.htm"));
    setup->close();

    // The priority dialog of the selected goal.
    highlight("G", "marathon");
    uitest::ScriptedModal modal;
    modal.then([&](QDialog& dialog) {
        ASSERT_NE(qobject_cast<frmPriority*>(&dialog), nullptr);
        pressF1(dialog.focusWidget() ? dialog.focusWidget() : &dialog);
        dialog.reject();
    });
    window->Shell().Action(QStringLiteral("mnuEditPriority"))->trigger();
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_EQ(last(), QStringLiteral("Priority_Editor.htm"));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(MainWindowKeys, HelpWithoutAProgramToShowItNamesThePagesFile)
{
    const char* topic = "Vantrel6/Vantrel_Main_Screen.htm";
    helpPages({topic});
    RecordingShellPort shell;
    shell.accepts = false;
    window->Shell().ToolbarClick(22);
    ASSERT_EQ(shell.fileNames(), QStringList{QStringLiteral("Vantrel_Main_Screen.htm")});
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.endsWith(QDir(ProgramState::current().HelpFilePath).filePath(QLatin1String(topic))))
        << messages.last().prompt.toStdString();
}

TEST_F(MainWindowKeys, TheStandardShortcutsActOnTheHighlightedNode)
{
    // Ctrl+C on a goal, Ctrl+V on an objective: the goal is copied there.
    ASSERT_EQ(goalsTitled(QStringLiteral("Sleep more")), 1);
    highlight("G", "sleep");
    QTest::keyClick(pane->tvwMain, Qt::Key_C, Qt::ControlModifier);
    highlight("G", "health");
    QTest::keyClick(pane->tvwMain, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(goalsTitled(QStringLiteral("Sleep more")), 2);

    // Del asks to delete the highlighted item, defaulting to No.
    highlight("G", "marathon");
    messages.clear();
    QTest::keyClick(pane->tvwMain, Qt::Key_Delete);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("\"Run a marathon\""))) << messages.last().prompt.toStdString();
    EXPECT_EQ(messages.last().defaultAnswer, MsgAnswer::No);
    EXPECT_EQ(goalsTitled(QStringLiteral("Run a marathon")), 1);

    // Open, Close and Exit carry their keys.
    EXPECT_EQ(window->Shell().Action(QStringLiteral("mnuFileOpen"))->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(window->Shell().Action(QStringLiteral("mnuFileClose"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
    EXPECT_EQ(window->Shell().Action(QStringLiteral("mnuFileExit"))->shortcut(), QKeySequence(QKeySequence::Quit));
}

// A menu names a key only where the key runs its item. Ctrl+W in a child
// window closes that window, so File > Close Routine shows the key outside
// the child windows only; Cut, Copy, Paste and Delete act on the highlighted
// node, so the Edit menu shows them in the side panel's panes, and not in a
// text field, where the keys edit the text. A menu opened, by a click or
// from the keyboard (when the menu bar takes the focus), keeps the keys of
// the place the focus came from, the calendar's panes among them.
TEST_F(MainWindowKeys, TheMenusNameTheKeysThatRunTheirItemsWhereTheFocusIs)
{
    window->Shell().Action(QStringLiteral("mnuViewJournal"))->trigger();
    QApplication::processEvents();
    ASSERT_NE(window->findChild<frmJournal*>(), nullptr);
    // A child window's control, the window opened from the View menu,
    // takes the focus as a click gives it: its frame comes to the front.
    const auto inChild = [this](const char* command, auto control) {
        return [this, command, control]() -> QWidget* {
            window->Shell().Action(QLatin1String(command))->trigger();
            QApplication::processEvents();
            QWidget* widget = control();
            if (!widget)
                return nullptr;
            for (QMdiSubWindow* frame : window->findChildren<QMdiSubWindow*>())
                if (frame->isAncestorOf(widget))
                    frame->mdiArea()->setActiveSubWindow(frame);
            widget->setFocus(Qt::MouseFocusReason);
            return widget;
        };
    };
    const auto inCalendar = [&](QWidget* (*control)(frmCalendar&)) {
        return inChild("mnuViewCalendar", [this, control]() -> QWidget* {
            auto* calendar = window->findChild<frmCalendar*>();
            return calendar ? control(*calendar) : nullptr;
        });
    };
    const struct {
        const char* place;
        std::function<QWidget*()> focus;
        bool closeKey;
        bool editKeys;
    } places[] = {
        {"the tree", [&] { highlight("G", "marathon"); return static_cast<QWidget*>(pane->tvwMain); }, true, true},
        {"the search pane's text box",
         [&] {
             window->Panel().ChoosePane(3);
             QWidget* box = window->Panel().Search().txtSearch;
             box->setFocus();
             return box;
         },
         true, false},
        {"the journal's text",
         inChild("mnuViewJournal",
                 [this]() -> QWidget* {
                     auto* journal = window->findChild<frmJournal*>();
                     return journal ? journal->rtfJournal : nullptr;
                 }),
         false, false},
        {"the calendar's task list", inCalendar([](frmCalendar& c) -> QWidget* { return c.ctTaskView; }), false, false},
        {"the calendar's day view", inCalendar([](frmCalendar& c) -> QWidget* { return c.ctDayView; }), false, false},
        {"the calendar's month", inCalendar([](frmCalendar& c) -> QWidget* { return c.ctCurDate; }), false, false},
        {"the calendar's task box", inCalendar([](frmCalendar& c) -> QWidget* { return c.txtTask; }), false, false},
    };
    const auto keyOf = [&](const char* command) {
        return window->Shell().Action(QLatin1String(command))->shortcut();
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.place);
        QWidget* focus = p.focus();
        QApplication::processEvents();
        ASSERT_TRUE(focus && (QApplication::focusWidget() == focus || focus->isAncestorOf(QApplication::focusWidget())));
        QMenu* file = window->Shell().Menu(QStringLiteral("mnuFile"));
        enum class Menu { None, Clicked, ByKey };
        for (const Menu menu : {Menu::None, Menu::Clicked, Menu::ByKey}) {
            SCOPED_TRACE(menu == Menu::None      ? "no menu open"
                         : menu == Menu::Clicked ? "the File menu open"
                                                 : "the File menu open from the keyboard");
            if (menu == Menu::Clicked) {
                file->popup(window->mapToGlobal(QPoint(10, 10)));
                QApplication::processEvents();
                ASSERT_TRUE(file->isVisible());
            } else if (menu == Menu::ByKey) {
                // The menu bar takes the keyboard's focus while it is open.
                file->close();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
                QApplication::processEvents();
                ASSERT_TRUE(file->isVisible());
            }
            EXPECT_EQ(keyOf("mnuFileOpen"), QKeySequence(QKeySequence::Open));
            EXPECT_EQ(keyOf("mnuFileExit"), QKeySequence(QKeySequence::Quit));
            EXPECT_EQ(keyOf("mnuFileClose"), p.closeKey ? QKeySequence(Qt::CTRL | Qt::Key_W) : QKeySequence());
            const std::pair<const char*, QKeySequence> edits[] = {
                {"mnuEditCut", QKeySequence(QKeySequence::Cut)},
                {"mnuEditCopy", QKeySequence(QKeySequence::Copy)},
                {"mnuEditPaste", QKeySequence(QKeySequence::Paste)},
                {"mnuEditDelete", QKeySequence(Qt::Key_Delete)},
            };
            for (const auto& [command, keys] : edits)
                EXPECT_EQ(keyOf(command), p.editKeys ? keys : QKeySequence()) << command;
        }
        QTest::keyClick(file, Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(file->isVisible());
        EXPECT_TRUE(QApplication::focusWidget() == focus || focus->isAncestorOf(QApplication::focusWidget()));
    }

    // What the menu names is what the key does: Ctrl+W in the journal closes
    // the journal, and back in the tree the key is Close Routine's again.
    window->Shell().Action(QStringLiteral("mnuViewJournal"))->trigger();
    QApplication::processEvents();
    auto* journal = window->findChild<frmJournal*>();
    ASSERT_NE(journal, nullptr);
    QPointer<frmJournal> open = journal;
    QTest::keyClick(journal->rtfJournal, Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(open);
    EXPECT_TRUE(cRoutine::instance().IsOpen());
    highlight("G", "marathon");
    QApplication::processEvents();
    EXPECT_EQ(keyOf("mnuFileClose"), QKeySequence(Qt::CTRL | Qt::Key_W));
}

TEST_F(MainWindowKeys, ShiftF10AndTheMenuKeyOpenTheHighlightedNodesPopup)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* letter;
        const char* node;
        const char* menu;
    } cases[] = {
        {"Shift+F10 on a goal", Qt::Key_F10, Qt::ShiftModifier, "G", "marathon", "mnuGoals"},
        {"the Menu key on a creed", Qt::Key_Menu, Qt::NoModifier, "C", "creed", "mnuEnhancements"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        highlight(c.letter, c.node);
        QString shown;
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                shown = menu->objectName();
                menu->close();
            }
        });
        QTest::keyClick(pane->tvwMain, c.key, c.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(shown, QLatin1String(c.menu));
        EXPECT_EQ(cCurItem::instance().Id(), ids[c.node]);
    }
}

TEST_F(MainWindowKeys, TheItemCommandsTellTheTruthAfterArchiveAndWithNothingSelected)
{
    const auto on = [&](const char* name) { return window->Shell().Action(QLatin1String(name))->isEnabled(); };
    highlight("G", "marathon");
    ASSERT_TRUE(on("mnuEditArchive"));
    ASSERT_FALSE(on("mnuEditUnarchive"));

    // No new click between the commands: the menus follow the item.
    window->Shell().Action(QStringLiteral("mnuEditArchive"))->trigger();
    EXPECT_FALSE(on("mnuEditArchive"));
    EXPECT_TRUE(on("mnuEditUnarchive"));
    EXPECT_TRUE(cCurItem::instance().IsArchived);
    window->Shell().Action(QStringLiteral("mnuEditUnarchive"))->trigger();
    EXPECT_TRUE(on("mnuEditArchive"));
    EXPECT_FALSE(on("mnuEditUnarchive"));

    // Create Supporting is on for a goal; nothing selected turns every
    // item of it off, and so the submenu, with Unarchive and Priority.
    EXPECT_TRUE(on("mnuGoalsCreate"));
    EXPECT_TRUE(on("mnuEditPriority"));
    window->Shell().Action(QStringLiteral("mnuEditArchive"))->trigger();
    ASSERT_TRUE(on("mnuEditUnarchive"));
    cCurItem::instance().SetCurType(0);
    cCurItem::instance().SetId(0);
    window->UpdateInterface();
    for (const char* command : {"mnuEditUnarchive", "mnuEditPriority", "mnuGoalsCreate", "mnuEditArchive"}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(on(command));
    }

}

// The toolbar's "+" drops down File > Add New, and is off while Add New is.
TEST_F(MainWindowKeys, ThePlusButtonOpensAddNew)
{
    auto* plus = qobject_cast<QToolButton*>(window->Shell().tbrMain->widgetForAction(window->Shell().ToolbarButton(7)));
    ASSERT_NE(plus, nullptr);
    EXPECT_FALSE(plus->toolTip().isEmpty());
    QMenu* addNew = window->Shell().Menu(QStringLiteral("mnuFileAdd"));
    ASSERT_TRUE(plus->isEnabled());
    QMenu* shown = nullptr;
    QTimer::singleShot(0, [&] {
        shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (shown)
            shown->close();
    });
    QTest::mouseClick(plus, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(shown, addNew);

    cRoutine::instance().CloseRoutine();
    EXPECT_FALSE(addNew->menuAction()->isEnabled());
    EXPECT_FALSE(plus->isEnabled());
}

// Every menu, submenu and pop-up the window builds gives each of its items
// an access key of its own: with the routine's terms, with a date's
// roll-over captions, with the string options shown and with the default
// terms after the routine closed; the editors' colour menu too.
TEST_F(MainWindowKeys, EveryMenuAndPopupHasAnAccessKeyPerItemUniqueInIt)
{
    const auto faultsOf = [](const QString& menu, const QList<QAction*>& actions) {
        QStringList faults;
        std::map<QChar, QString> keys;
        for (QAction* action : actions) {
            if (action->isSeparator() || qobject_cast<QWidgetAction*>(action) || action->text().isEmpty())
                continue;
            const QChar key = AccessKeys::KeyOf(action->text());
            if (key.isNull()) {
                faults << QStringLiteral("%1: \"%2\" has no key").arg(menu, action->text());
                continue;
            }
            const auto [held, added] = keys.emplace(key, action->text());
            if (!added)
                faults << QStringLiteral("%1: \"%2\" and \"%3\" share %4").arg(menu, held->second, action->text(), key);
        }
        return faults;
    };
    // The window's own menus carry their control names; Qt's (a calendar's
    // month list) are Qt's to caption.
    const auto windowFaults = [&] {
        QStringList faults = faultsOf(QStringLiteral("the menu bar"), window->menuBar()->actions());
        int menus = 0;
        for (const QMenu* menu : window->findChildren<QMenu*>()) {
            if (!menu->objectName().startsWith(QLatin1String("mnu")))
                continue;
            ++menus;
            faults << faultsOf(menu->objectName(), menu->actions());
        }
        if (menus < 10)
            faults << QStringLiteral("only %1 menus found").arg(menus);
        return faults;
    };

    // The captions the strings database gives a key need no repair.
    for (const MainWindowTexts::MenuText& row : MainWindowTexts::Menus()) {
        const QString text = cTranslator().GetContents(row.key);
        if (!row.terms && !AccessKeys::KeyOf(text).isNull())
            EXPECT_EQ(window->Shell().Action(QString::fromLatin1(row.control))->text(), text) << row.control;
    }

    const struct {
        const char* name;
        std::function<void()> change;
    } states[] = {
        {"a routine open, its terms", [] {}},
        {"the roll-over captions of a date", [this] { window->Shell().UpdateRollOverMenu(Days::Make(2026, 12, 24)); }},
        {"the string options shown", [this] { window->Shell().mnuString->setVisible(true); }},
        {"the routine closed, the default terms", [] { cRoutine::instance().CloseRoutine(); }},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        state.change();
        const QStringList faults = windowFaults();
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
    // The Add New items are the bare terms, each with its first letter.
    EXPECT_EQ(window->Shell().Action(QStringLiteral("mnuFileAddTask"))->text(),
              QLatin1Char('&') + cGlobalSettings::instance().TaskTerm);

    ColorButton colour;
    cTranslator().TranslateDropDownColor(colour);
    const QStringList faults = faultsOf(QStringLiteral("the colour menu"), colour.menu()->actions());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Every item of the menu bar's menus answers its access key as the user
// types it: Alt with the menu's key opens the menu, the item's key then
// chooses the item, or opens its submenu, whose items answer their keys in
// turn. Every enabled item, with a routine open and a goal highlighted;
// the commands themselves do not run, the test reads which item a key chose.
TEST_F(MainWindowKeys, EveryMenuItemAnswersItsAccessKey)
{
    highlight("G", "marathon");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    std::vector<std::unique_ptr<QSignalBlocker>> commandsKept;
    for (QAction* action : window->findChildren<QAction*>()) {
        if (!action->menu())
            commandsKept.push_back(std::make_unique<QSignalBlocker>(action));
    }
    QAction* chosen = nullptr;
    QObject::connect(window->menuBar(), &QMenuBar::triggered, window.get(), [&](QAction* action) { chosen = action; });
    const auto keyOf = [](const QAction* action) {
        const QChar key = AccessKeys::KeyOf(action->text());
        return key.isNull() ? Qt::Key(0) : Qt::Key(key.toUpper().unicode());
    };
    const auto closeMenus = [] {
        for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i)
            QApplication::activePopupWidget()->close();
    };

    QStringList faults;
    int reached = 0;
    // The items of `menu`, reached through the keys of `path` (the menu bar's
    // item first, then each submenu's).
    std::function<void(const QList<QAction*>&)> eachItem = [&](const QList<QAction*>& path) {
        QMenu* menu = path.last()->menu();
        for (QAction* item : menu->actions()) {
            // The fixture's routine names no terms: the Add New items it
            // would caption stand empty.
            if (item->isSeparator() || !item->isVisible() || !item->isEnabled() || item->text().isEmpty())
                continue;
            QStringList names;
            for (const QAction* step : path)
                names << AccessKeys::WithoutMark(step->text());
            const QString name = (names << AccessKeys::WithoutMark(item->text())).join(QStringLiteral(" > "));
            if (keyOf(item) == Qt::Key(0)) {
                faults << name + QStringLiteral(": no key");
                continue;
            }
            // The menu opened from the keyboard, step by step.
            chosen = nullptr;
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : window.get(), keyOf(path.first()), Qt::AltModifier);
            bool opened = QTest::qWaitFor([&] { return path.first()->menu()->isVisible(); }, 2000);
            for (qsizetype i = 1; opened && i < path.size(); ++i) {
                QTest::keyClick(path.at(i - 1)->menu(), keyOf(path.at(i)));
                opened = QTest::qWaitFor([&] { return path.at(i)->menu()->isVisible(); }, 2000);
            }
            if (!opened) {
                faults << name + QStringLiteral(": its menu did not open");
                closeMenus();
                continue;
            }
            ++reached;
            QTest::keyClick(menu, keyOf(item));
            if (item->menu()) {
                if (!QTest::qWaitFor([&] { return item->menu()->isVisible(); }, 2000))
                    faults << name + QStringLiteral(": its key opened nothing");
                closeMenus();
                eachItem(QList<QAction*>(path) << item);
                continue;
            }
            if (chosen != item)
                faults << name + QStringLiteral(": its key chose ")
                              + (chosen ? QLatin1Char('"') + chosen->text() + QLatin1Char('"') : QStringLiteral("nothing"));
            closeMenus();
        }
    };
    for (QAction* menu : window->menuBar()->actions()) {
        if (menu->menu() && menu->isVisible() && menu->isEnabled())
            eachItem({menu});
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(reached, 30);
}

// A child window's access keys work beside the menu bar's: a caption that
// took the key of a menu (the calendar's filter box on Alt+F) would leave
// the user one of the two.
TEST_F(MainWindowKeys, NoChildWindowTakesAnAccessKeyOfTheMenuBar)
{
    QSet<QChar> menuKeys;
    for (QAction* action : window->menuBar()->actions()) {
        if (!action->text().isEmpty())
            menuKeys.insert(AccessKeys::KeyOf(action->text()));
    }
    ASSERT_TRUE(menuKeys.contains(u'f'));
    for (const char* command : {"mnuViewCalendar", "mnuViewReports", "mnuViewJournal", "mnuViewListView",
                                "mnuViewScratchPad"}) {
        SCOPED_TRACE(command);
        window->Shell().Action(QString::fromLatin1(command))->trigger();
        QApplication::processEvents();
        QMdiSubWindow* shown = window->Children().mdiArea->activeSubWindow();
        ASSERT_NE(shown, nullptr);
        QStringList clashes;
        for (QWidget* widget : shown->widget()->findChildren<QWidget*>()) {
            QString text;
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                text = button->text();
            else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
                text = label->text();
            const QChar key = AccessKeys::KeyOf(text);
            if (!key.isNull() && menuKeys.contains(key))
                clashes << text;
        }
        EXPECT_TRUE(clashes.isEmpty()) << clashes.join(QStringLiteral(", ")).toStdString();
    }
}
