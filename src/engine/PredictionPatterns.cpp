#include "engine/PredictionPatterns.h"

#include "engine/PredictionPatternReader.h"
#include "items/cMonthly.h"

#include <QtGlobal>
#include <algorithm>

PredictionPatterns PredictionPatterns::Read(db::Database& routine, const QString& file,
                                            const std::vector<short>& eventStyles)
{
    PredictionPatterns patterns;
    patterns.m_file = file;
    patterns.m_styles = eventStyles;
    PredictionPatternReader reader(routine, eventStyles);
    bool readsLastDay = false;
    try {
        PredictedEvent e;
        while (reader.Next(e)) {
            reader.ReadTexts(e);
            readsLastDay = readsLastDay || e.Pattern.kind() == RecurrencePattern::Kind::MonthlyOnDays;
            patterns.m_events.push_back(std::move(e));
        }
    } catch (...) {
        // The rows before the failing one are still walked.
        patterns.m_failure = std::current_exception();
    }
    if (readsLastDay)
        patterns.m_lastDayText = cMonthly::LastDayText();
    return patterns;
}

bool PredictionPatterns::StylesCover(const std::vector<short>& read, const std::vector<short>& asked)
{
    return std::all_of(asked.begin(), asked.end(),
                       [&](short style) { return std::find(read.begin(), read.end(), style) != read.end(); });
}

void PredictionPatterns::ThrowFailure() const
{
    if (m_failure)
        std::rethrow_exception(m_failure);
}
