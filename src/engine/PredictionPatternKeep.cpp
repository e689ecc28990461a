#include "engine/PredictionPatternKeep.h"

#include "schema/ItemTypes.h"

PredictionPatterns& PredictionPatternKeep::Patterns(db::Database& routine, const QString& file)
{
    // Taken before the read: a change made while it runs moves the stamp
    // past the one kept.
    const db::ChangeStamp stamp = db::ChangeStampOf(routine);
    if (!m_patterns || m_patterns->FileName() != file || stamp != m_stamp) {
        static const std::vector<short> both{ItemTypeCode::Task, ItemTypeCode::Appointment};
        const size_t expected = m_patterns ? m_patterns->Events().size() : 0;
        m_patterns.reset();
        m_patterns = PredictionPatterns::Read(routine, file, both, expected);
        m_stamp = stamp;
    }
    return *m_patterns;
}
