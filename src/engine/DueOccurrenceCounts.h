#pragma once
// How many of an event's stored occurrences have come due by today, in all
// and by outcome: the recurrence statistics of an event's report. Deleted
// occurrences are left out, as the report's performance tracking leaves
// them out, so the two agree.

class cEvent;

namespace Occurrences {

enum class DueOutcome {
    Any,
    Completed,
    NotCompleted,
    PastDue,  // still active; one due today counts too
};

// The event's rows (EventId) dated up to today (TodayDate of the program
// state) with the outcome, from the event's own file. One query through the
// index on (EventId, ADate); an import file, which keeps no occurrences,
// counts 0. Nothing is trapped: a failure passes to the caller.
int CountDue(const cEvent& event, DueOutcome outcome);

} // namespace Occurrences
