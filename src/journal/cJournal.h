#pragma once
// One entry of the journal: the text the user wrote under one topic on one
// date, a copy of a row of table Journal and the path of the file that
// holds it. Each operation opens FileName for itself and closes it again.
//
// Use: SetDefaults, set FileName, then EntryDate and LoadFromDate or Id and
// LoadFromId; AddToDatabase while Id is -1, Update afterwards, Delete to
// remove the entry.

#include "services/DayNumber.h"

#include <QString>

namespace db {
template <class Row>
class RowMap;
}

class cJournal {
public:
    // The stored columns other than Id, in the order a load reads them.
    static const db::RowMap<cJournal>& Columns();

    // 0 for the user's own journal, which has no row in JournalTopics;
    // else the Id of a JournalTopics row.
    qint32 JournalTopicId = 0;

    // Loads the oldest entry of EntryDate, whatever its topic; a date
    // without an entry gives Id -1 without a beep. A Null column keeps its
    // member. Costs one opening and one indexed read.
    void LoadFromDate();
    // Loads the row of Id; a missing row beeps and gives Id -1, EntryDate
    // and the texts as they were.
    void LoadFromId();
    // Empty texts, the journal's current date, the default topic, no file
    // and Id -1.
    void SetDefaults();
    // Writes the entry over its row; a row that has gone beeps and nothing
    // is written. Answers whether the row was written.
    bool Update();
    // Stores the entry as a new row and takes its Id. Answers whether it
    // was stored.
    bool AddToDatabase();
    // Deletes the row of Id, then empties both texts and gives Id -1;
    // EntryDate and JournalTopicId stay, so the object can be added again.
    void Delete();

    QString FileName;
    qint32 Id = 0;
    // The entry as Qt rich text (HTML) and as plain text. Both are stored
    // as the editor gives them; neither is derived from the other here.
    QString FContents;
    DayNumber EntryDate = 0;
    QString Contents;
};
