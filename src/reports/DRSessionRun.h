#pragma once
// A daily-review session run step by step in the reports window: started
// by a build of the session report (the manager dialog confirms or changes
// the session), moved by Next and Back, ended by Cancel or Done. The run
// keeps the window's report type on the current step's and records the
// session for today once per run: when Next reaches the last step, or when
// Done is pressed on the last step (so a one-step session, which starts on
// its last step, is recorded too). The window's bar and builds stand
// behind two small interfaces, so the run is driven without a screen.
//
//   idle --build of type 15--> manager --OK--> running (step 1)
//                                      --Cancel--> idle (last report type)
//   running --Next/Back--> running; --Cancel/Done--> idle
// Once the last step has been shown, Done stands in place of Cancel for the
// rest of the run, also after going back.

#include <QString>
#include <QtGlobal>

class cDRManager;

// The session bar of the window (picDR) and the report menu it stands in
// place of.
class DRSessionBar {
public:
    virtual ~DRSessionBar() = default;
    // The bar shown and enabled with the report menu hidden and disabled,
    // or the other way round.
    virtual void ShowSessionBar(bool shown) = 0;
    virtual void SetSessionName(const QString& title) = 0;
    // The progress bar's range 0 to steps and its value.
    virtual void SetProgress(int steps, int step) = 0;
    virtual void SetBackEnabled(bool enabled) = 0;
    virtual void SetNextEnabled(bool enabled) = 0;
    // Done shown and enabled in place of Cancel (hidden and disabled), or
    // Cancel in place of Done.
    virtual void ShowDone(bool shown) = 0;
};

// What the run asks of the window beyond its bar.
class DRSessionWindow {
public:
    virtual ~DRSessionWindow() = default;
    // Builds the report of the window's report type (BuildReport).
    virtual void Rebuild() = 0;
    // Fills the report list again (LoadReportCombo).
    virtual void ReloadReportList() = 0;
    // The coach's checklist shows the session as done.
    virtual void RedrawCoach() = 0;
};

class DRSessionRun {
public:
    // All outlive the run. reportType and lastReportType are the window's
    // pubReportType and pubLastReportType.
    DRSessionRun(cDRManager& session, qint32& reportType, const qint32& lastReportType, DRSessionBar& bar,
                 DRSessionWindow& window);

    // The build of the session report: the manager dialog, then the first
    // step built from inside the current build; cancelled, the report type
    // goes back to the last one the user chose and nothing is rebuilt.
    void Start();
    // The bar in a build: shown with the progress while the run lasts, with
    // Done in place of Cancel on the last step; hidden otherwise.
    void UpdateBar();
    void Next();
    void Back();
    // Cancel and Done end the run alike; Done on the last step records the
    // session first, unless this run has recorded it already.
    void Cancel();
    void Done();

    bool Running() const;

private:
    void Record();
    void End();
    void BuildStep();

    cDRManager& m_session;
    qint32& m_reportType;
    const qint32& m_lastReportType;
    DRSessionBar& m_bar;
    DRSessionWindow& m_window;
};
