/*
 * Supplies the report choices and names for the daily-review manager, and stores the step list
 * that the user confirms. The fixed table gives the offered types, ReportName searches it before
 * turning to its extra cases, and ConfirmSteps passes the chosen types to the session inside a
 * UserAction. The outcome it returns separates a refused request from a failed write.
 */
#include "review/DRManagerLists.h"

#include "platform/FeedbackPort.h"
#include "review/cDRManager.h"
#include "services/OpenRoutinePort.h"
#include "services/UserAction.h"
#include "services/cTranslator.h"

namespace DRManagerLists {

// Built on the first call and kept for the program's life, so the returned reference stays valid.
// The type numbers have gaps, so a position in the array is not a report type: index 5 holds type
// 7.
const std::array<AvailableReport, 14>& AvailableReports()
{
    static const std::array<AvailableReport, 14> reports{{
        {1, TranslationKey("ObjectiveReport")},
        {2, TranslationKey("ObjectiveSupportReport")},
        {3, TranslationKey("RoutineOutlineReport")},
        {4, TranslationKey("GoalTimeLineReport")},
        {5, TranslationKey("GoalNoticesReport")},
        {7, TranslationKey("AchievementReport")},
        {8, TranslationKey("SuccessCreedReport")},
        {9, TranslationKey("SuccessQuestionReport")},
        {10, TranslationKey("SuccessStimulantReport")},
        {11, TranslationKey("PerformanceReport")},
        {12, TranslationKey("LoginHistoryReport")},
        {13, TranslationKey("SuccessIndicatorsGraph")},
        {14, TranslationKey("SuccessIndicatorsHistoryGraph")},
        {16, TranslationKey("MotivatingImageReport")},
    }};
    return reports;
}

QString ReportName(qint32 type, cTranslator& words)
{
    for (const AvailableReport& report : AvailableReports()) {
        if (report.type == type)
            return words.GetTranslatedContents(report.key);
    }
    // Reports no session offers; a step can hold them only when the file
    // was written by other means.
    switch (type) {
    case 6: return words.GetTranslatedContents(TranslationKey("InsufficientSupportReport"));
    case 15: return words.GetTranslatedContents(TranslationKey("DRSessionReport"));
    case 17: return words.GetTranslatedContents(TranslationKey("IndividualItemReport"));
    default: return QString::number(type);
    }
}

Confirmation ConfirmSteps(cDRManager& session, const std::vector<qint32>& steps)
{
    if (steps.empty() || !cDRManager::IsSessionId(session.Id)) {
        FeedbackPort::current().beep();
        return Confirmation::Refused;
    }
    // Kept because ReplaceSteps sets NumSteps as soon as it succeeds, while Finish can still
    // report failure. If 3 steps were to become 5 and Finish fails, the object goes back to 3.
    const short numSteps = session.NumSteps;
    // The steps are written over the session's: again, the same steps.
    UserAction action(UserAction::Repeat::WritesTheSame, OpenRoutinePort::current().FileName(),
                      cTranslator().GetContents(QStringLiteral("UserAction.DRSteps")).arg(session.Title));
    action.Run([&] {
        // ReplaceSteps answers false when a step could not be added; Fail turns that into a
        // failure of the whole action.
        if (!session.ReplaceSteps(steps))
            action.Fail(QStringLiteral("The session's steps were not written."));
    });
    if (!action.Finish()) {
        session.NumSteps = numSteps;
        return Confirmation::NotStored;
    }
    return Confirmation::Stored;
}

} // namespace DRManagerLists
