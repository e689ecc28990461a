#pragma once
// The occurrence engine: keeps a recurrence's stored occurrences in step
// with its pattern, one entry point per job. Every job walks the pattern
// from SDate through the one pattern walk; they differ only in the horizon,
// the stop rule and what they do with a date:
//
//   Initialize          horizon today     store every date
//   Update              horizon today     store from the first date to store, if free
//   CatchUp             horizon today     store after the last login, if free
//   NextTaskDate        the end rule      stop at the first date after the given one
//
// Rows go in through OccurrenceStore, which holds the file open for a run.
// Each job reports its own failures under the trace label the error box has
// always shown for it, and a job that stores goes on with the next date
// after a date that fails. The callers that store a recurrence's row run the
// job that follows from it in the same opening of the file (cRecurrence's
// FollowUp); the branch commands (routine/GoalBranch, routine/EventBranch)
// call them directly.

#include "services/DayNumber.h"

class cRecurrence;
struct RecurrencePattern;

namespace db {
class Database;
}

namespace Occurrences {

// After the row was first stored: a task's next task occurrence, or one
// occurrence for each pattern date up to today (also an archived task).
void Initialize(const cRecurrence& rec);
// Stores one occurrence on the date; with checkExistence, nothing when a
// row stands for that pattern date already.
void InitializeOne(const cRecurrence& rec, DayNumber date, bool checkExistence);

// After a change, for an appointment: clears the unsettled rows and stores
// the pattern dates up to today from today (fromToday) or from after the
// last settled occurrence. Deleted and exception occurrences whose date the
// pattern still holds stay, and keep their dates.
void Update(const cRecurrence& rec, bool fromToday);
// The same clearing for a task, then its next task occurrence.
void UpdateTask(const cRecurrence& rec, bool fromToday);
// A stored change of the recurrence's row: Update or UpdateTask by the
// stored event's style, in a file that keeps occurrences.
void RebuildAfterChange(const cRecurrence& rec);

// A removed recurrence's rows, every one of them; nothing in a file without
// occurrences. Throws.
void RemoveAll(const cRecurrence& rec);

// Archiving keeps the finished history only; unarchiving rebuilds the
// pending occurrences from today, by EventStyle.
void Archive(const cRecurrence& rec);
void Unarchive(const cRecurrence& rec);

// The latest ADate among the event's rows; SDate - 1 when none.
DayNumber LastDate(const cRecurrence& rec);

// At the day's first login: for each active, unarchived recurring
// appointment of the routine, the pattern dates after lastLogin up to today
// that have no row yet. The recurrences are read in one query before the
// first row is written; a failing read throws.
void CatchUp(db::Database& routine, DayNumber lastLogin, DayNumber today);
// The same for one appointment (nothing for a task).
void CatchUpOne(const cRecurrence& rec, DayNumber lastLogin, DayNumber today);

// The first pattern date after the date within the end rule (MaxDate for
// one that never ends); -1 when there is none or the search failed.
DayNumber NextTaskDate(const RecurrencePattern& pattern, DayNumber after);
// Stores the task's next task occurrence on the first pattern date after
// the date that holds no deleted or settled row; an active row there
// becomes the next one. Nothing while an active one is pending.
void CreateNextTask(const cRecurrence& rec, DayNumber after);

} // namespace Occurrences
