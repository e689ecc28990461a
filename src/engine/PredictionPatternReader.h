#pragma once
// The forward-only read behind the prediction frame: the active, unarchived
// recurring events of the asked styles, each with its first Recurrences
// row, in the order of the events' Ids, in one pass of one statement (the
// connection keeps it prepared). Only the columns a prediction walks or
// shows are read, under the row maps' conversion rules (a Null keeps a new
// row's value; 13 for a value that is no number, 6 for one the field cannot
// hold); the texts of an event are read only when asked, for the events
// that have a date to hand out.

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
    ~PredictionPatternReader();
    PredictionPatternReader(const PredictionPatternReader&) = delete;
    PredictionPatternReader& operator=(const PredictionPatternReader&) = delete;

    // The next event without its texts; false at the end. A row that
    // cannot be read throws, and the read ends there.
    bool Next(PredictedEvent& event);
    // The texts (Contents, Notes) of the event Next read last.
    void ReadTexts(PredictedEvent& event);

private:
    struct Row;
    std::unique_ptr<Row> m_row;
    qint64 m_lastEventId = 0;
};
