#pragma once
// The forward-only read behind the prediction frame: the active, unarchived
// recurring events of the asked styles, each with its first Recurrences
// row, in the order of the events' Ids, in one pass of one statement (the
// connection keeps it prepared). Only the columns a prediction walks or
// shows are read, under the row maps' conversion rules (a Null keeps a new
// row's value; 13 for a value that is no number, 6 for one the field cannot
// hold). The texts of the events (Contents, Notes) are not among them: they
// are read apart, in one statement for the events that have a date to hand
// out.

#include "engine/PredictedEvent.h"

#include <QtGlobal>
#include <memory>
#include <vector>

namespace db {
class Database;
}

class PredictionPatternReader {
public:
    // One or two EventStyle codes.
    PredictionPatternReader(db::Database& routine, const std::vector<short>& eventStyles);
    // The same for the events of some Ids only (ascending, each once).
    PredictionPatternReader(db::Database& routine, const std::vector<short>& eventStyles,
                            const std::vector<qint64>& ascendingEventIds);
    ~PredictionPatternReader();
    PredictionPatternReader(const PredictionPatternReader&) = delete;
    PredictionPatternReader& operator=(const PredictionPatternReader&) = delete;

    // The next event without its texts; false at the end. A row that
    // cannot be read throws, and the read ends there.
    bool Next(PredictedEvent& event);

    // The texts of the events of some Ids, read in one statement and handed
    // out event by event in the order of the Ids.
    class Texts {
    public:
        Texts(db::Database& routine, const std::vector<int>& ascendingIds);
        ~Texts();
        Texts(const Texts&) = delete;
        Texts& operator=(const Texts&) = delete;
        // The texts of the event into it; its Id comes after those asked
        // before. A Null leaves the event's text as it is; a value the row
        // maps refuse throws.
        void ReadInto(PredictedEvent& event);

    private:
        struct Rows;
        std::unique_ptr<Rows> m_rows;
    };

private:
    struct Row;
    std::unique_ptr<Row> m_row;
    qint64 m_lastEventId = 0;
};
