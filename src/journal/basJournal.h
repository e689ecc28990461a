#pragma once
// The journal's query builder: the entries journal printing reads, by an
// operator over dates and a topic, as a range that cJournal::ReadRange
// reads.

#include "journal/cJournal.h"

#include <optional>

namespace basJournal {

// Before, after, between (both ends included), all, on.
enum JournalQueryOperator : int { Before = 0, After = 1, Between = 2, All = 3, On = 4 };

// The entries by operator. A topic of 0 or more restricts them to that
// topic (0: the user's own journal); below 0 means every topic. Operator
// All takes no condition at all, the topic's neither. Any other operator
// gives no range.
std::optional<JournalRange> BuildJournalQuery(int theOperator, DayNumber firstDate, DayNumber secondDate,
                                              qint32 topicId);

} // namespace basJournal
