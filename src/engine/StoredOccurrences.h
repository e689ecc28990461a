#pragma once
// The stored occurrences of a window of dates, each read with its event's
// row: the one read the calendar's views, its task list and the month's busy
// days take their stored occurrences from, instead of a query of ids and a
// load of each occurrence and each event.
//
// Cost: one query on the routine the caller holds open. The rows are found
// through the index on Occurrences.ADate (RoutineIndexes), so a window costs
// in proportion to the rows dated in it, not to the history before it; each
// row's event is joined by its key. The task list's read also takes every
// task's pending row, which is one row a recurring task.

#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "platform/db/Query.h"
#include "services/DayNumber.h"

#include <unordered_map>
#include <vector>

namespace Occurrences {

// Which events' rows a read of a window takes.
enum class StoredKind { Tasks, Appointments, Both };

// How much of each row a read fills in. Whole reads every column of the
// occurrence and of its event (each event's once a read, however many of its
// rows the window holds). DatesAndLinks fills only what places a row on its
// day and under its objective: the occurrence's Id, EventId, ADate and
// Status, the event's Id, ParentId and ParentType, and FileName; the rest
// holds a new object's values. It costs a few integers a row, for a window
// as long as a month. Listed fills what a list of the rows shows: the
// occurrence's Id, text (Event), ADate and exported marks, the event's Id,
// ParentId and ParentType, each as its load leaves it, and FileName; the
// rest holds the values SetDefaults gives. Shown fills what the calendar's
// views show in the same way: the occurrence's Id, text, ADate, STime,
// Duration, Status, IsException, PerformanceTrack and ItemColor, and the
// event's Id, ParentId and ParentType.
enum class StoredDetail { Whole, DatesAndLinks, Listed, Shown };

// One stored occurrence and its event as the two loads by Id would leave
// them, FileName set (read whole). An occurrence whose event is gone carries
// an event at its defaults with Id -1, as a load that finds no row leaves it.
struct StoredOccurrence {
    cOccurrence Occurrence;
    cEvent Event;
    bool EventFound = false;
};

// Hands out the rows of one read one at a time, each read as it is stepped
// to, so a long window costs one row's memory. The statement is prepared when
// the cursor is made: a routine that cannot answer fails there, before any
// row. Other reads may run on the routine between the steps.
class StoredCursor {
public:
    StoredCursor(db::Database& routine, const QString& where, const QVariantList& params, StoredDetail detail);

    // Steps to the next row; false at the end. Throws when the read fails.
    bool Next();
    // The current row; the next step reads over it.
    StoredOccurrence& Row() { return m_row; }
    // Every row not yet stepped to, in order.
    std::vector<StoredOccurrence> ReadAll();

private:
    // The occurrence's key and the given columns, then its event's links.
    void ReadPart(const std::vector<size_t>& columns);
    // The event's Id, ParentId and ParentType from the row's columns at
    // first, the rest of it at its defaults.
    void ReadEventLinks(int first);

    db::Query m_query;
    StoredDetail m_detail;
    QString m_file;
    // Every row of an event carries the same event: read at its first row.
    std::unordered_map<int, cEvent> m_events;
    StoredOccurrence m_row;
};

// The rows of the kind dated in [first, last] (ADate), deleted ones left
// out, in Id order.
StoredCursor StoredIn(db::Database& routine, DayNumber first, DayNumber last, StoredKind kind,
                      StoredDetail detail = StoredDetail::Whole);

// The tasks' rows that the calendar's task list holds for [first, last],
// today being `today`, deleted ones left out, in the list's order
// (PriorityId, ADate, Id). A task's pending row (IsNextTaskOccurrence) stands
// as a stored task does: while active, when it is due in or after the window
// or overdue while the window holds today; once settled, when it is dated or
// archived in the window. Any other row stands on its date or archive date;
// in a window of one day only after today, since up to today the pending row
// speaks for the task. Rows whose own start date (SDate) lies after the
// window never stand. Read whole.
StoredCursor StoredForTaskList(db::Database& routine, DayNumber first, DayNumber last, DayNumber today);

} // namespace Occurrences
