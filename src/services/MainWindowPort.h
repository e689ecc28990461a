#pragma once
// The main window as core code drives it: its refreshes, the side panel's
// layout and coach pane, and the routine's start-up window. What the window
// shows (the selection, the import file, the panel's widths) is program
// state (ProgramState); choosing a routine file and the getting-started
// wizard are ports of their own. The main window installs itself here; a
// test installs one of its own or the stand-in of the test support.

#include "platform/Port.h"

#include <QPoint>
#include <QString>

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
    // Pops up one of the item menus ("mnuGoals", "mnuEnhancements",
    // "mnuRoutine") at a point of the screen, for the selected item, its
    // Paste item enabled as the Edit menu's.
    virtual void ShowItemPopup(const QString& menu, const QPoint& globalPos) = 0;
    virtual void ResizeXs() = 0;
    // Rebuilds the success tree of the side panel.
    virtual void DrawTrees() = 0;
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
    // manager and the import set-up window).
    virtual void CloseAllWindows(short windowType) = 0;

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
