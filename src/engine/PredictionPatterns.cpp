/*
 * Holds predicted events in a list sorted by Id, next to a list of flags telling whose texts have
 * been read. One index serves both lists, so they must keep the same length and order. Read fills
 * them and stores a row's failure, so that a caller can walk the rows held before ThrowFailure
 * raises it. ReadAgain replaces some events and clears their flags; WithTexts fetches the texts
 * still unread just before it hands each index on.
 */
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
    // Built outside the try, so a failure here goes to the caller, while one in Next is stored.
    PredictionPatternReader reader(routine, eventStyles);
    try {
        PredictedEvent e;
        while (reader.Next(e)) {
            // Next assigns the whole event from its defaults, so the moved-from one can be used
            // again.
            patterns.m_events.push_back(std::move(e));
        }
    } catch (...) {
        // The rows before the failing one are still walked.
        patterns.m_failure = std::current_exception();
    }
    patterns.m_textsRead.assign(patterns.m_events.size(), false);
    return patterns;
}

void PredictionPatterns::ReadAgain(db::Database& routine, const std::vector<qint64>& ascendingEventIds)
{
    Q_ASSERT(!m_failure);
    // Filled completely before m_events is touched, so a throw from the reader changes nothing
    // held.
    std::vector<PredictedEvent> fresh;
    {
        PredictionPatternReader reader(routine, m_styles, ascendingEventIds);
        PredictedEvent e;
        while (reader.Next(e))
            fresh.push_back(std::move(e));
    }
    const auto byId = [](const PredictedEvent& e, qint64 id) { return e.Id < id; };
    const auto find = [&](const std::vector<PredictedEvent>& events, qint64 id) {
        const auto it = std::lower_bound(events.begin(), events.end(), id, byId);
        return it != events.end() && it->Id == id ? it - events.begin() : -1;
    };
    // Each event changed in place, the usual case, costs a look-up apiece.
    const bool inPlace = std::all_of(ascendingEventIds.begin(), ascendingEventIds.end(),
                                     [&](qint64 id) { return (find(m_events, id) < 0) == (find(fresh, id) < 0); });
    if (inPlace) {
        for (PredictedEvent& e : fresh) {
            const auto i = size_t(find(m_events, e.Id));
            m_events[i] = std::move(e);
            m_textsRead[i] = false;
        }
        return;
    }
    // Otherwise one pass: the events held that were not read again, and
    // those read, in the order of their Ids.
    std::vector<PredictedEvent> events;
    std::vector<bool> textsRead;
    events.reserve(m_events.size() + fresh.size());
    textsRead.reserve(m_events.size() + fresh.size());
    auto next = fresh.begin();
    auto asked = ascendingEventIds.begin();
    for (size_t i = 0; i < m_events.size(); ++i) {
        const int id = m_events[i].Id;
        for (; next != fresh.end() && next->Id < id; ++next) {
            events.push_back(std::move(*next));
            textsRead.push_back(false);
        }
        while (asked != ascendingEventIds.end() && *asked < id)
            ++asked;
        // The held copy of an Id asked is dropped, read back or not. With 3, 5, 9 held, 5, 7 asked
        // and only 7 read back, the result is 3, 7, 9.
        if (asked != ascendingEventIds.end() && *asked == id)
            continue;
        events.push_back(std::move(m_events[i]));
        textsRead.push_back(m_textsRead[i]);
    }
    for (; next != fresh.end(); ++next) {
        events.push_back(std::move(*next));
        textsRead.push_back(false);
    }
    m_events = std::move(events);
    m_textsRead = std::move(textsRead);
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
    // An empty list of asked styles counts as covered.
    return std::all_of(asked.begin(), asked.end(),
                       [&](short style) { return std::find(read.begin(), read.end(), style) != read.end(); });
}

void PredictionPatterns::WithTexts(db::Database& routine, const std::vector<size_t>& indexes,
                                   const std::function<void(size_t index)>& each)
{
    // Ascending because the indexes and m_events are, which the forward-only ReadInto needs.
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
            // Set only after ReadInto returns, so texts that threw are asked for again next time.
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
