#pragma once
// One row of ExportLinks: the record that a predicted occurrence of a
// recurring task or appointment ("R" and the event's id, on a date) was
// exported to one target. When the occurrence engine stores that occurrence
// as a row, the row takes the link's mark and the link goes.

#include "services/DayNumber.h"

#include <QString>

namespace db {
template <class Row>
class RowMap;
}

class cExportLink {
public:
    qint32 Id = 0;
    short ExportType = 0;   // 1 handheld, 2 Outlook, 3 ACT!
    QString ExportKey;      // the target's own key of the exported entry
    QString VantrelId;      // "R" followed by the event's id
    DayNumber ADate = 0;    // the date of the exported predicted occurrence

    // The routine that holds the link.
    QString FileName;

    // Id 0, empty key and VantrelId, type 0, date 0; FileName stays.
    void Clear();

    // Finds the link of VantrelId (trimmed) on ADate for ExportType and takes
    // its ExportType, ExportKey and Id; Id -1 when there is none (no beep).
    // A failing step is tried once more; a second failure goes to the caller.
    // Costs one opening of the file.
    void LoadFromVantrelIdAdate();

    // Removes the row of Id; Id -1 removes nothing. Failures are reported.
    // Costs one opening of the file.
    void Delete();

    // The columns of ExportLinks. The lookup above selects by three of them
    // at once, which a row map does not express, so it names them itself.
    static const db::RowMap<cExportLink>& Columns();

    // The VantrelId of the predicted occurrences of an event.
    static QString PredictedOccurrenceKey(qint32 eventId);
};
