#include "journal/basJournal.h"

namespace basJournal {

std::optional<JournalQuery> BuildJournalQuery(int theOperator, DayNumber firstDate, DayNumber secondDate,
                                              qint32 topicId)
{
    const QString select = QStringLiteral("SELECT Id, EntryDate, JournalTopicId, FContents FROM Journal");
    // Entries of one date come in the order they were written.
    const QString order = QStringLiteral(" ORDER BY EntryDate ASC, Id ASC");
    if (theOperator == All)
        return JournalQuery{select + order, {}};

    QString condition;
    QVariantList params;
    switch (theOperator) {
    case Before: condition = QStringLiteral("EntryDate < ?"); params << firstDate; break;
    case After: condition = QStringLiteral("EntryDate > ?"); params << firstDate; break;
    case Between:
        condition = QStringLiteral("EntryDate BETWEEN ? AND ?");
        params << firstDate << secondDate;
        break;
    case On: condition = QStringLiteral("EntryDate = ?"); params << firstDate; break;
    default: return std::nullopt;
    }
    if (topicId >= 0) {
        condition.prepend(QStringLiteral("JournalTopicId = ? AND "));
        params.prepend(topicId);
    }
    return JournalQuery{select + QStringLiteral(" WHERE ") + condition + order, params};
}

} // namespace basJournal
