#pragma once
// The drivers of the twelve grid reports of the reports window, one for
// each ReportType from 1 to 12. Each empties the window's report document,
// writes the report's title block and then its body (ReportBodies):
//
//   the title (by its key, with the routine's terms put in), a spacer of 10, "Name:" with the user's first
//   name, a blank and the last name, a spacer of 2, "Report Date:" with
//   TodayDate as "mmm. dd, yyyy", a spacer of 10.
//
// The title row is untagged, every other row of the block is tagged 0 and
// 0. The title text is also the window's caption (Caption()), set before
// anything is written, so the caption is right even when the body fails.
// Failures of a body that does not report them itself pass to the caller,
// the window's build; the rows written so far stay on the document.
//
// The creed, question and stimulant reports list only today's items while
// the window's daily-review session runs (its cDRManager is active).

#include "reports/ReportBodies.h"
#include "reports/ReportComposer.h"
#include "reports/ReportSections.h"

#include <QString>

class cDRManager;

class ReportDrivers {
public:
    // All three outlive the drivers.
    ReportDrivers(ReportComposer& composer, ReportBodies& bodies, const SectionPolicy& policy);

    // The window's daily-review session object, read by the creed,
    // question and stimulant reports; none counts as not active.
    void SetSession(const cDRManager* session)
    {
        m_session = session;
        m_bodies.SetSession(session);
    }

    // The caption of the last report driven: its title text.
    const QString& Caption() const { return m_caption; }

    void BuildObjectiveReport();             // 1
    void BuildObjectiveSupportReport();      // 2
    void BuildRoutineOutlineReport();        // 3
    void BuildGoalTimeLineReport();          // 4
    void BuildGoalNoticesReport();           // 5
    void BuildInsufficientSupportReport();   // 6
    void BuildAchievementReport();           // 7
    void BuildSuccessCreedReport();          // 8
    void BuildSuccessQuestionReport();       // 9
    void BuildSuccessStimulantReport();      // 10
    void BuildPerformanceReport();           // 11
    void BuildLoginHistoryReport();          // 12

    // Runs the driver of a ReportType from 1 to 12 and answers true; any
    // other type has no driver here and nothing is done. With steps, the
    // title block is written at once and the body only adds its steps to
    // them (ReportBodies::WriteThrough), for the caller to run.
    bool Build(int reportType, ReportSteps* steps = nullptr);

private:
    // The caption, the reset and the title block.
    void Begin(const char* titleKey);
    bool SessionActive() const;

    ReportComposer& m_composer;
    ReportBodies& m_bodies;
    const SectionPolicy& m_policy;
    const cDRManager* m_session = nullptr;
    QString m_caption;
};
