/*
 * Turns a report type into a filled report document. Build picks a driver from a table by number;
 * the driver has Begin reset the composer and write the title block, then calls the shared
 * ReportBodies for the content. The composer, the bodies and the policy are held by reference, and
 * the bodies' step target is switched on only for the length of one Build call.
 */
#include "reports/ReportDrivers.h"

#include "review/cDRManager.h"
#include "schema/RoutinePreferences.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

namespace {

constexpr qint16 BlockSpaceHeight = 10;
constexpr qint16 RowSpaceHeight = 2;

} // namespace

ReportDrivers::ReportDrivers(ReportComposer& composer, ReportBodies& bodies, const SectionPolicy& policy)
    : m_composer(composer)
    , m_bodies(bodies)
    , m_policy(policy)
{
}

// A missing session is ruled out before it is read. The flag is read afresh on each call, so the
// answer can change from one report to the next.
bool ReportDrivers::SessionActive() const { return m_session && m_session->IsActive; }

void ReportDrivers::Begin(const char* titleKey)
{
    m_bodies.BeginReport();
    cTranslator& t = m_bodies.Words();
    // Every title takes the routine's terms: a title without a token stays
    // as it is, and one with a token never shows it raw.
    m_caption = m_policy.Terms().Replace(t.GetContents(TranslationKey(titleKey)));
    m_composer.ClearReport();

    const RoutinePreferences& p = m_policy.Preferences();
    m_composer.AddTitle(m_caption);
    m_composer.AddSpace(ReportRowKind::None, 0, BlockSpaceHeight);
    // The blank goes in whatever the names hold, so an empty last name leaves the first name with
    // a trailing blank.
    m_composer.AddHeader(t.GetContents(QStringLiteral("ReportNameText")), p.First + QLatin1Char(' ') + p.Last,
                         ReportRowKind::None, 0, 0);
    m_composer.AddSpace(ReportRowKind::None, 0, RowSpaceHeight);
    m_composer.AddHeader(t.GetContents(QStringLiteral("ReportDateText")), modFuncs::FormatShortDate(m_policy.Today()),
                         ReportRowKind::None, 0, 0);
    m_composer.AddSpace(ReportRowKind::None, 0, BlockSpaceHeight);
}

void ReportDrivers::BuildObjectiveReport()
{
    Begin("ObjectiveReport");
    m_bodies.AddObjectives();
}

void ReportDrivers::BuildObjectiveSupportReport()
{
    Begin("ObjectiveSupportReport");
    m_bodies.AddObjectiveSupport(true);
}

void ReportDrivers::BuildRoutineOutlineReport()
{
    Begin("RoutineOutlineReport");
    // The calls run in the order the sections are to appear. Unlike reports 8 to 10, this one
    // doesn't ask SessionActive before choosing its lists.
    m_bodies.AddObjectiveSupport(true);
    m_bodies.AddCreeds();
    m_bodies.AddQuestions();
    m_bodies.AddStimulants();
}

void ReportDrivers::BuildGoalTimeLineReport()
{
    Begin("GoalTimeLineReport");
    m_bodies.AddGoalTimeLine();
}

void ReportDrivers::BuildGoalNoticesReport()
{
    Begin("GoalNoticesReport");
    m_bodies.AddGoalNotices();
}

void ReportDrivers::BuildInsufficientSupportReport()
{
    Begin("InsufficientSupportReport");
    m_bodies.AddInsufficientSupport();
}

void ReportDrivers::BuildAchievementReport()
{
    Begin("AchievementReport");
    m_bodies.AddGoalAchievements();
}

void ReportDrivers::BuildSuccessCreedReport()
{
    Begin("CreedReport");
    // Decided while the driver runs: with steps, a session that starts or ends before the caller
    // runs them no longer changes this choice.
    if (SessionActive())
        m_bodies.AddTodaysCreeds();
    else
        m_bodies.AddCreeds();
}

void ReportDrivers::BuildSuccessQuestionReport()
{
    Begin("QuestionReport");
    if (SessionActive())
        m_bodies.AddTodaysQuestions();
    else
        m_bodies.AddQuestions();
}

void ReportDrivers::BuildSuccessStimulantReport()
{
    Begin("StimulantReport");
    if (SessionActive())
        m_bodies.AddTodaysStimulants();
    else
        m_bodies.AddStimulants();
}

void ReportDrivers::BuildPerformanceReport()
{
    Begin("PerformanceReport");
    m_bodies.AddPerformanceReport();
}

void ReportDrivers::BuildLoginHistoryReport()
{
    Begin("LoginHistoryReport");
    m_bodies.AddLoginHistory();
}

bool ReportDrivers::Build(int reportType, ReportSteps* steps)
{
    using Driver = void (ReportDrivers::*)();
    // The order is the numbering: type 8 reads index 7, BuildSuccessCreedReport. A driver inserted
    // in the middle would renumber those after it.
    static constexpr Driver Drivers[] = {
        &ReportDrivers::BuildObjectiveReport,        &ReportDrivers::BuildObjectiveSupportReport,
        &ReportDrivers::BuildRoutineOutlineReport,   &ReportDrivers::BuildGoalTimeLineReport,
        &ReportDrivers::BuildGoalNoticesReport,      &ReportDrivers::BuildInsufficientSupportReport,
        &ReportDrivers::BuildAchievementReport,      &ReportDrivers::BuildSuccessCreedReport,
        &ReportDrivers::BuildSuccessQuestionReport,  &ReportDrivers::BuildSuccessStimulantReport,
        &ReportDrivers::BuildPerformanceReport,      &ReportDrivers::BuildLoginHistoryReport,
    };
    // Checked before anything is touched, so a refused type leaves the caption and the document as
    // they were. Type 0 would otherwise read index -1.
    if (reportType < 1 || reportType > int(std::size(Drivers)))
        return false;
    // The destructor takes the steps back out of the bodies on return and also when a driver
    // throws, so a later direct call of a driver can't reach this caller's list.
    struct Through {
        ReportBodies& bodies;
        ~Through() { bodies.WriteThrough(nullptr); }
    } through{m_bodies};
    // Must come before the driver, whose body calls are what add the steps.
    m_bodies.WriteThrough(steps);
    (this->*Drivers[reportType - 1])();
    return true;
}
