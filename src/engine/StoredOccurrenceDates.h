#pragma once
// The pattern dates that stored occurrences hold back from prediction,
// read for a whole window in one query: every Occurrences row whose
// OrigADate lies in the window stands for that date of its event, whatever
// its IsDeleted, IsException, Status or ADate. A tombstone, an exception
// moved away and a pending next task occurrence therefore hold their date;
// an exception moved onto a date holds only its own. This is the question
// cOccurrence::OccAlreadyExists answers one date at a time.

#include "services/DayNumber.h"

#include <unordered_set>
#include <vector>

namespace db {
class Database;
}

class StoredOccurrenceDates {
public:
    // The rows of the active, unarchived recurring events of the styles
    // that have a pattern (a Recurrences row, as every event the frame
    // walks) whose OrigADate lies in [first, last]. Throws when the read
    // fails.
    static StoredOccurrenceDates Read(db::Database& routine, const std::vector<short>& eventStyles,
                                      DayNumber first, DayNumber last);

    bool Holds(int eventId, DayNumber date) const { return m_pairs.count(key(eventId, date)) != 0; }

private:
    static qint64 key(int eventId, DayNumber date) { return (qint64(eventId) << 32) | quint32(date); }

    std::unordered_set<qint64> m_pairs;
};
