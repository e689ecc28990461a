#include "engine/PredictionPatternKeep.h"

#include "schema/ItemTypes.h"

#include <algorithm>
#include <iterator>

namespace {

// The patterns come from these two tables, and from no other: an event's
// row is logged by its Id, a recurrence's by the event it belongs to,
// before and after a change.
void watchPatternRows(db::Database& routine)
{
    db::RowChanges::Watch(routine, QStringLiteral("Events"));
    db::RowChanges::Watch(routine, QStringLiteral("Recurrences"), QStringLiteral("EventId"));
}

// The events whose patterns may have changed since the mark; none when
// that cannot be told.
std::optional<std::vector<qint64>> changedEvents(db::Database& routine, const db::RowChangeMark& mark)
{
    const auto events = db::RowChanges::Since(routine, mark, QStringLiteral("Events"));
    const auto recurrences = db::RowChanges::Since(routine, mark, QStringLiteral("Recurrences"));
    if (!events || !recurrences)
        return std::nullopt;
    std::vector<qint64> ids;
    std::set_union(events->begin(), events->end(), recurrences->begin(), recurrences->end(), std::back_inserter(ids));
    return ids;
}

} // namespace

PredictionPatterns& PredictionPatternKeep::Patterns(db::Database& routine, const QString& file)
{
    // Taken before the read: a change made while it runs moves the stamp
    // past the one kept.
    const db::ChangeStamp stamp = db::ChangeStampOf(routine);
    const db::RowChangeMark mark = db::RowChanges::MarkOf(routine);
    const bool kept = m_patterns && m_patterns->FileName() == file;
    if (kept && stamp == m_stamp && mark == m_mark)
        return *m_patterns;
    // The same file with the same tables, written by this process alone:
    // only the events whose rows changed are read again, when the log can
    // name them.
    if (kept && db::WrittenOnlyHere(m_stamp, stamp) && stamp.Schema == m_stamp.Schema && !m_patterns->Failed()) {
        if (const std::optional<std::vector<qint64>> changed = changedEvents(routine, m_mark)) {
            bool read = true;
            try {
                if (!changed->empty())
                    m_patterns->ReadAgain(routine, *changed);
            } catch (...) {
                // Read whole below, which keeps the rows before the failing one.
                read = false;
            }
            if (read) {
                m_stamp = stamp;
                m_mark = mark;
                return *m_patterns;
            }
        }
    }
    static const std::vector<short> both{ItemTypeCode::Task, ItemTypeCode::Appointment};
    const size_t expected = m_patterns ? m_patterns->Events().size() : 0;
    m_patterns.reset();
    watchPatternRows(routine);
    m_mark = db::RowChanges::MarkOf(routine);
    m_patterns = PredictionPatterns::Read(routine, file, both, expected);
    m_stamp = stamp;
    return *m_patterns;
}
