#pragma once
// The main window's steps as the routine's creation, opening and closing
// ask for them. The main window fills this port at start-up; without one,
// every step does nothing and the coach counts as not visible.

#include "platform/Port.h"

#include <QString>

class MainWindowPort : public Port<MainWindowPort> {
public:
    virtual ~MainWindowPort() = default;

    // The selected item's file and its kind (0 none, 1 routine, 2 import file).
    virtual void SetSelectedItemFile(const QString& /*fileName*/, short /*fileType*/) {}

    // Twips per screen pixel, for the layout widths kept in twips.
    virtual int TwipsPerPixel() const { return 15; }
    // The side-panel layout: panel shown, list bar and panel widths in twips.
    virtual void SetPanelLayout(bool /*showTree*/, short /*listBarSize*/, short /*treeViewSize*/) {}
    // The layout as the user left it; false when there is no main window
    // to ask, and the routine keeps its stored layout.
    virtual bool GetPanelLayout(bool& /*showTree*/, short& /*listBarSize*/, short& /*treeViewSize*/) const
    {
        return false;
    }

    // The selected item (cCurItem): its file, and all four of its values.
    virtual QString SelectedItemFile() const { return QString(); }
    virtual void SetSelectedItem(qint32 /*id*/, qint32 /*curType*/, const QString& /*fileName*/, short /*fileType*/) {}
    // The path of the open import file; empty while none is open.
    virtual QString ImportFileName() const { return QString(); }

    // The main window's own refresh of its status bar; it calls
    // cRoutine::UpdateStatusBar, which hands the texts to ShowStatusBar.
    virtual void UpdateStatusBar() {}
    // Panel 2 (the user's name) and panel 4 (the number of login days).
    virtual void ShowStatusBar(const QString& /*name*/, const QString& /*loginDays*/) {}
    virtual void UpdateTerminology() {}
    virtual void UpdateInterface() {}
    virtual void ResizeXs() {}
    virtual void DrawTrees() {}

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
    virtual void DrawCoach() {}

    // Closes every registered window of a window type (1: the routine
    // manager and the import set-up window).
    virtual void CloseAllWindows(short /*windowType*/) {}
    // Shows the getting-started wizard on its menu page and returns when it
    // is closed.
    virtual void ShowGSWizard() {}

    // The routine's start-up window, showing what StartUpWindowContents
    // names.
    virtual void ShowCalendar() {}
    virtual void ShowReports() {}
    virtual void ShowJournal() {}
    virtual void ShowListView() {}
    virtual void ShowScratchPad() {}

    // The "Open Routine" dialog starting in theFolder with the name "*.vtr";
    // the chosen path, or empty when it was cancelled.
    virtual QString ChooseRoutineFile(const QString& /*theFolder*/) { return QString(); }
};
