#pragma once
// The rows of the journal window's topics list as screen-free data: the
// default topic first (topic 0, the user's own journal), then the rows of
// JournalTopics by Id, each with its picture, and, once updated for a date,
// whether the topic has an entry on it and that entry's Id.

#include "services/DayNumber.h"

#include <QString>

#include <vector>

struct JournalTopicRow {
    // The topic's Id (the row's item data); 0 for the default topic.
    qint32 TopicId = 0;
    QString Name;
    // The topic picture by the topic's ParentType (JournalTopicsList::TopicPicture).
    int TopicPicture = 0;
    // Whether the topic has an entry on the date of the last update.
    bool HasEntry = false;
    // The Id of that entry in decimal, "0" without one; empty until the
    // list is first updated.
    QString EntryId;
};

class JournalTopicsList {
public:
    // The list's pictures: the entry marks, then the topic pictures.
    enum Picture : int {
        NoPicture = 0, NoEntry = 1, HasEntry = 2, FreeTopic = 3,
        Objective, Goal, Task, Appointment, Creed, Question, Stimulant,
    };
    // The picture of a topic tied to an item of ParentType 1 to 7, or to
    // none (10, and the default topic); NoPicture for any other value.
    static int TopicPicture(qint32 parentType);

    // The default topic's row under its name, then one row per topic;
    // every row without a mark and with an empty entry Id. A failure is
    // reported under "frmJournal - LoadJournalEntriesList" and keeps the
    // rows read so far.
    void Load(const QString& fileName, const QString& defaultTopicName);
    // Marks the rows of the topics that have an entry on the day and gives
    // every row its entry's Id ("0" without one). Where a topic has several
    // entries on the day, the last by Id is kept. An entry whose topic has
    // no row marks nothing. A failure is reported under
    // "frmJournal - UpdateJournalEntriesList" and keeps the marks set so far.
    void Update(const QString& fileName, DayNumber day);

    // The row of a topic, -1 when none has its Id.
    int FindIndex(qint32 topicId) const;
    // The entry Id of a row read as a number (0 when empty); 0 for a row
    // that does not exist.
    qint32 EntryIdOf(int row) const;
    // The first row, from row 0, whose entry Id is above 0; -1 when none.
    int FirstRowWithEntry() const;

    int Count() const { return int(Rows.size()); }
    std::vector<JournalTopicRow> Rows;
};
