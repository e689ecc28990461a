#pragma once
// A main window that does nothing and shows no coach: the stand-in of the
// test processes, and the base of the recorders that tests derive from it.
// Not installed by itself.

#include "services/MainWindowView.h"

class QuietMainWindow : public MainWindowView {
public:
    int TwipsPerPixel() const override { return 15; }
    void ApplyPanelLayout() override {}
    void StorePanelLayout() override {}
    void ShowStatusBar(const QString&, const QString&) override {}
    void UpdateTerminology() override {}
    void UpdateInterface() override {}
    void ResizeXs() override {}
    void DrawTrees() override {}
    void SetSettingCoachOption(bool) override {}
    void SetShowCoachChecked(bool) override {}
    void SetCurTab(short) override {}
    bool IsCoachVisible() const override { return false; }
    void SetCoachSections(bool, bool, bool, bool) override {}
    void DrawCoach() override {}
    void CloseAllWindows(short) override {}
    void ShowCalendar() override {}
    void ShowReports() override {}
    void ShowJournal() override {}
    void ShowListView() override {}
    void ShowScratchPad() override {}
    bool IsImportViewerOpen() const override { return false; }
    void RedrawImportTree(bool) override {}
};
