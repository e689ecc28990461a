#pragma once
// A main window that does nothing: every refresh, redraw, pop-up and window
// it is asked for is dropped, a child window shows on its own, no import
// viewer and no coach are open, and twips are 15 a pixel. Tests derive from
// it and override what they record.

#include "services/MainWindowPort.h"

class StandInMainWindow : public MainWindowPort {
public:
    int TwipsPerPixel() const override { return 15; }
    void UpdateStatusBar() override {}
    void ShowStatusBar(const QString&, const QString&) override {}
    void UpdateTerminology() override {}
    void UpdateInterface() override {}
    void ShowItemPopup(short, const QPoint&) override {}
    void ShowPopupMenu(const QString&, const QPoint&) override {}
    bool AdoptChildWindow(QWidget&, bool) override { return false; }
    void ResizeXs() override {}
    void DrawTrees() override {}
    void AddAppointmentToTree(qint32) override {}
    void UpdateEventTitleInTree(const QString&, const QString&) override {}
    bool IsImportViewerOpen() const override { return false; }
    void RedrawImportTree(bool) override {}
    void SetSettingCoachOption(bool) override {}
    void SetShowCoachChecked(bool) override {}
    void SetCurTab(short) override {}
    bool IsCoachVisible() const override { return false; }
    void SetCoachSections(bool, bool, bool, bool) override {}
    void DrawCoach() override {}
    bool CloseAllWindows(short) override { return true; }
    void ShowRtnSetup() override {}
    void ShowRtnManager(int) override {}
    void ShowCalendar() override {}
    void ShowReports() override {}
    void ShowJournal() override {}
    void ShowListView() override {}
    void ShowScratchPad() override {}
};
