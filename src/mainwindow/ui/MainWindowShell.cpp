/*
 * Builds the main window's menus, toolbar and status bar and keeps their captions, access keys,
 * shortcuts and enabled states current. A click on a menu item or toolbar button becomes a Command
 * with its arguments, which runCommand passes to the selection, the routine, the child windows or
 * an optional program part. State flows the other way: UpdateInterface gathers facts about the
 * program and lets the command rules set controls by name. Those names tie the code together, so
 * the menus must be built before the toolbar, and access keys are assigned again after menu
 * captions change.
 */
#include "mainwindow/ui/MainWindowShell.h"

#include "routine/cVTClipboard.h"
#include "items/ItemKinds.h"
#include "mainwindow/CommandEnabling.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/MainWindowTexts.h"
#include "mainwindow/RollOverCaptions.h"
#include "mainwindow/ui/ChildWindowArea.h"
#include "mainwindow/ui/MainWindowTitle.h"
#include "mainwindow/ui/CoachPane.h"
#include "mainwindow/ui/SidePanel.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "selection/cCurItem.h"
#include "selection/cCurOcc.h"
#include "services/cTranslator.h"
#include "services/AccessKeys.h"
#include "services/cWindow.h"
#include "ui/frmStringEditor.h"
#include "services/HelpTopics.h"
#include "services/OpenRoutinePort.h"
#include "services/TrappedSlot.h"
#include "tree/ui/TreePane.h"
#include "ui/IconService.h"
#include "ui/PlainText.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <set>

using MainMenuTable::Command;
using MainMenuTable::Kind;

namespace {

// The trace label of a control's click handler.
QByteArray clickLabel(const QString& name)
{
    // For the control mnuFileOpen this gives "mdiMain - mnuFileOpen_Click".
    return QStringLiteral("mdiMain - %1_Click").arg(name).toUtf8();
}

} // namespace

namespace {

// Whether a standard key reaches its command with the focus on `focus`
// (MainWindowShell::KeyReach).
bool Reaches(MainWindowShell::KeyReach reach, const QWidget* focus, const QMdiArea* area, const QWidget* panel)
{
    switch (reach) {
    case MainWindowShell::KeyReach::Anywhere:
        return true;
    // Climbs from the focus widget towards the area and answers no when it meets a subwindow
    // inside it. With no focus, or once the area is gone, there is nothing to climb and the key
    // counts as reaching its command.
    case MainWindowShell::KeyReach::OutsideChildWindows:
        // Ctrl+W in a child window is its frame's own Close.
        for (const QWidget* w = focus; w && area && w != area; w = w->parentWidget())
            if (qobject_cast<const QMdiSubWindow*>(w) && area->isAncestorOf(w))
                return false;
        return true;
    case MainWindowShell::KeyReach::ItemPanes: {
        // A text field keeps the text keys for its own text.
        const auto* combo = qobject_cast<const QComboBox*>(focus);
        // A combo box counts as a text field only when it can be typed in; in a pick-only one the
        // item keys still work. The other field types count even while they are read-only.
        const bool text = qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QTextEdit*>(focus)
                          || qobject_cast<const QPlainTextEdit*>(focus) || qobject_cast<const QAbstractSpinBox*>(focus)
                          || (combo && combo->isEditable());
        // The focus must be the panel itself or something inside it, so with no focus or no panel
        // the item keys reach nothing.
        return focus && panel && !text && (focus == panel || panel->isAncestorOf(focus));
    }
    }
    return false;
}

} // namespace

MainWindowShell::MainWindowShell(QMainWindow& window, SidePanel& panel, ChildWindowArea& children)
    : m_window(window)
    , m_panel(panel)
    , m_children(children)
    , m_title(new MainWindowTitle(window, *children.mdiArea))
{
    // The toolbar's "+" button takes over the File menu's Add New menu and reads its action, so
    // buildMenus has to run before buildToolbar.
    buildMenus();
    buildToolbar();
    buildStatusBar();
}

void MainWindowShell::buildMenus()
{
    // The rows are built in table order, and a row finds its parent among the menus made so far. A
    // menu's own row must therefore come before its items and separators, which use the parent
    // pointer without a test.
    for (const MainMenuTable::MenuRow& row : MainMenuTable::Menus()) {
        const QString name = QString::fromLatin1(row.name);
        const QString parentName = QString::fromLatin1(row.parent);
        QMenu* parent = m_menus.value(parentName);
        switch (row.kind) {
        case Kind::Separator:
            parent->addSeparator();
            break;
        case Kind::Popup: {
            // Pop-ups stand alone; the window that owns the selection shows
            // them (ShowItemPopup).
            auto* menu = new QMenu(QString::fromUtf8(row.caption), &m_window);
            menu->setObjectName(name);
            m_menus.insert(name, menu);
            // The menu's own action is filed beside the item actions, so a whole menu can be
            // captioned, enabled or hidden by name just like a single item.
            m_commands.insert(name, menu->menuAction());
            break;
        }
        case Kind::Menu: {
            // A menu whose parent name matches no menu built so far goes on the menu bar;
            // otherwise it becomes a submenu.
            QMenu* menu = parent ? parent->addMenu(QString::fromUtf8(row.caption))
                                 : m_window.menuBar()->addMenu(QString::fromUtf8(row.caption));
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            m_menus.insert(name, menu);
            m_commands.insert(name, menu->menuAction());
            break;
        }
        case Kind::Item: {
            QAction* action = parent->addAction(QString::fromUtf8(row.caption));
            action->setObjectName(name);
            m_commands.insert(name, action);
            // The row's values are copied out for the click handler, which runs long after this
            // loop has moved on and must not hold references to its locals.
            const Command command = row.command;
            const int argument = row.argument;
            const QString text = QString::fromLatin1(row.text);
            // Each click runs its command; a failure is reported under the
            // control's own label.
            m_labels.push_back(clickLabel(name));
            QObject::connect(action, &QAction::triggered, &m_window,
                             TrappedSlot(m_labels.back().constData(),
                                         [this, command, argument, text] { runCommand(command, argument, text); }));
            break;
        }
        }
    }
    // The standard keys, each where it reaches its command (KeyReach).
    using Reach = KeyReach;
    const struct {
        const char* name;
        QKeySequence keys;
        Reach reach;
    } shortcuts[] = {
        {"mnuFileOpen", QKeySequence(QKeySequence::Open), Reach::Anywhere},
        {"mnuFileClose", QKeySequence(Qt::CTRL | Qt::Key_W), Reach::OutsideChildWindows},
        {"mnuFileExit", QKeySequence(QKeySequence::Quit), Reach::Anywhere},
        {"mnuEditCut", QKeySequence(QKeySequence::Cut), Reach::ItemPanes},
        {"mnuEditCopy", QKeySequence(QKeySequence::Copy), Reach::ItemPanes},
        {"mnuEditPaste", QKeySequence(QKeySequence::Paste), Reach::ItemPanes},
        {"mnuEditDelete", QKeySequence(Qt::Key_Delete), Reach::ItemPanes},
    };
    // Each command with its key and where the key reaches it, for the
    // focus to follow below.
    struct Followed {
        QPointer<QAction> action;
        QKeySequence keys;
        KeyReach reach;
    };
    std::vector<Followed> keyed;
    for (const auto& shortcut : shortcuts) {
        QAction* action = Action(QString::fromLatin1(shortcut.name));
        action->setShortcut(shortcut.keys);
        if (shortcut.reach == Reach::ItemPanes) {
            // The action is also added to the panel because this context makes the shortcut work
            // while the focus is in a widget that carries the action, or in one of that widget's
            // children. On the menu alone, the key would not respond to the focus being in the
            // panel.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            m_panel.picMain->addAction(action);
        }
        // Collected by value with guarded pointers, since the focus handler below keeps its own
        // copy and may still run while the window's actions are being destroyed.
        keyed.push_back({action, shortcut.keys, shortcut.reach});
    }
    mnuFileNew = Action(QStringLiteral("mnuFileNew"));
    mnuFileClose = Action(QStringLiteral("mnuFileClose"));
    // A menu names a key only where the key runs its item: Qt shows an
    // action's key whether or not it can reach it, and runs neither of two
    // commands that claim one key, so each command holds its key only while
    // the focus is where the key reaches it. A menu or a dialog that takes
    // the focus leaves the window's own focus, and so the keys, as they were.
    // The window takes its children down after the shell is gone, and the
    // focus moves then: what follows the focus holds nothing of the shell.
    QObject::connect(qApp, &QApplication::focusChanged, &m_window,
                     TrappedSlot("mdiMain - Keys_FocusChange",
                                 [keyed, window = QPointer<QWidget>(&m_window),
                                  area = QPointer<QMdiArea>(m_children.mdiArea),
                                  panel = QPointer<QWidget>(m_panel.picMain)](QWidget*, QWidget* now) {
                                     // The menu bar takes the keyboard's focus while a menu
                                     // opened from the keyboard (Alt+F, F10) is up, and gives
                                     // it back after: the keys stay those of where it came from.
                                     if (!window || qobject_cast<const QMenuBar*>(now))
                                         return;
                                     // When the focus has gone to another window or to nothing,
                                     // the main window's own last focus widget decides instead.
                                     const QWidget* focus = now && now->window() == window ? now : window->focusWidget();
                                     for (const Followed& command : keyed) {
                                         // An empty sequence takes the key off the command. When
                                         // the focus moves from the tree to a line edit in the
                                         // same panel, for example, the Edit menu's Copy gives up
                                         // its key and the line edit gets it for its own text;
                                         // moving back restores it from the copy in keyed.
                                         const QKeySequence keys =
                                             Reaches(command.reach, focus, area, panel) ? command.keys : QKeySequence();
                                         if (command.action && command.action->shortcut() != keys)
                                             command.action->setShortcut(keys);
                                     }
                                 }));
    mnuHelpAbout = Action(QStringLiteral("mnuHelpAbout"));
    // Save As has no command: hidden by design.
    setCommandVisible(QStringLiteral("mnuFileSaveAs"), false);
    setCommandEnabled(QStringLiteral("mnuFileSaveAs"), false);
    // The journal sets its pop-up's Cut, Copy, Paste and Undo before it
    // shows it; they start off. Insert Time Stamp is always on.
    for (const MainMenuTable::MenuRow& row : MainMenuTable::Menus()) {
        if (row.kind == Kind::Item && QLatin1String(row.parent) == QLatin1String("mnuJournal")
            && QLatin1String(row.name) != QLatin1String("mnuJournalTime"))
            setCommandEnabled(QString::fromLatin1(row.name), false);
    }
    // The string options stay hidden until the About box shows them.
    mnuString = Action(QStringLiteral("mnuString"));
    mnuString->setVisible(false);
    // The access keys come with the captions: TranslateInterface sets both
    // before the window first shows.
}

// Works level by level, because an access key has to be distinct only among the items seen
// together: first the menu bar's titles, then each menu and pop-up by itself. Setting a new
// caption replaces the text that carried the key, so code that changes menu captions calls this
// afterwards.
void MainWindowShell::assignAccessKeys()
{
    const auto assign = [](const QList<QAction*>& actions) {
        QList<QAction*> items;
        QStringList captions;
        for (QAction* action : actions) {
            // Separators have no caption to carry a key. Hidden items do take part, so one that is
            // shown later already has its key and its neighbours keep theirs.
            if (action->isSeparator())
                continue;
            items << action;
            captions << action->text();
        }
        const QStringList keyed = AccessKeys::Assign(captions);
        // The result is matched to the actions by index, so Assign has to return one caption for
        // each one passed in, in the same order.
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (keyed[i] != captions[i])
                items[i]->setText(keyed[i]);
        }
    };
    assign(m_window.menuBar()->actions());
    for (const QMenu* menu : std::as_const(m_menus))
        assign(menu->actions());
}

// Puts the open routine's file name, without folder and last extension, after the translated
// caption: a file "Work.2.abc" adds " - Work.2". With no port installed or no file open, the
// caption stands alone. It rebuilds the whole base text, so it can be called again at any time.
void MainWindowShell::showTitle()
{
    QString title = cTranslator().GetContents(QStringLiteral("mdiMain.Caption"));
    const OpenRoutinePort* open = OpenRoutinePort::installed();
    if (open && !open->FileName().isEmpty())
        title += QStringLiteral(" - ") + QFileInfo(open->FileName()).completeBaseName();
    m_title->SetBase(title);
}

void MainWindowShell::buildToolbar()
{
    tbrMain = m_window.addToolBar(QStringLiteral("tbrMain"));
    tbrMain->setObjectName(QStringLiteral("tbrMain"));
    tbrMain->setMovable(false);
    tbrMain->setIconSize(QSize(24, 24));
    IconService& icons = IconService::instance();
    for (const MainMenuTable::ToolbarRow& row : MainMenuTable::Toolbar()) {
        // An icon name is looked up either among the tree's item icons, at their large size, or
        // among the command icons, as the row says.
        const QString iconName = QString::fromLatin1(row.iconName);
        const QIcon icon = row.separator ? QIcon()
                           : row.itemIcon ? icons.TreeIcon(iconName, IconService::LargeTreeIcon)
                                          : icons.CommandIcon(iconName);
        QAction* action = nullptr;
        if (row.separator) {
            action = tbrMain->addSeparator();
        } else if (row.command == Command::None) {
            // The add group's "+" drops down the File menu's Add New and is
            // on while that is.
            auto* addNew = new QToolButton(tbrMain);
            addNew->setIcon(icon);
            addNew->setIconSize(tbrMain->iconSize());
            addNew->setAutoRaise(true);
            addNew->setPopupMode(QToolButton::InstantPopup);
            QMenu* menu = Menu(QStringLiteral("mnuFileAdd"));
            addNew->setMenu(menu);
            QAction* source = menu->menuAction();
            addNew->setEnabled(source->isEnabled());
            // The button follows the menu's action from here on, so enabling or disabling Add New
            // by its menu name also switches the toolbar button. With the button as the
            // connection's context, the link ends when the button is destroyed.
            QObject::connect(source, &QAction::changed, addNew,
                             [addNew, source] { addNew->setEnabled(source->isEnabled()); });
            action = tbrMain->addWidget(addNew);
        } else {
            action = tbrMain->addAction(QString());
        }
        action->setObjectName(MainMenuTable::ToolbarButtonName(row.position));
        // Separators and the drop-down take a slot too, so that a position in the table is also
        // the index here.
        m_toolbar[row.position] = action;
        m_toolbarCommands[row.position] = row.command;
        // The drop-down needs no click handler: it opens its menu by itself, and the items in that
        // menu run their own commands.
        if (row.separator || row.command == Command::None)
            continue;
        action->setIcon(icon);
        // The add buttons have no tip of their own: hovering one offers its
        // button text, which follows the routine's terms.
        if (*row.text)
            action->setText(QString::fromUtf8(row.text));
        // Only the position is captured; ToolbarClick looks up the command and its arguments in
        // the table when the click comes.
        const int position = row.position;
        QObject::connect(action, &QAction::triggered, &m_window,
                         TrappedSlot("mdiMain - tbrMain_ButtonClick", [this, position] { ToolbarClick(position); }));
    }
}

QAction* MainWindowShell::Action(const QString& name) const
{
    return m_commands.value(name);
}

QMenu* MainWindowShell::Menu(const QString& name) const
{
    return m_menus.value(name);
}

QAction* MainWindowShell::ToolbarButton(int position) const
{
    // Positions count from 1. Others give nullptr, which is what lets setCommandEnabled pass on a
    // number that it could not read.
    return position >= 1 && position <= 22 ? m_toolbar[position] : nullptr;
}

// Runs a button's command straight from the table without asking whether the button is enabled;
// for a real click Qt has already seen to that. A separator's position or an unknown one does
// nothing.
void MainWindowShell::ToolbarClick(int position)
{
    for (const MainMenuTable::ToolbarRow& row : MainMenuTable::Toolbar()) {
        if (row.position == position && !row.separator) {
            runCommand(row.command, row.argument, QString::fromLatin1(row.textArgument));
            return;
        }
    }
}

void MainWindowShell::ShowItemPopup(short kind, const QPoint& globalPos)
{
    // An empty name means that this kind of item has no pop-up, and nothing is shown.
    if (const QString name = ItemKinds::PopupMenuOf(kind); !name.isEmpty())
        ShowPopupMenu(name, globalPos);
}

void MainWindowShell::ShowPopupMenu(const QString& name, const QPoint& globalPos)
{
    QMenu* popup = Menu(name);
    if (!popup)
        return;
    // The states are refreshed first because the Edit menu's Paste is read below and has to
    // reflect the current selection and clipboard.
    UpdateInterface();
    if (name == QLatin1String("mnuRoutine")) {
        // The wording of the Close item depends on which kind of file the selection belongs to, so
        // it is chosen afresh on each showing. The new text has no access key yet, hence the
        // assignment that follows.
        const QString key = MainWindowTexts::RoutineCloseKey(cCurItem::instance().Filetype());
        Action(QStringLiteral("mnuRoutineClose"))->setText(cTranslator().GetContents(key));
        assignAccessKeys();
    }
    // The pop-ups' Paste follows the Edit menu's.
    const bool paste = Action(QStringLiteral("mnuEditPaste"))->isEnabled();
    // The Paste items of the three pop-ups are named here, but only one that belongs to the menu
    // about to open is changed.
    for (const char* item : {"mnuGoalsPaste", "mnuEnhancementsPaste", "mnuRoutinePaste"}) {
        QAction* action = Action(QString::fromLatin1(item));
        if (popup->actions().contains(action))
            action->setEnabled(paste);
    }
    // exec returns when the menu has closed; a chosen item runs its command through its own
    // triggered connection.
    popup->exec(globalPos);
}

void MainWindowShell::UpdateRollOverMenu(DayNumber theItemDate)
{
    // The leading "::" picks the free function that works out the captions for this date. Without
    // it the name would mean this method, which returns nothing to loop over. A caption whose
    // command has no action is passed over.
    for (const RollOverCaption& item : ::UpdateRollOverMenu(theItemDate)) {
        if (QAction* action = Action(item.command))
            action->setText(item.caption);
    }
    assignAccessKeys();
}

// The one place where commands are carried out, for menus, pop-ups and the toolbar alike. Program
// parts are optional functions, so an empty one is tested for before the call and its command then
// does nothing. The switch has no default, so a compiler that checks enum switches can point out a
// Command without a case.
void MainWindowShell::runCommand(Command command, int argument, const QString& text)
{
    using MainCommands::AddCommand;
    cCurItem& item = cCurItem::instance();
    cCurOcc& occurrence = cCurOcc::instance();
    cRoutine& routine = cRoutine::instance();
    const MainWindowParts& parts = MainWindowParts::current();
    const ProgramState& state = ProgramState::current();
    switch (command) {
    case Command::None:
        break;
    case Command::NewRoutine: m_children.ShowRtnSetup(); break;
    // Opens the same manager as OpenImportFile below; only the argument, 0 or 1, differs.
    case Command::OpenRoutine: m_children.ShowRtnManager(0); break;
    case Command::CloseRoutine: routine.CloseRoutine(); break;
    case Command::OpenImportFile: m_children.ShowRtnManager(1); break;
    case Command::ImportVantrel5:
        if (parts.Vantrel5Import)
            parts.Vantrel5Import();
        break;
    case Command::Settings: cGlobalSettings::instance().EditSettings(); break;
    case Command::Exit: m_window.close(); break;
    case Command::AddObjective: MainCommands::AddNewItem(AddCommand::Objective); break;
    case Command::AddGoal: MainCommands::AddNewItem(AddCommand::Goal); break;
    case Command::AddTask: MainCommands::AddNewItem(AddCommand::Task); break;
    case Command::AddAppointment: MainCommands::AddNewItem(AddCommand::Appointment); break;
    case Command::AddCreed: MainCommands::AddNewItem(AddCommand::Creed); break;
    case Command::AddQuestion: MainCommands::AddNewItem(AddCommand::Question); break;
    case Command::AddStimulant: MainCommands::AddNewItem(AddCommand::Stimulant); break;
    case Command::Cut: item.Cut(); break;
    case Command::Copy: item.Copy(); break;
    case Command::CopyItem: item.CopyItem(); break;
    case Command::CopyBranch: item.CopyBranch(); break;
    case Command::Paste: item.Paste(); break;
    case Command::Delete: item.Delete(); break;
    case Command::Edit: item.Edit(); break;
    case Command::Activate: item.Activate(); break;
    case Command::MarkAsCompleted: item.MarkAsCompleted(); break;
    case Command::MarkAsNotCompleted: item.MarkAsNotCompleted(); break;
    case Command::Archive: item.Archive(); break;
    case Command::Unarchive: item.Unarchive(); break;
    case Command::Priority: item.Priority(); break;
    case Command::ViewAnswers: item.ViewAnswers(); break;
    case Command::BranchColor: item.BranchColor(); break;
    case Command::BranchPriority: item.BranchPriority(); break;
    case Command::BranchStatus: item.BranchStatus(argument); break;
    // The table's number serves as a yes or no here: 0 passes false, anything else true.
    case Command::BranchArchive: item.BranchArchive(argument != 0); break;
    case Command::ColorSettings:
        // The windows are refreshed only when the colour dialog returns true.
        if (parts.ColorSettings && parts.ColorSettings())
            cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
        break;
    case Command::Preferences: MainCommands::OpenPreferences(parts); break;
    case Command::ShowPane: m_panel.ChoosePane(short(argument)); break;
    case Command::OpenChildWindow: MainCommands::OpenChildWindow(text, parts); break;
    case Command::ViewImport:
        // A file name of nothing but spaces counts as no import file, and the command then does
        // nothing.
        if (!state.ImportFileName.trimmed().isEmpty() && parts.FocusImportWindow)
            parts.FocusImportWindow();
        break;
    case Command::HelpTopic: HelpTopics::Show(text); break;
    case Command::AddString: StringOptions::AddString(&m_window); break;
    case Command::EditString: StringOptions::EditString(&m_window); break;
    case Command::About: m_children.ShowAbout(mnuString); break;
    case Command::ViewItem:
    case Command::ViewEnhancement: {
        // ViewItem lets ItemKinds work out the type to show from the item's type and its parent,
        // while ViewEnhancement passes the item's own type unchanged.
        const short type = command == Command::ViewItem
                               ? ItemKinds::ViewerItemType(item.CurType(), item.ParentId)
                               : short(item.CurType());
        // The file type picks the viewer: 1 is the open routine and 2 the import file, the same
        // split that CloseSelectionFile uses below. With another file type nothing opens.
        if (item.Filetype() == 1 && parts.ItemViewer)
            parts.ItemViewer(item.Id(), type);
        else if (item.Filetype() == 2 && parts.ImportViewer)
            parts.ImportViewer(item.Id(), type);
        break;
    }
    case Command::ReadOnlyView:
        // Unlike ViewItem, this opens the import viewer whatever file the item comes from, but
        // only for item types 1 to 7.
        if (item.CurType() >= 1 && item.CurType() <= 7 && parts.ImportViewer)
            parts.ImportViewer(item.Id(), ItemKinds::ViewerItemType(item.CurType(), item.ParentId));
        break;
    case Command::ViewPerformanceGraph:
        if ((item.CurType() == 3 || item.CurType() == 4) && parts.PerformanceGraph)
            parts.PerformanceGraph(item.Id());
        break;
    case Command::ExpandAll: m_panel.Tree().ExpandAll(true); break;
    case Command::CollapseAll: m_panel.Tree().ExpandAll(false); break;
    case Command::CloseSelectionFile:
        if (item.Filetype() == 1)
            routine.CloseRoutine();
        else if (item.Filetype() == 2 && parts.CloseImportWindow)
            parts.CloseImportWindow();
        break;
    case Command::ViewJournalEntry:
        if (parts.ViewJournalEntry) {
            // The date is stored before the call, so the program state already holds the item's
            // date while the entry is being opened. The write goes through current() again because
            // the reference taken above is const.
            ProgramState::current().JournalCurrentDate = item.ADate;
            parts.ViewJournalEntry(item.Id());
        }
        break;
    case Command::OccView: occurrence.View(); break;
    case Command::OccViewGraph: occurrence.ViewGraph(); break;
    case Command::OccEdit: occurrence.Edit(); break;
    case Command::OccEditOccOnly: occurrence.EditOccOnly(); break;
    case Command::OccActivate: occurrence.Activate(); break;
    case Command::OccMarkAsCompleted: occurrence.MarkAsCompleted(); break;
    case Command::OccMarkAsNotCompleted: occurrence.MarkAsNotCompleted(); break;
    case Command::OccRollOverTo: occurrence.RollOverTo(short(argument)); break;
    case Command::OccDelete: occurrence.Delete(); break;
    case Command::OccDeleteOccOnly: occurrence.DeleteOccOnly(); break;
    case Command::OccDeleteException: occurrence.DeleteException(); break;
    case Command::JournalEdit:
        if (parts.JournalEdit)
            parts.JournalEdit(short(argument));
        break;
    }
}

// Fetches the interface texts again for the panel, the toolbar's tips, the title, the menus and
// the status bar. It can be repeated, since each text is replaced as a whole. The access keys come
// last because the new menu captions have wiped out the old ones.
void MainWindowShell::TranslateInterface()
{
    cTranslator t;
    // The panes' header buttons' tips, the list bar, the panes' headers,
    // the search pane's texts and the coach's buttons.
    m_panel.Translate(t);

    // The toolbar's tips; the add buttons keep their texts until a
    // routine's terms reach them.
    for (const MainMenuTable::ToolbarRow& row : MainMenuTable::Toolbar()) {
        if (row.separator || !*row.tipKey)
            continue;
        QAction* button = m_toolbar[size_t(row.position)];
        button->setToolTip(t.GetContents(QString::fromLatin1(row.tipKey)));
        // The drop-down is a widget placed in the toolbar by hand, and it does not take over its
        // action's tip, so the tip is also set on the widget itself.
        if (QWidget* marker = tbrMain->widgetForAction(button))
            marker->setToolTip(button->toolTip());
    }

    // The title.
    showTitle();

    // The menu bar, then the pop-ups; the items the table leaves out keep
    // their design captions.
    for (const MainWindowTexts::MenuText& row : MainWindowTexts::Menus()) {
        // A row marked for terms gets its text with the routine's own terms put in, the others the
        // plain translation. Each row's control must name an action made in buildMenus, as the
        // result is used without a test.
        const QString text = row.terms ? t.GetTranslatedContents(row.key) : t.GetContents(row.key);
        Action(QString::fromLatin1(row.control))->setText(text);
    }

    // The status bar's labels; the routine fills the values beside them.
    sbrName->setText(t.GetContents(QStringLiteral("mdiMain.sbrMain.Name")));
    sbrLoginDays->setText(t.GetContents(QStringLiteral("mdiMain.sbrMain.LoginDays")));
    assignAccessKeys();
}

// Puts the terms for item kinds on the controls that show them: those of the open routine, or the
// user's defaults when none is open. An empty file name is the sign that no routine is open. Both
// ways end with new access keys and the title, because the menu texts and the file name may have
// changed.
void MainWindowShell::UpdateTerminology()
{
    const OpenRoutinePort& open = OpenRoutinePort::current();
    if (!open.FileName().isEmpty()) {
        // The add buttons' texts and the samples' captions with the
        // routine's terms put in; the menu items show the bare terms.
        cTranslator t;
        for (const MainWindowTexts::ButtonText& text : MainWindowTexts::AddButtonTexts()) {
            QAction* button = m_toolbar[size_t(text.position)];
            button->setText(t.GetTranslatedContents(text.key));
            // The tip that the text gives (its icon text: no "&", no "..."),
            // with the terms shown as typed.
            button->setToolTip(PlainText::Tip(button->iconText()));
        }
        const RoutineTerms terms = open.Terms();
        // Each row pairs a menu item with a member of RoutineTerms, so one loop serves all the
        // terms and a further item needs only another row.
        for (const MainWindowTexts::TermItem& item : MainWindowTexts::TermItems())
            Action(QString::fromLatin1(item.control))->setText(terms.*item.term);
        m_panel.ApplyTerms(t);
        assignAccessKeys();
        showTitle();
        return;
    }
    // No routine: the user's default terms on the menu items. The add
    // buttons and the samples keep the closed routine's wording.
    const cGlobalSettings& settings = cGlobalSettings::instance();
    // The settings are copied into the same structure that a routine supplies, so the table of
    // term items can be used for the defaults as well.
    RoutineTerms defaults;
    defaults.Objective = settings.ObjectiveTerm;
    defaults.Goal = settings.GoalTerm;
    defaults.Task = settings.TaskTerm;
    defaults.Appointment = settings.AppointmentTerm;
    defaults.Creed = settings.CreedTerm;
    defaults.Question = settings.QuestionTerm;
    defaults.Stimulant = settings.StimulantTerm;
    for (const MainWindowTexts::TermItem& item : MainWindowTexts::TermItems())
        Action(QString::fromLatin1(item.control))->setText(defaults.*item.term);
    assignAccessKeys();
    showTitle();
}

// Finds the control behind a name used by the command rules. The panel's three view buttons are no
// menu actions and are matched first, then the toolbar's buttons by position, then the menu
// actions. A name that matches nothing is ignored.
void MainWindowShell::setCommandEnabled(const QString& name, bool enabled)
{
    if (name == QLatin1String("btnViewTree"))
        m_panel.btnViewTree->setEnabled(enabled);
    else if (name == QLatin1String("btnViewCoach"))
        m_panel.btnViewCoach->setEnabled(enabled);
    else if (name == QLatin1String("btnViewSearch"))
        m_panel.btnViewSearch->setEnabled(enabled);
    else if (name.startsWith(QLatin1String("tbrMain."))) {
        // The prefix "tbrMain." is eight characters long, so "tbrMain.5" leaves "5". Text that is
        // not a number becomes 0, for which ToolbarButton returns nullptr.
        if (QAction* button = ToolbarButton(name.mid(8).toInt()))
            button->setEnabled(enabled);
    } else if (QAction* action = Action(name))
        action->setEnabled(enabled);
}

void MainWindowShell::setCommandVisible(const QString& name, bool visible)
{
    // Looks only among the menu actions, so the names of toolbar and panel buttons have no effect
    // here.
    if (QAction* action = Action(name))
        action->setVisible(visible);
}

namespace {

// The windows and dialogs the program has, as command enabling names them.
std::set<CommandEnabling::Window> windowsOf(const MainWindowParts& parts)
{
    using W = CommandEnabling::Window;
    // A window counts as present when the function that opens it has been set. These are largely
    // the functions runCommand tests before calling, which keeps the enabling of commands in step
    // with what they can do.
    std::set<W> built;
    const struct {
        const char* key;
        W window;
    } children[] = {
        {MainMenuTable::CalendarKey, W::Calendar}, {MainMenuTable::ReportKey, W::Reports},
        {MainMenuTable::JournalKey, W::Journal},   {MainMenuTable::ListViewKey, W::ListView},
        {MainMenuTable::ScratchPadKey, W::ScratchPad},
    };
    for (const auto& child : children) {
        const auto opener = parts.ChildWindows.find(QString::fromLatin1(child.key));
        // A key with an empty function counts as absent, just like a missing key.
        if (opener != parts.ChildWindows.end() && opener->second)
            built.insert(child.window);
    }
    const auto add = [&](bool there, W window) {
        if (there)
            built.insert(window);
    };
    add(bool(parts.FocusImportWindow), W::ImportWindow);
    add(bool(parts.Preferences), W::Preferences);
    add(bool(parts.ImportPreferences), W::ImportPreferences);
    add(bool(parts.ColorSettings), W::ColorSettings);
    add(bool(parts.Vantrel5Import), W::Vantrel5Import);
    add(bool(parts.ItemViewer), W::ItemViewer);
    add(bool(parts.ImportViewer), W::ImportViewer);
    add(bool(parts.PerformanceGraph), W::PerformanceGraph);
    // The clipboard window depends on no part, so it is in the set whatever the parts hold.
    built.insert(W::Clipboard);
    return built;
}

// The states of a run go to the window's actions and buttons by name.
class WindowCommands : public CommandEnabling::CommandTarget {
public:
    // Takes the two setters as functions, so the class needs to know only the side panel and not
    // the shell.
    WindowCommands(SidePanel& panel, std::function<void(const QString&, bool)> enable,
                   std::function<void(const QString&, bool)> show)
        : m_panel(panel)
        , m_enable(std::move(enable))
        , m_show(std::move(show))
    {
    }
    void SetEnabled(const QString& command, bool enabled) override { m_enable(command, enabled); }
    void SetVisible(const QString& command, bool visible) override { m_show(command, visible); }
    // This state belongs to no single control; it is left as a flag on the side panel.
    void SetCanShowTree(bool canShowTree) override { m_panel.bCanShowTree = canShowTree; }

private:
    SidePanel& m_panel;
    std::function<void(const QString&, bool)> m_enable;
    std::function<void(const QString&, bool)> m_show;
};

} // namespace

void MainWindowShell::UpdateInterface()
{
    // The facts are gathered in one go before any control is changed, so the rules work from one
    // picture of the program. Nothing here watches for changes: call this again after the
    // selection, the clipboard or the open files change.
    const CommandEnabling::CommandFacts facts =
        CommandEnabling::CommandFacts::FromProgram(windowsOf(MainWindowParts::current()), cVTClipboard::instance().ItemType);
    // The target and its captures of this live only for the length of this call.
    WindowCommands target(
        m_panel, [this](const QString& name, bool on) { setCommandEnabled(name, on); },
        [this](const QString& name, bool on) { setCommandVisible(name, on); });
    CommandEnabling::UpdateInterface(facts, target);
}

void MainWindowShell::buildStatusBar()
{
    // Four panels: the two labels (keyed "name" and "logindays") and the
    // two values the routine fills; the pairs stand apart.
    sbrName = new QLabel(&m_window);
    sbrName->setObjectName(QStringLiteral("name"));
    sbrNameValue = new QLabel(&m_window);
    // The name is shown as typed; by default a label would treat text that looks like markup as
    // rich text.
    sbrNameValue->setTextFormat(Qt::PlainText);
    sbrLoginDays = new QLabel(&m_window);
    sbrLoginDays->setObjectName(QStringLiteral("logindays"));
    sbrLoginDaysValue = new QLabel(&m_window);
    // Twelve pixels on either side of the divider keep the name and the login days apart.
    sbrNameValue->setContentsMargins(0, 0, 12, 0);
    sbrLoginDays->setContentsMargins(12, 0, 0, 0);
    auto* divider = new QFrame(&m_window);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    QStatusBar* status = m_window.statusBar();
    status->setObjectName(QStringLiteral("sbrMain"));
    // The list's type is written out because it mixes labels and a frame, from which no common
    // type could be deduced. The order here is the order on the bar, from left to right.
    for (QWidget* panel : std::initializer_list<QWidget*>{sbrName, sbrNameValue, divider, sbrLoginDays, sbrLoginDaysValue})
        status->addWidget(panel);
}

void MainWindowShell::ShowStatusBar(const QString& name, const QString& loginDays)
{
    sbrNameValue->setText(name);
    sbrLoginDaysValue->setText(loginDays);
    // Without a routine there are no login days to count.
    const bool routineOpen = !OpenRoutinePort::current().FileName().isEmpty();
    // The label and its value are hidden together, so no caption is left without a number; the
    // name's pair is left as it is. Call this again after a routine opens or closes, since the
    // file name is read only here.
    sbrLoginDays->setVisible(routineOpen);
    sbrLoginDaysValue->setVisible(routineOpen);
}
