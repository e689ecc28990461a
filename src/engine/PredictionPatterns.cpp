#include "engine/PredictionPatterns.h"

#include "engine/PredictionPatternReader.h"
#include "items/cMonthly.h"

#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <optional>

namespace {

std::atomic<int> s_reads{0};

} // namespace

PredictionPatterns PredictionPatterns::Read(db::Database& routine, const QString& file,
                                            const std::vector<short>& eventStyles, size_t expected)
{
    ++s_reads;
    PredictionPatterns patterns;
    patterns.m_file = file;
    patterns.m_styles = eventStyles;
    patterns.m_events.reserve(expected);
    PredictionPatternReader reader(routine, eventStyles);
    try {
        PredictedEvent e;
        while (reader.Next(e)) {
            patterns.m_events.push_back(std::move(e));
        }
    } catch (...) {
        // The rows before the failing one are still walked.
        patterns.m_failure = std::current_exception();
    }
    patterns.m_textsRead.assign(patterns.m_events.size(), false);
    return patterns;
}

const QString& PredictionPatterns::LastDayText() const
{
    // Looked up at the first walk that needs it: a strings database that
    // cannot be read ends the run there, after the events walked before.
    if (!m_lastDayText)
        m_lastDayText = cMonthly::LastDayText();
    return *m_lastDayText;
}

int PredictionPatterns::ReadCount()
{
    return s_reads;
}

bool PredictionPatterns::StylesCover(const std::vector<short>& read, const std::vector<short>& asked)
{
    return std::all_of(asked.begin(), asked.end(),
                       [&](short style) { return std::find(read.begin(), read.end(), style) != read.end(); });
}

void PredictionPatterns::WithTexts(db::Database& routine, const std::vector<size_t>& indexes,
                                   const std::function<void(size_t index)>& each)
{
    std::vector<int> ids;
    for (const size_t i : indexes) {
        if (!m_textsRead[i])
            ids.push_back(m_events[i].Id);
    }
    std::optional<PredictionPatternReader::Texts> texts;
    if (!ids.empty())
        texts.emplace(routine, ids);
    for (const size_t i : indexes) {
        if (!m_textsRead[i]) {
            texts->ReadInto(m_events[i]);
            m_textsRead[i] = true;
        }
        each(i);
    }
}

void PredictionPatterns::ThrowFailure() const
{
    if (m_failure)
        std::rethrow_exception(m_failure);
}
