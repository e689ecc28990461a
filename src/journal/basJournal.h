#pragma once
// The journal's query builder: the SELECT over table Journal that journal
// printing reads entries by, with the date and topic conditions as bound
// values. The table and its columns are fixed; only values vary.

#include "services/DayNumber.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace basJournal {

// Before, after, between (both ends included), all, on.
enum JournalQueryOperator : int { Before = 0, After = 1, Between = 2, All = 3, On = 4 };

struct JournalQuery {
    QString Sql;
    QVariantList Params;
};

// The entries by operator, in date order (Id order within a date), with
// the columns Id, EntryDate, JournalTopicId and FContents. A topic of 0 or
// more restricts the rows to that topic (0: the user's own journal); below
// 0 means every topic. Operator All takes no condition at all. Any other
// operator gives no query.
std::optional<JournalQuery> BuildJournalQuery(int theOperator, DayNumber firstDate, DayNumber secondDate,
                                              qint32 topicId);

} // namespace basJournal
