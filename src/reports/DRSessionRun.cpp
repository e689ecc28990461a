/*
 * Moves a review session through its steps, keeping the active flag, the step number and the
 * recorded flag in the manager and writing the window's report type through a reference. Each move
 * sets the bar's buttons first, then the report type, and rebuilds last, because the build reads
 * that type.
 */
#include "reports/DRSessionRun.h"

#include "review/cDRManager.h"

DRSessionRun::DRSessionRun(cDRManager& session, qint32& reportType, const qint32& lastReportType,
                           DRSessionBar& bar, DRSessionWindow& window)
    : m_session(session)
    , m_reportType(reportType)
    , m_lastReportType(lastReportType)
    , m_bar(bar)
    , m_window(window)
{
}

bool DRSessionRun::Running() const { return m_session.IsActive; }

void DRSessionRun::Start()
{
    // Set before the dialog, because the flag is also its answer: still set afterwards means run,
    // cleared means cancelled.
    m_session.IsActive = true;
    m_session.ShowManager();
    if (!m_session.IsActive) {
        m_reportType = m_lastReportType;
        m_window.ReloadReportList();
        return;
    }
    // A new run may be recorded again, whether or not the manager loaded
    // the session afresh.
    m_session.SessionRecorded = false;
    m_reportType = m_session.GetCurReport();
    m_bar.SetSessionName(m_session.Title);
    m_bar.SetBackEnabled(false);
    m_bar.SetNextEnabled(true);
    // Puts Cancel back in case an earlier run ended with Done showing; UpdateBar never does so.
    m_bar.ShowDone(false);
    m_window.Rebuild();
}

void DRSessionRun::UpdateBar()
{
    if (!m_session.IsActive) {
        m_bar.ShowSessionBar(false);
        return;
    }
    m_bar.ShowSessionBar(true);
    m_bar.SetProgress(m_session.NumSteps, m_session.CurStep);
    // Only the end of the run puts Cancel back.
    if (m_session.CurStep == m_session.NumSteps)
        m_bar.ShowDone(true);
}

void DRSessionRun::Next()
{
    // With three steps, Next on step 2 moves to 3, records, disables Next and builds; a further
    // call stays on 3 and records nothing more.
    if (m_session.CurStep < m_session.NumSteps)
        ++m_session.CurStep;
    else
        m_session.CurStep = m_session.NumSteps;
    m_bar.SetBackEnabled(m_session.CurStep > 1);
    if (m_session.CurStep < m_session.NumSteps) {
        m_bar.SetNextEnabled(true);
    } else {
        Record();
        m_bar.SetNextEnabled(false);
    }
    BuildStep();
}

void DRSessionRun::Back()
{
    if (m_session.CurStep > 1)
        --m_session.CurStep;
    else
        m_session.CurStep = 1;
    m_bar.SetBackEnabled(m_session.CurStep > 1);
    m_bar.SetNextEnabled(m_session.CurStep < m_session.NumSteps);
    BuildStep();
}

void DRSessionRun::Cancel() { End(); }

void DRSessionRun::Done()
{
    // Nothing is lost when Done is pressed after going back: Next recorded the run on reaching the
    // last step.
    if (m_session.CurStep >= m_session.NumSteps)
        Record();
    End();
}

void DRSessionRun::Record()
{
    // The manager records at most once a run; the coach is redrawn only
    // when this run writes.
    if (m_session.SessionRecorded)
        return;
    m_session.RecordDRSessionAsPerformed();
    // Read again after the call, so the coach is redrawn only if the manager did mark the session
    // recorded.
    if (m_session.SessionRecorded)
        m_window.RedrawCoach();
}

void DRSessionRun::End()
{
    // Cleared before the rebuild, so that UpdateBar hides the bar in that build. The report type
    // stays on the step last shown.
    m_session.IsActive = false;
    m_bar.ShowDone(false);
    m_bar.SetBackEnabled(true);
    m_bar.SetNextEnabled(true);
    m_window.Rebuild();
}

void DRSessionRun::BuildStep()
{
    m_reportType = m_session.GetCurReport();
    m_window.Rebuild();
}
