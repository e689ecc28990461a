#pragma once
// The coach's daily checklist as tests over a routine file: past-due items
// managed, today's tasks and appointments completed, the journal entry made,
// the support structure maintained and the daily-review sessions performed.
// Each opens the file, reads, and closes it again; failures are thrown (the
// members of cRoutine report them).

#include "items/GoalSupportComparison.h"
#include "services/DayNumber.h"

#include <QSet>
#include <QString>

namespace db {
class Database;
}

namespace DailyChecklist {

// The daily-review sessions every routine receives, by their fixed ids.
enum Session : int { AMSession = 1, PMSession = 2, WeekendSession = 3 };

// No active, unarchived objective, goal, task or appointment has a due date
// before theToday, and no stored occurrence before it is still active.
bool ArePastDueItemsManaged(const QString& theFile, DayNumber theToday);
// No unarchived task or appointment due on theToday, and no occurrence of
// that day, is still active.
bool AreTodaysEventsCompleted(const QString& theFile, DayNumber theToday);
bool WasJournalEntryMade(const QString& theFile, DayNumber theToday);
// Every active goal with a support target has at least that many active
// child goals and active supporting tasks and appointments. Costs one
// opening of the file and, at the most, a read of every active goal, task
// and appointment: the first goal short of its support ends it.
bool IsSupportStructureMaintained(const QString& theFile);
// Whether DRResults records the session on theDay.
bool WasSessionPerformed(const QString& theFile, int theSessionId, DayNumber theDay);
// The days from theFirst to theLast on which DRResults records the session:
// the same answers for a listing of many days, in one indexed read.
QSet<DayNumber> DaysSessionPerformed(db::Database& theRoutine, int theSessionId, DayNumber theFirst,
                                     DayNumber theLast);

// The support comparison, as the checklist and the statistics use it; a
// Null GoalSupport reads as a new goal's 2, a Null EventSupport as 0.
using GoalSupportComparison::ActualSupport;
using GoalSupportComparison::CountActualSupport;
using GoalSupportComparison::IsSupported;

} // namespace DailyChecklist
