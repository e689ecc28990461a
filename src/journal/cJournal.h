#pragma once
// One entry of the journal: a copy of a row of table Journal and the path
// of the file that holds it. Use: SetDefaults, set FileName and Id, then
// LoadFromId.

#include "services/DayNumber.h"

#include <QString>

namespace db {
template <class Row>
class RowMap;
}

class cJournal {
public:
    // The stored columns other than Id.
    static const db::RowMap<cJournal>& Columns();

    // Every field empty, Id 0; FileName stays.
    void SetDefaults();
    // Reads the row of Id; a missing row beeps and leaves Id -1. Costs one
    // opening of the file and a read of one row.
    void LoadFromId();

    QString FileName;
    qint32 Id = 0;
    DayNumber EntryDate = 0;   // the day the entry belongs to
    QString FContents;         // the entry as formatted text
    QString Contents;          // the entry as plain text
    qint32 JournalTopicId = 0;
};
