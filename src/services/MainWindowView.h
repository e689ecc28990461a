#pragma once
// The main window as core code drives it: redraws, layout and navigation.
// What it shows comes from the program state (the selection, the open
// import file, the side panel's layout) and from the open routine; these
// operations only tell it to show it again. The main window installs itself
// here at start-up; tests install a recorder.

#include "platform/Port.h"

#include <QString>

class MainWindowView : public Port<MainWindowView> {
public:
    virtual ~MainWindowView() = default;

    // Twips per screen pixel, for the layout widths kept in twips.
    virtual int TwipsPerPixel() const = 0;
    // Lays the side panel out as ProgramState::Panels says.
    virtual void ApplyPanelLayout() = 0;
    // Reads the side panel's layout as the user left it into
    // ProgramState::Panels.
    virtual void StorePanelLayout() = 0;

    // Panel 2 (the user's name) and panel 4 (the number of login days).
    virtual void ShowStatusBar(const QString& name, const QString& loginDays) = 0;
    virtual void UpdateTerminology() = 0;
    // Enables and disables the main window's commands for the state.
    virtual void UpdateInterface() = 0;
    virtual void ResizeXs() = 0;
    // Rebuilds the success tree of the side panel.
    virtual void DrawTrees() = 0;

    // The coach panel: while the setting flag is on, ticking "Show Coach on
    // Startup" does not store the preference.
    virtual void SetSettingCoachOption(bool on) = 0;
    virtual void SetShowCoachChecked(bool checked) = 0;
    // The side-panel pane: 1 success tree, 2 coach, 3 search.
    virtual void SetCurTab(short tab) = 0;
    virtual bool IsCoachVisible() const = 0;
    // Expanded sections of the coach: getting started, daily checklist,
    // samples, resources.
    virtual void SetCoachSections(bool gettingStarted, bool dailyChecklist, bool samples, bool resources) = 0;
    // Redraws the coach pane.
    virtual void DrawCoach() = 0;

    // Closes every registered window of a window type (1: the routine
    // manager and the import set-up window).
    virtual void CloseAllWindows(short windowType) = 0;

    // The routine's start-up window, showing what StartUpWindowContents
    // names.
    virtual void ShowCalendar() = 0;
    virtual void ShowReports() = 0;
    virtual void ShowJournal() = 0;
    virtual void ShowListView() = 0;
    virtual void ShowScratchPad() = 0;

    // Whether the import tree window is open, and its redraw.
    virtual bool IsImportViewerOpen() const = 0;
    virtual void RedrawImportTree(bool reload) = 0;
};
