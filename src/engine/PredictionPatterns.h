#pragma once
// The patterns of the active, unarchived recurring events of some styles,
// as PredictionPatternReader reads them, in the order of the events' Ids,
// held for the runs of the prediction frame that walk them. A row that
// fails ends the read, and the rows before it are kept with the failure,
// so that each run still walks them before it reports it, as a run reading
// for itself would. The texts of an event (Contents, Notes) are read when a
// run first hands it out, and kept with it from then on.

#include "engine/PredictedEvent.h"

#include <QString>
#include <QtGlobal>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Database;
}

class PredictionPatterns {
public:
    // Reads the patterns of the styles (EventStyle codes) from the routine,
    // file being its path, room made for about `expected` events. Throws
    // only when the statement itself cannot run.
    static PredictionPatterns Read(db::Database& routine, const QString& file, const std::vector<short>& eventStyles,
                                   size_t expected = 0);
    // How many times this process has read patterns: shows that a window
    // reads them once for many refreshes.
    static int ReadCount();

    // Reads again the patterns of the events of the Ids (ascending, each
    // once) and puts them in place of those held, in the order of the Ids:
    // an event that has no pattern now goes, one that has one now comes.
    // Their texts are read again when they are next handed out. A row that
    // fails throws, and the patterns held stay as they were.
    void ReadAgain(db::Database& routine, const std::vector<qint64>& ascendingEventIds);
    // Whether the read ended on a row that failed (ThrowFailure rethrows it).
    bool Failed() const { return bool(m_failure); }

    const QString& FileName() const { return m_file; }
    const std::vector<short>& EventStyles() const { return m_styles; }
    // Whether patterns read for the styles `read` hold every event of `asked`.
    static bool StylesCover(const std::vector<short>& read, const std::vector<short>& asked);
    const std::vector<PredictedEvent>& Events() const { return m_events; }
    // Reads the texts of the events at the indexes (ascending) that have
    // none yet, in one statement, each just before `each` is called with
    // its index; an index whose texts are held is handed on at once. A text
    // the row maps refuse throws, the events handed on before it stay so.
    void WithTexts(db::Database& routine, const std::vector<size_t>& indexes,
                   const std::function<void(size_t index)>& each);
    // The text the monthly schedules hold for their last day, looked up once,
    // when the first walk of a monthly schedule asks for it.
    const QString& LastDayText() const;
    // Rethrows the failure the read ended on, if any.
    void ThrowFailure() const;

private:
    QString m_file;
    std::vector<short> m_styles;
    std::vector<PredictedEvent> m_events;
    std::vector<bool> m_textsRead;
    mutable std::optional<QString> m_lastDayText;
    std::exception_ptr m_failure;
};
