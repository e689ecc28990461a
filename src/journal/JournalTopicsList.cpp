/*
 * Keeps the journal's topic rows and marks which of them have an entry on a given day. Load must
 * come first, because Update only changes rows already present; the lookups then work on those
 * rows without reading the file.
 */
#include "journal/JournalTopicsList.h"

#include "journal/cJournal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/cKVError.h"

// Types 1 to 7 map to the pictures that follow FreeTopic, so 3 gives FreeTopic + 3. Type 10 shares
// FreeTopic, and other values, such as 0 or 8, give NoPicture.
int JournalTopicsList::TopicPicture(qint32 parentType)
{
    if (parentType >= 1 && parentType <= 7)
        return FreeTopic + int(parentType);
    return parentType == 10 ? FreeTopic : NoPicture;
}

void JournalTopicsList::Load(const QString& fileName, const QString& defaultTopicName)
{
    // Cleared before the file is opened, so a failed open can't leave another file's topics in the
    // list.
    Rows.clear();
    Trap("frmJournal - LoadJournalEntriesList", [&] {
        db::Database d = db::Database::open(fileName);
        Rows.push_back({0, defaultTopicName, FreeTopic, false, QString()});
        db::Query q(d, QStringLiteral("SELECT Id, Topic, ParentType FROM JournalTopics ORDER BY Id"));
        while (q.next())
            Rows.push_back({q.toInt(0), q.text(1), TopicPicture(q.toInt(2)), false, QString()});
    });
}

void JournalTopicsList::Update(const QString& fileName, DayNumber day)
{
    // Every row is reset before the read, or a topic without an entry on this day would keep the
    // mark of the day shown before.
    for (JournalTopicRow& row : Rows) {
        row.HasEntry = false;
        row.EntryId = QStringLiteral("0");
    }
    Trap("frmJournal - UpdateJournalEntriesList", [&] {
        db::Database d = db::Database::open(fileName);
        // The day's entries come by Id, so that the entry kept for a topic
        // with several on the day is always the same one.
        cJournal::ReadRange(d, JournalRange::On(day), cJournal::Texts::Without, [&](const cJournal& entry) {
            // An entry whose topic is not in the list is skipped. When a topic has several
            // entries, each one read replaces the one before, so the last stays.
            const int row = FindIndex(entry.JournalTopicId);
            if (row < 0)
                return;
            Rows[size_t(row)].HasEntry = true;
            Rows[size_t(row)].EntryId = QString::number(entry.Id);
        });
    });
}

int JournalTopicsList::FindIndex(qint32 topicId) const
{
    for (size_t i = 0; i < Rows.size(); ++i) {
        if (Rows[i].TopicId == topicId)
            return int(i);
    }
    return -1;
}

// 0 stands for no entry and is also the answer for a row outside the list, so callers may pass the
// -1 that FindIndex returns.
qint32 JournalTopicsList::EntryIdOf(int row) const
{
    if (row < 0 || row >= Count())
        return 0;
    return Rows[size_t(row)].EntryId.toInt();
}

int JournalTopicsList::FirstRowWithEntry() const
{
    for (int row = 0; row < Count(); ++row) {
        if (EntryIdOf(row) > 0)
            return row;
    }
    return -1;
}
