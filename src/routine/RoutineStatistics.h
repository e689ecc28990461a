#pragma once
// The login, performance and success-indicator statistics of a routine
// file: how often the user opened it and performed the daily reviews, how
// the items that fell due before today ended, how many active goals have
// their support, and the five indicators in whole per cent. Failures are
// thrown; the members of RoutineProperties apply their own failure rules.

#include "schema/ItemTypes.h"
#include "services/DayNumber.h"

#include <QString>

namespace RoutineStatistics {

struct LoginCounts {
    qint32 PotentialLoginDays = 0;  // first login day to today, both counted
    qint32 ActualLoginDays = 0;     // LogInfo rows
    qint32 PotentialAMPMSessionDays = 0;
    qint32 ActualAMSessionDays = 0;
    qint32 ActualPMSessionDays = 0;
    qint32 PotentialWeekendSessionDays = 0;
    qint32 ActualWeekendSessionDays = 0;
};

struct PerformanceCounts {
    qint32 PastNumGoalsActive = 0;
    qint32 PastNumGoalsCompleted = 0;
    qint32 PastNumGoalsNotCompleted = 0;
    qint32 PastNumEventsOccsActive = 0;
    qint32 PastNumEventsOccsCompleted = 0;
    qint32 PastNumEventsOccsNotCompleted = 0;
    qint32 NumActiveGoals = 0;
    qint32 NumActiveGoalsSufficientlySupported = 0;
};

struct Indicators {
    short Motivation = 0;
    short Focus = 0;
    short Success = 0;
    short Support = 0;
    short Efficiency = 0;
};

// The owner of items that stand under no goal.
using ::RoutineObjId;

// Costs one opening of the file and a read of the whole of LogInfo and of
// DRResults.
LoginCounts CountLogins(const QString& theFile, DayNumber theToday);
// Objective 0 counts the whole routine; an objective's Id only its branch.
// Costs one opening of the file and a read of the active goals and of the
// items due before today; the whole routine's occurrences are counted from
// their indexes (the completed and not completed in their ranges, the
// active as the rest of the table's count), an objective's are read row by
// row with the parent links of every goal, task and appointment. The
// occurrences go through a few pages of the cache (db::PassingRead).
PerformanceCounts CountPerformance(const QString& theFile, DayNumber theToday, qint32 theObjectiveId);

// Whole per cent of part in whole, 0 when whole is 0 or less. Computed in
// whole numbers, so 57 of 100 is 57. Floored for Motivation, to the nearest
// (a half to the even neighbour) for the others. A result outside 16 bits
// throws an overflow.
short FlooredPercent(qint64 part, qint64 whole);
short RoundedPercent(qint64 part, qint64 whole);

// The Support, Success and Efficiency indicators of performance counts
// (Motivation and Focus, which come from the logins, stay 0).
Indicators PerformanceIndicators(const PerformanceCounts& c);
// All five indicators: Motivation and Focus from the logins, the others
// from the performance counts.
Indicators AllIndicators(const LoginCounts& l, const PerformanceCounts& c);

} // namespace RoutineStatistics
