#pragma once
// A journal topic: a name under which the user keeps journal entries
// besides the user's own journal (topic 0, which has no row). A copy of a
// row of table JournalTopics and the path of the file that holds it; the
// topic's entries are the Journal rows whose JournalTopicId is its Id.

#include "schema/ItemTypes.h"

#include <QString>

namespace db {
template <class Row>
class RowMap;
}

class cJournalTopic {
public:
    // The stored columns other than Id, in the order a load reads them.
    static const db::RowMap<cJournalTopic>& Columns();

    // The parent pair every topic carries: the journal entry's kind (10) and
    // id 0, tied to no item.
    qint16 ParentType = 0;
    qint32 ParentId = 0;
    // The name; the topic dialog keeps at most TopicLength characters.
    QString Topic;
    static constexpr int TopicLength = 100;
    // Whether Topic fits its column. A longer name is refused with a message
    // naming the limit, so that no write is tried with it.
    bool TopicFits() const;

    // Shows the topic dialog to name a new topic, which the dialog stores;
    // answers whether the user confirmed (Id is then the new row's).
    bool Add();
    // The dialog's outcome: true from its opening until a confirmed store.
    bool WasCancelled = false;
    // Shows the topic dialog to rename the loaded topic, which the dialog
    // stores; answers whether the user confirmed.
    bool Edit();
    // Deletes every entry of the topic, on every date, and then its row, as
    // one user action: a failure leaves both and is told in one message.
    // The object stays as it was. Answers whether the deletion was stored.
    bool Delete();
    // Writes the topic over its row; a row that has gone beeps and nothing
    // is written. Answers whether the row was written.
    bool Update();
    // Reads the row of Id; a missing row beeps and gives Id -1, the rest as
    // it was. Safe while the caller holds the file open.
    void LoadFromId();
    // Stores the topic as a new row and takes its Id. Answers whether it
    // was stored.
    bool AddToDatabase();
    // An empty name and the parent pair; Id and FileName stay, so a new
    // topic has Id 0 until it is stored.
    void SetDefaults();

    QString FileName;
    qint32 Id = 0;

private:
    bool RunDialog(EditorMode mode);
};
