/*
 * Carries out the open routine's operations by handing each to a worker made for FileName, which
 * must therefore be set first. The Stat members are what the statistics share: two tables of
 * member pairs copy the login and performance counts into them, and the indicators are later
 * worked out from what those members hold. Indicators asked for before the counts are taken would
 * rest on older values.
 */
#include "routine/RoutineProperties.h"

#include "routine/PreferencesRow.h"
#include "routine/RoutineStatistics.h"
#include "routine/RoutineUpgrade.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"

#include <utility>

namespace {

using RoutineStatistics::LoginCounts;
using RoutineStatistics::PerformanceCounts;

// Which Stat member keeps which count: read when the counts are taken,
// written back when the indicators are worked out from the kept ones.
constexpr std::pair<qint32 RoutineProperties::*, qint32 LoginCounts::*> kLoginFields[] = {
    {&RoutineProperties::StatPotentialLoginDays, &LoginCounts::PotentialLoginDays},
    {&RoutineProperties::StatActualLoginDays, &LoginCounts::ActualLoginDays},
    {&RoutineProperties::StatPotentialAMPMSessionDays, &LoginCounts::PotentialAMPMSessionDays},
    {&RoutineProperties::StatActualAMSessionDays, &LoginCounts::ActualAMSessionDays},
    {&RoutineProperties::StatActualPMSessionDays, &LoginCounts::ActualPMSessionDays},
    {&RoutineProperties::StatPotentialWeekendSessionDays, &LoginCounts::PotentialWeekendSessionDays},
    {&RoutineProperties::StatActualWeekendSessionDays, &LoginCounts::ActualWeekendSessionDays},
};

// Used in both directions, like the login pairs: a count missing here would reach neither its Stat
// member nor the indicators. Each pair is copied by itself, so the order of the rows is free.
constexpr std::pair<qint32 RoutineProperties::*, qint32 PerformanceCounts::*> kPerformanceFields[] = {
    {&RoutineProperties::StatNumActiveGoals, &PerformanceCounts::NumActiveGoals},
    {&RoutineProperties::StatNumActiveGoalsSufficientlySupported,
     &PerformanceCounts::NumActiveGoalsSufficientlySupported},
    {&RoutineProperties::StatPastNumEventsOccsActive, &PerformanceCounts::PastNumEventsOccsActive},
    {&RoutineProperties::StatPastNumEventsOccsCompleted, &PerformanceCounts::PastNumEventsOccsCompleted},
    {&RoutineProperties::StatPastNumEventsOccsNotCompleted, &PerformanceCounts::PastNumEventsOccsNotCompleted},
    {&RoutineProperties::StatPastNumGoalsActive, &PerformanceCounts::PastNumGoalsActive},
    {&RoutineProperties::StatPastNumGoalsCompleted, &PerformanceCounts::PastNumGoalsCompleted},
    {&RoutineProperties::StatPastNumGoalsNotCompleted, &PerformanceCounts::PastNumGoalsNotCompleted},
};

} // namespace

// --- Routine database

bool RoutineProperties::UpdateDb(std::exception_ptr* failure)
{
    RoutineUpgrade upgrade(FileName);
    const bool upToDate = upgrade.Run();
    // Assigned after either outcome, so an earlier failure in the caller's variable does not
    // survive a successful run.
    if (failure)
        *failure = upgrade.Failure();
    return upToDate;
}

// --- Preferences

void RoutineProperties::LoadWithUserInfoAndPassword(const QString& theFirst, const QString& theLast,
                                                    const QString& thePassword)
{
    // Unlike Load, this leaves m_loadedFile alone; the session sets it once the creation is
    // complete.
    PreferencesRow(*this, FileName).StoreNew(theFirst, theLast, thePassword);
}

void RoutineProperties::Clear()
{
    FileName.clear();
    // Both names are now empty and so equal, yet IsLoaded answers false because it asks IsOpen
    // first.
    m_loadedFile.clear();
    PreferencesRow::Reset(*this);
}

void RoutineProperties::Load()
{
    PreferencesRow(*this, FileName).Load();
    // Set only after the load has returned: until then IsLoaded keeps reset layout values from
    // being written over the stored row.
    m_loadedFile = FileName;
}
bool RoutineProperties::Save() { return PreferencesRow(*this, FileName).Save(); }
bool RoutineProperties::SavePreferredSizes() { return PreferencesRow(*this, FileName).SavePreferredSizes(); }
bool RoutineProperties::SaveColorSettings() { return PreferencesRow(*this, FileName).SaveColorSettings(); }
bool RoutineProperties::SaveInterfaceSettings() { return PreferencesRow(*this, FileName).SaveInterfaceSettings(); }

// --- Statistics: the failure rules are the members' own, under cRoutine's
//     labels, which the error box has always shown.

void RoutineProperties::CalcLoginStatistics()
{
    // A failed count is reported here and skips the copying, so the members keep their previous
    // values.
    Trap("cRoutine - CalcLoginStatistics", [&] {
        const LoginCounts c = RoutineStatistics::CountLogins(FileName, ProgramState::current().TodayDate);
        for (const auto& [kept, counted] : kLoginFields)
            this->*kept = c.*counted;
    });
}

void RoutineProperties::CalcPerformanceStatistics(qint32 theObjectiveId)
{
    // A first failure is tried once more; a second goes to the caller.
    const PerformanceCounts c =
        RetryOnce()([&] { return RoutineStatistics::CountPerformance(FileName, ProgramState::current().TodayDate, theObjectiveId); });
    // Not reached when the second try fails: the members stay as they were, and during a closing
    // the exception leaves the routine open.
    for (const auto& [kept, counted] : kPerformanceFields)
        this->*kept = c.*counted;
}

// After CalcPerformanceStatistics(7), the indicators combine the goals and events of objective 7's
// branch with the whole routine's logins.
void RoutineProperties::CalcSIStats()
{
    LoginCounts l;
    for (const auto& [kept, counted] : kLoginFields)
        l.*counted = this->*kept;
    PerformanceCounts c;
    for (const auto& [kept, counted] : kPerformanceFields)
        c.*counted = this->*kept;
    const RoutineStatistics::Indicators i = RoutineStatistics::AllIndicators(l, c);
    StatSIMotivation = i.Motivation;
    StatSIFocus = i.Focus;
    StatSISupport = i.Support;
    StatSISuccess = i.Success;
    StatSIEfficiency = i.Efficiency;
}
