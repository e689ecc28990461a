#include "routine/RoutineProperties.h"

#include "routine/PreferencesRow.h"
#include "routine/RoutineStatistics.h"
#include "routine/RoutineUpgrade.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"

// --- Routine database

void RoutineProperties::UpdateDb() { RoutineUpgrade(FileName).Run(); }

// --- Preferences

void RoutineProperties::LoadWithUserInfoAndPassword(const QString& theFirst, const QString& theLast,
                                                    const QString& thePassword)
{
    PreferencesRow(*this, FileName).StoreNew(theFirst, theLast, thePassword);
}

void RoutineProperties::Clear()
{
    FileName.clear();
    m_loadedFile.clear();
    PreferencesRow::Reset(*this);
}

void RoutineProperties::Load()
{
    PreferencesRow(*this, FileName).Load();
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
    Trap("cRoutine - CalcLoginStatistics", [&] {
        const auto c = RoutineStatistics::CountLogins(FileName, ProgramState::current().TodayDate);
        StatPotentialLoginDays = c.PotentialLoginDays;
        StatActualLoginDays = c.ActualLoginDays;
        StatPotentialAMPMSessionDays = c.PotentialAMPMSessionDays;
        StatActualAMSessionDays = c.ActualAMSessionDays;
        StatActualPMSessionDays = c.ActualPMSessionDays;
        StatPotentialWeekendSessionDays = c.PotentialWeekendSessionDays;
        StatActualWeekendSessionDays = c.ActualWeekendSessionDays;
    });
}

void RoutineProperties::CalcPerformanceStatistics(qint32 theObjectiveId)
{
    // A first failure is tried once more; a second goes to the caller.
    const RoutineStatistics::PerformanceCounts c =
        RetryOnce()([&] { return RoutineStatistics::CountPerformance(FileName, ProgramState::current().TodayDate, theObjectiveId); });
    StatNumActiveGoals = c.NumActiveGoals;
    StatNumActiveGoalsSufficientlySupported = c.NumActiveGoalsSufficientlySupported;
    StatPastNumEventsOccsActive = c.PastNumEventsOccsActive;
    StatPastNumEventsOccsCompleted = c.PastNumEventsOccsCompleted;
    StatPastNumEventsOccsNotCompleted = c.PastNumEventsOccsNotCompleted;
    StatPastNumGoalsActive = c.PastNumGoalsActive;
    StatPastNumGoalsCompleted = c.PastNumGoalsCompleted;
    StatPastNumGoalsNotCompleted = c.PastNumGoalsNotCompleted;
}

void RoutineProperties::CalcSIStats()
{
    RoutineStatistics::LoginCounts l;
    l.PotentialLoginDays = StatPotentialLoginDays;
    l.ActualLoginDays = StatActualLoginDays;
    l.PotentialAMPMSessionDays = StatPotentialAMPMSessionDays;
    l.ActualAMSessionDays = StatActualAMSessionDays;
    l.ActualPMSessionDays = StatActualPMSessionDays;
    l.PotentialWeekendSessionDays = StatPotentialWeekendSessionDays;
    l.ActualWeekendSessionDays = StatActualWeekendSessionDays;
    RoutineStatistics::PerformanceCounts c;
    c.NumActiveGoals = StatNumActiveGoals;
    c.NumActiveGoalsSufficientlySupported = StatNumActiveGoalsSufficientlySupported;
    c.PastNumGoalsActive = StatPastNumGoalsActive;
    c.PastNumGoalsCompleted = StatPastNumGoalsCompleted;
    c.PastNumGoalsNotCompleted = StatPastNumGoalsNotCompleted;
    c.PastNumEventsOccsActive = StatPastNumEventsOccsActive;
    c.PastNumEventsOccsCompleted = StatPastNumEventsOccsCompleted;
    c.PastNumEventsOccsNotCompleted = StatPastNumEventsOccsNotCompleted;
    const RoutineStatistics::Indicators i = RoutineStatistics::AllIndicators(l, c);
    StatSIMotivation = i.Motivation;
    StatSIFocus = i.Focus;
    StatSISupport = i.Support;
    StatSISuccess = i.Success;
    StatSIEfficiency = i.Efficiency;
}
