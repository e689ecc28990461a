/*
 * Lets the runs made while a refresh lives share one set of patterns. The first object built
 * becomes the current one and chooses the keep, its own or the caller's; those nested inside it
 * change nothing.
 */
#include "engine/PredictionRefresh.h"

#include "schema/ItemTypes.h"

#include <QtGlobal>

namespace {

PredictionRefresh* s_current = nullptr;

} // namespace

PredictionRefresh::PredictionRefresh()
{
    if (!s_current) {
        s_current = this;
        m_outermost = true;
        m_keep = &m_own.emplace();
    }
}

PredictionRefresh::PredictionRefresh(PredictionPatternKeep& keep)
{
    // Within a living refresh the keep passed here goes unused.
    if (!s_current) {
        s_current = this;
        m_outermost = true;
        m_keep = &keep;
    }
}

PredictionRefresh::~PredictionRefresh()
{
    if (m_outermost) {
        Q_ASSERT(s_current == this);
        s_current = nullptr;
    }
}

PredictionPatterns* PredictionRefresh::Patterns(db::Database& routine, const QString& file,
                                                const std::vector<short>& eventStyles)
{
    // Both styles at once, whatever the first run asks: the task list and the
    // busy days follow the appointments.
    static const std::vector<short> both{ItemTypeCode::Task, ItemTypeCode::Appointment};
    if (!s_current || !PredictionPatterns::StylesCover(both, eventStyles))
        return nullptr;
    // A reference, so the answer stays with the current refresh: until another file is asked, the
    // keep is not consulted again and changed rows are not looked for.
    PredictionPatterns*& patterns = s_current->m_patterns;
    if (!patterns || patterns->FileName() != file)
        patterns = &s_current->m_keep->Patterns(routine, file);
    return patterns;
}
