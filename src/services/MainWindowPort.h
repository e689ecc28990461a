#pragma once
// The main window as core code drives it: its refreshes, the side panel's
// layout and coach pane, and the routine's start-up window. What the window
// shows (the selection, the import file, the panel's widths) is program
// state (ProgramState); choosing a routine file and the getting-started
// wizard are ports of their own. The main window installs itself here.

#include "platform/Port.h"

#include <QString>

class MainWindowPort : public Port<MainWindowPort> {
public:
    virtual ~MainWindowPort() = default;

    // Twips per screen pixel, for the layout widths kept in twips.
    virtual int TwipsPerPixel() const { return 15; }

    // The main window's own refresh of its status bar; it calls
    // cRoutine::UpdateStatusBar, which hands the texts to ShowStatusBar.
    virtual void UpdateStatusBar() {}
    // Panel 2 (the user's name) and panel 4 (the number of login days).
    virtual void ShowStatusBar(const QString& /*name*/, const QString& /*loginDays*/) {}
    virtual void UpdateTerminology() {}
    // Enables and disables the main window's commands for the state.
    virtual void UpdateInterface() {}
    virtual void ResizeXs() {}
    // Rebuilds the success tree of the side panel.
    virtual void DrawTrees() {}
    // Whether the import tree window is open, and its redraw.
    virtual bool IsImportViewerOpen() const { return false; }
    virtual void RedrawImportTree(bool /*reload*/) {}

    // The coach panel: while the setting flag is on, ticking "Show Coach on
    // Startup" does not store the preference.
    virtual void SetSettingCoachOption(bool /*on*/) {}
    virtual void SetShowCoachChecked(bool /*checked*/) {}
    // The side-panel pane: 1 success tree, 2 coach, 3 search.
    virtual void SetCurTab(short /*tab*/) {}
    virtual bool IsCoachVisible() const { return false; }
    // Expanded sections of the coach: getting started, daily checklist,
    // samples, resources.
    virtual void SetCoachSections(bool /*gettingStarted*/, bool /*dailyChecklist*/, bool /*samples*/,
                                  bool /*resources*/) {}
    // Redraws the coach pane.
    virtual void DrawCoach() {}

    // Closes every registered window of a window type (1: the routine
    // manager and the import set-up window).
    virtual void CloseAllWindows(short /*windowType*/) {}

    // The routine's start-up window, showing what StartUpWindowContents
    // names.
    virtual void ShowCalendar() {}
    virtual void ShowReports() {}
    virtual void ShowJournal() {}
    virtual void ShowListView() {}
    virtual void ShowScratchPad() {}
};
