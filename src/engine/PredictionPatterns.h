#pragma once
// The patterns of a refresh, held for all its runs of the prediction frame:
// every event PredictionPatternReader reads, texts included, in the order
// of the events' Ids. A row that fails ends the read, and the rows before it
// are kept with the failure, so that each run still walks them before it
// reports it, as a run reading for itself would.

#include "engine/PredictedEvent.h"

#include <QString>
#include <exception>
#include <vector>

namespace db {
class Database;
}

class PredictionPatterns {
public:
    // Reads the patterns of the styles (EventStyle codes) from the routine,
    // file being its path. Throws only when the statement itself cannot run.
    static PredictionPatterns Read(db::Database& routine, const QString& file, const std::vector<short>& eventStyles);

    const QString& FileName() const { return m_file; }
    const std::vector<short>& EventStyles() const { return m_styles; }
    // Whether patterns read for the styles `read` hold every event of `asked`.
    static bool StylesCover(const std::vector<short>& read, const std::vector<short>& asked);
    const std::vector<PredictedEvent>& Events() const { return m_events; }
    // The text the monthly schedules hold for their last day, looked up once
    // when a pattern reads it; empty otherwise.
    const QString& LastDayText() const { return m_lastDayText; }
    // Rethrows the failure the read ended on, if any.
    void ThrowFailure() const;

private:
    QString m_file;
    std::vector<short> m_styles;
    std::vector<PredictedEvent> m_events;
    QString m_lastDayText;
    std::exception_ptr m_failure;
};
