#pragma once
// The main window's commands and texts: its menu bar, the item pop-up
// menus, the toolbar and the status bar, built from the one table of
// commands; the dispatcher every click goes through, the enabling of the
// commands for the state, and the texts of the whole window (its title,
// menus, tips, panes and the routine's terms).

#include "mainwindow/MainMenuTable.h"
#include "services/DayNumber.h"

#include <QByteArray>
#include <QHash>
#include <QKeySequence>
#include <QString>

#include <array>
#include <deque>
#include <vector>

class ChildWindowArea;
class MainWindowTitle;
class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QPoint;
class QToolBar;
class QWidget;
class SidePanel;

class MainWindowShell {
public:
    // Builds the menus, the toolbar and the status bar into the window; the
    // commands act on the side panel and the child windows.
    MainWindowShell(QMainWindow& window, SidePanel& panel, ChildWindowArea& children);

    // A menu item, submenu or pop-up by its control name; a toolbar button
    // by its position. nullptr for a name the window does not have.
    QAction* Action(const QString& name) const;
    QMenu* Menu(const QString& name) const;
    QAction* ToolbarButton(int position) const;
    // Runs a toolbar button's command, as a click on it does.
    void ToolbarClick(int position);

    // Shows a pop-up menu by its name at a point of the screen, after the
    // commands were updated for the selection and its Paste took the Edit
    // menu's; the item pop-ups by the item's kind (ItemKinds::PopupMenuOf),
    // nothing for a kind without one.
    void ShowPopupMenu(const QString& name, const QPoint& globalPos);
    void ShowItemPopup(short kind, const QPoint& globalPos);
    // Writes the captions of the occurrences pop-up's roll-over items for an
    // item of that date: each weekday with the date the command gives it.
    void UpdateRollOverMenu(DayNumber theItemDate);

    // Enables and disables the commands for the program's state.
    void UpdateInterface();
    // Puts every text of the window through the strings database, once at
    // start-up: tips, title, menus, pop-ups, list bar, panes, coach and
    // status bar.
    void TranslateInterface();
    // The texts naming a kind of item: with a routine open its terms on the
    // Add New and Create Supporting items, the add buttons and the samples;
    // without one the user's default terms on the menu items only. The
    // title names the routine open now.
    void UpdateTerminology();
    // Panel 2 (the user's name) and panel 4 (the number of login days).
    void ShowStatusBar(const QString& name, const QString& loginDays);

    QToolBar* tbrMain = nullptr;
    QLabel* sbrName = nullptr;
    QLabel* sbrNameValue = nullptr;
    QLabel* sbrLoginDays = nullptr;
    QLabel* sbrLoginDaysValue = nullptr;
    // The menus the tests and other windows reach by name.
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileClose = nullptr;
    QAction* mnuHelpAbout = nullptr;
    QAction* mnuString = nullptr;

    // Where a standard key reaches its menu command: Open and Exit anywhere
    // in the window; Close Routine everywhere but in a child window, whose
    // frame's own Close takes Ctrl+W, as in any window of child windows;
    // Cut, Copy, Paste and Delete act on the selected item, so where it is
    // highlighted, in the side panel's panes, but for a text field there.
    enum class KeyReach { Anywhere, OutsideChildWindows, ItemPanes };

private:
    void buildMenus();
    void buildToolbar();
    // Gives every item of every menu, pop-up and the menu bar an access
    // key unique in its menu, after any change of the captions.
    void assignAccessKeys();
    // The program's caption, with the open routine's name after it (and a
    // maximised child window's, MainWindowTitle).
    void showTitle();
    void buildStatusBar();
    void runCommand(MainMenuTable::Command command, int argument, const QString& text);
    void setCommandEnabled(const QString& name, bool enabled);
    void setCommandVisible(const QString& name, bool visible);

    QMainWindow& m_window;
    SidePanel& m_panel;
    ChildWindowArea& m_children;
    QHash<QString, QAction*> m_commands;
    QHash<QString, QMenu*> m_menus;
    // The click handlers' trace labels; a deque keeps each where it is.
    std::deque<QByteArray> m_labels;
    std::array<QAction*, 23> m_toolbar{};
    std::array<MainMenuTable::Command, 23> m_toolbarCommands{};
    // Owned by the window.
    MainWindowTitle* m_title;
};
