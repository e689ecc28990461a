/*
 * The outermost living object registers itself in s_current, and the static readers keep and find
 * their counts there; nested objects leave it alone.
 */
#include "routine/SupportCountsOfOpening.h"

#include "platform/db/Database.h"

#include <QtGlobal>

namespace {

SupportCountsOfOpening* s_current = nullptr;

} // namespace

SupportCountsOfOpening::SupportCountsOfOpening()
{
    if (!s_current) {
        s_current = this;
        m_outermost = true;
    }
}

SupportCountsOfOpening::~SupportCountsOfOpening()
{
    if (m_outermost) {
        Q_ASSERT(s_current == this);
        s_current = nullptr;
    }
}

GoalSupportComparison::ActualSupport SupportCountsOfOpening::Of(db::Database& routine)
{
    if (!s_current)
        return GoalSupportComparison::CountActualSupport(routine);
    const QString file = routine.path();
    // Only the last file counted is remembered: asking for A, B, then A counts three times.
    if (!s_current->m_counts || s_current->m_file != file) {
        s_current->m_counts = GoalSupportComparison::CountActualSupport(routine);
        s_current->m_file = file;
    }
    return *s_current->m_counts;
}

const GoalSupportComparison::ActualSupport* SupportCountsOfOpening::Counted(const db::Database& routine)
{
    if (!s_current || !s_current->m_counts || s_current->m_file != routine.path())
        return nullptr;
    // Points into the outermost object: Of overwrites the counts when another file is counted, and
    // the pointer dangles once that object is destroyed.
    return &*s_current->m_counts;
}
