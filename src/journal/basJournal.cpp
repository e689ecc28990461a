/*
 * Turns a query operator, its dates and a topic into the range whose set members become the
 * conditions of cJournal::ReadRange.
 */
#include "journal/basJournal.h"

namespace basJournal {

std::optional<JournalRange> BuildJournalQuery(int theOperator, DayNumber firstDate, DayNumber secondDate,
                                              qint32 topicId)
{
    if (theOperator == All)
        return JournalRange::Everything();
    JournalRange range;
    switch (theOperator) {
    // Both ends of a range are inclusive, so stepping one day leaves out the date itself.
    case Before: range.Last = firstDate - 1; break;
    case After: range.First = firstDate + 1; break;
    case Between: range = JournalRange::Between(firstDate, secondDate); break;
    case On: range = JournalRange::On(firstDate); break;
    default: return std::nullopt;
    }
    if (topicId >= 0)
        range.Topic = topicId;
    return range;
}

} // namespace basJournal
