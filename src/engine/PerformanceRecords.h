#pragma once
// The performance record of a tracked recurrence, as its event's stored
// occurrences hold it: the dated contributions the performance graph plots,
// and the rows the event's report lists. Deleted occurrences are never part
// of it. Both reads find the event's rows through the index on (EventId,
// ADate): they cost in proportion to the event's own history.

#include "items/cOccurrence.h"
#include "services/DayNumber.h"

#include <functional>
#include <vector>

namespace db {
class Database;
}

namespace Occurrences {

// One contribution made, as stored (single precision).
struct ContributionMade {
    DayNumber Date = 0;  // ADate
    float Goal = 0;      // ContributionGoal; Null reads 0
    float Actual = 0;    // ActualContribution; Null reads 0
};

// The contributions made to the event's occurrences, by date, two on one
// date in the order they were stored (Id). Throws when the read fails.
std::vector<ContributionMade> ContributionsMade(db::Database& routine, int eventId);

// Hands `each` the event's rows dated up to today, and those ahead whose
// contribution is already made, by date and Id, one at a time as they are
// read; each with its Id and every column, a Null keeping the member's value
// of a new object (not its defaults). A file without occurrences (an import
// file) has none. Throws when the read fails, after the rows handed out.
void ForEachPerformanceRecord(db::Database& routine, int eventId, DayNumber today,
                              const std::function<void(const cOccurrence&)>& each);

} // namespace Occurrences
