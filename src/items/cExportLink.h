#pragma once
// One row of ExportLinks: the record that a predicted occurrence of a
// recurring task or appointment ("R" and the event's id, on a date) was
// exported to one target. When the occurrence engine stores that occurrence
// as a row, the row takes the link's mark and the link goes.

#include "services/DayNumber.h"

#include <QString>
#include <QVariantList>

namespace db {
template <class Row>
class RowMap;
}

class cExportLink {
public:
    DayNumber ADate = 0;    // the date of the exported predicted occurrence

    // Id 0, empty key and VantrelId, type 0, date 0; FileName stays.
    void Clear();

    // Removes the row of Id; Id -1 removes nothing. Failures are reported.
    // Costs one opening of the file.
    void Delete();

    bool DoesThisAppExistInAct(const QString&) const { return false; }
    // Whether an item of Outlook's contacts folder has the entry id `key`
    // (compared untrimmed). A blank key answers false without starting
    // Outlook; a server that fails beeps, says Outlook is not responding
    // and answers false.
    bool DoesThisAppExistInOutlook(const QString& key) const;
    bool DoesThisTaskExistInAct(const QString&) const { return false; }
    bool DoesThisTaskExistInOutlook(const QString&) const { return false; }

    QString ExportKey;      // the target's own key of the exported entry; nothing sets it

    // Finds the link of VantrelId (trimmed) on ADate for ExportType and takes
    // its ExportType, ExportKey and Id; Id -1 when there is none (no beep).
    // Of several, the oldest. A failing step is tried once more; a second
    // failure goes to the caller. Costs one opening of the file.
    void LoadFromVantrelIdAdate();

    // Writes the object over the row of Id; a missing row beeps and nothing
    // is written. Failures are reported.
    void Update();

    // Stores the object as a new row and takes its Id. Failures are reported.
    void AddToDatabase();

    // Removes every link of VantrelId (trimmed), of every date and target.
    // Failures are reported.
    void DeleteFromVantrelId();

    // As LoadFromVantrelIdAdate without the date, also taking ADate.
    void LoadFromVantrelId();

    // Reads the row of Id; a missing row beeps and gives Id -1. Failures are
    // reported.
    void LoadFromId();

    short ExportType = 0;   // 1 handheld, 2 Outlook, 3 ACT!
    QString VantrelId;      // "R" followed by the event's id
    qint32 Id = 0;

    // The routine that holds the link; the export's callers give the open
    // routine's, the occurrence engine the file it stores into.
    QString FileName;

    // The columns of ExportLinks. The lookups select by several of them at
    // once, which a row map does not express, so they name them themselves.
    static const db::RowMap<cExportLink>& Columns();

    // The VantrelId of the predicted occurrences of an event.
    static QString PredictedOccurrenceKey(qint32 eventId);

private:
    // The lookups' shared steps: the first row (oldest) of the condition,
    // the date taken only when asked for.
    void LoadWhere(const QString& condition, const QVariantList& values, bool takeDate);
};
