#pragma once
// One entry of the journal: the text the user wrote under one topic on one
// date, a copy of a row of table Journal and the path of the file that
// holds it. Each operation opens FileName for itself and closes it again.
//
// Use: SetDefaults, set FileName, then EntryDate and LoadFromDate or Id and
// LoadFromId; AddToDatabase while Id is -1, Update afterwards, Delete to
// remove the entry. The entries of a range of days are read by ReadRange.

#include "services/DayNumber.h"

#include <QString>

#include <functional>
#include <optional>

namespace db {
class Database;
template <class Row>
class RowMap;
}

// The entries a read asks for: the days from First to Last, both included
// (an end left out is open), of one topic (0: the user's own journal) or,
// without a topic, of every topic.
struct JournalRange {
    std::optional<DayNumber> First;
    std::optional<DayNumber> Last;
    std::optional<qint32> Topic;

    static JournalRange On(DayNumber day, std::optional<qint32> topic = std::nullopt)
    {
        return {day, day, topic};
    }
    static JournalRange Between(DayNumber first, DayNumber last, std::optional<qint32> topic = std::nullopt)
    {
        return {first, last, topic};
    }
    static JournalRange Everything() { return {}; }
};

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
    // Loads the row of Id from a file the caller holds open; false, with
    // the object as it was, when there is no such row. Failures are thrown.
    bool LoadFromId(db::Database& open);
    // Empty texts, the given date (0 for an object a load by key fills),
    // the default topic, no file and Id -1.
    void SetDefaults(DayNumber entryDate = 0);

    // Whether a read of a range brings the entries' texts or only their
    // Id, date and topic.
    enum class Texts { Without, With };
    // Hands each entry of the range to `each`, in date order and Id order
    // within a date: Id, EntryDate, JournalTopicId and, with the texts,
    // FContents and Contents; FileName stays empty. One query over the
    // date index; failures are thrown.
    static void ReadRange(db::Database& open, const JournalRange& range, Texts texts,
                          const std::function<void(const cJournal&)>& each);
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
