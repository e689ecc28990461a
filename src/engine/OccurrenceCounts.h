#pragma once
// What the stored occurrences say about a routine's past and its day: how
// many fell before a day, by status, for the success statistics, and
// whether one is still active before a day or on it, for the daily
// checklist. Each reads the Occurrences table through its indexes and
// throws when the read fails.

#include "services/DayNumber.h"

#include <functional>

namespace db {
class Database;
}

namespace OccurrenceCounts {

// Occurrences of the three statuses the statistics count; a row of any
// other status (none, a fraction, a text) is in none of them.
struct ByStatus {
    qint64 Active = 0;
    qint64 Completed = 0;
    qint64 NotCompleted = 0;
};

// The routine's occurrences dated before theDay, tombstones included, by
// status. Costs a count of the whole table from the pages of an index and a
// few short ranges of the indexes on the status and the date: the active
// ones, the bulk of a long history, are never stepped through. The pages go
// through a few pages of the cache (db::PassingRead).
ByStatus Before(db::Database& routine, DayNumber theDay);

// The same for the occurrences whose event the filter keeps, a status read
// as a whole number. Costs a read of every occurrence before theDay, row by
// row in the order of their Ids, through a few pages of the cache.
ByStatus Before(db::Database& routine, DayNumber theDay, const std::function<bool(int eventId)>& counted);

// Whether an active occurrence that is not deleted is dated before theDay,
// or on it. One lookup of the date index each.
bool AnyActiveBefore(db::Database& routine, DayNumber theDay);
bool AnyActiveOn(db::Database& routine, DayNumber theDay);

} // namespace OccurrenceCounts
