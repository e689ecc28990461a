#pragma once
// The main window as core code drives it: its refreshes, the side panel's
// layout and coach pane, and the routine's start-up window. What the window
// shows (the selection, the import file, the panel's widths) is program
// state (ProgramState); choosing a routine file and the getting-started
// wizard are ports of their own. The main window installs itself here; a
// test installs one of its own or the stand-in of the test support. The
// windows meet the main window only here: their showing among its child
// windows, their items' pop-up menus and the success tree's updates.

#include "platform/Port.h"

#include <QPoint>
#include <QString>

// Only the windows' own floor (ChildWindow) hands a window over; core code
// never holds one.
class QWidget;

class MainWindowPort : public Port<MainWindowPort> {
public:
    virtual ~MainWindowPort() = default;

    // Twips per screen pixel, for the layout widths kept in twips.
    virtual int TwipsPerPixel() const = 0;

    // The main window's own refresh of its status bar; it calls
    // cRoutine::UpdateStatusBar, which hands the texts to ShowStatusBar.
    virtual void UpdateStatusBar() = 0;
    // Panel 2 (the user's name) and panel 4 (the number of login days).
    virtual void ShowStatusBar(const QString& name, const QString& loginDays) = 0;
    virtual void UpdateTerminology() = 0;
    // Enables and disables the main window's commands for the state.
    virtual void UpdateInterface() = 0;
    // Pops up the menu of an item kind (ItemKinds::PopupMenuOf) at a point
    // of the screen, for the selected item, its Paste item enabled as the
    // Edit menu's; nothing for a kind without a menu.
    virtual void ShowItemPopup(short kind, const QPoint& globalPos) = 0;
    // The same for a pop-up that no kind names: a read-only file's items
    // share "mnuReadOnly".
    virtual void ShowPopupMenu(const QString& menu, const QPoint& globalPos) = 0;
    // Switches one of the main window's commands (its menu item's name) on
    // or off; the journal sets its pop-up's items so before it shows it.
    virtual void SetCommandEnabled(const QString& command, bool enabled)
    {
        (void)command;
        (void)enabled;
    }
    // Takes a window among the main window's child windows and shows it,
    // maximised or at the size it gave itself; false when the main window
    // keeps no child windows, and the window shows on its own.
    virtual bool AdoptChildWindow(QWidget& window, bool maximised) = 0;
    virtual void ResizeXs() = 0;
    // Rebuilds the success tree of the side panel.
    virtual void DrawTrees() = 0;
    // The success tree keeps in step with the appointments the calendar
    // creates and renames (the routine's ShowAppTasksInTree): the node of a
    // stored appointment is added, a node's text replaced.
    virtual void AddAppointmentToTree(qint32 theEventId) = 0;
    virtual void UpdateEventTitleInTree(const QString& theEventKey, const QString& theNewTitle) = 0;
    // The node of the key (TreeNodeKey) brought into view in the success
    // tree, where an item just made stands; the selection stays. A window
    // without a tree does nothing.
    virtual void ShowInTree(const QString& treeKey) { (void)treeKey; }
    // Whether the import tree window is open, and its redraw.
    virtual bool IsImportViewerOpen() const = 0;
    virtual void RedrawImportTree(bool reload) = 0;

    // The coach panel: while the setting flag is on, ticking "Show Coach on
    // Startup" does not store the preference.
    virtual void SetSettingCoachOption(bool on) = 0;
    virtual void SetShowCoachChecked(bool checked) = 0;
    // The side-panel pane: 1 success tree, 2 coach, 3 search.
    virtual void SetCurTab(short tab) = 0;
    virtual bool IsCoachVisible() const = 0;
    // Expanded sections of the coach: getting started, daily checklist,
    // samples, resources.
    virtual void SetCoachSections(bool gettingStarted, bool dailyChecklist, bool samples,
                                  bool resources) = 0;
    // Redraws the coach pane.
    virtual void DrawCoach() = 0;

    // Closes every registered window of a window type (1: the routine
    // manager and the import set-up window), as cWindow::CloseAllWindows:
    // all or none, answering whether they went.
    virtual bool CloseAllWindows(short windowType) = 0;

    // The routine set-up window (brought forward when it is open) and the
    // routine manager on a tab.
    virtual void ShowRtnSetup() = 0;
    virtual void ShowRtnManager(int tab) = 0;

    // The routine's start-up window, showing what StartUpWindowContents
    // names.
    virtual void ShowCalendar() = 0;
    virtual void ShowReports() = 0;
    virtual void ShowJournal() = 0;
    virtual void ShowListView() = 0;
    virtual void ShowScratchPad() = 0;
};
