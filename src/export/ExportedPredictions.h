#pragma once
// The predicted occurrences of one window that were exported to one target:
// the export links of that type dated in the window, read in one query by
// the indexed type and date at the first question, then asked for each
// predicted row of the window without a further read.

#include "services/DayNumber.h"

#include <QString>
#include <optional>
#include <set>
#include <utility>

class ExportedPredictions {
public:
    // exportType: the link type of the routine's target (1 to 3); 0, which
    // no export stores, finds nothing.
    ExportedPredictions(QString file, short exportType, DayNumber first, DayNumber last);

    // Whether the predicted occurrence of the event on date, a day of the
    // window, has a link of the target. The first question reads the links;
    // a failing read is tried once more, then thrown to the caller.
    bool Contains(qint32 eventId, DayNumber date);

private:
    using Key = std::pair<QString, DayNumber>;
    static QString Folded(const QString& vantrelId);
    void Read();

    QString m_file;
    short m_exportType;
    DayNumber m_first;
    DayNumber m_last;
    std::optional<std::set<Key>> m_links;
};
