// Journal topics on routines made by the program's own creation code: the
// topic's own row (defaults, load, update, add) as one table of cases, and
// deleting a topic with its entries, whole or not at all.

#include "JournalFixture.h"

#include "journal/cJournalTopic.h"
#include "testsupport/TriggersRun.h"

#include <functional>

using namespace journaltest;

namespace {

// The helpers write rows with plain SQL, so the setup does not depend on the class under test.
// Only Topic() makes an object, and it leaves the file alone until a case calls an operation.
class JournalTopics : public JournalRoutine {
protected:
    // SetDefaults leaves Id and FileName as they are, so both are set here explicitly. Id 0 stands
    // for a topic not stored yet.
    cJournalTopic Topic(qint32 id = 0)
    {
        cJournalTopic t;
        t.SetDefaults();
        t.FileName = file;
        t.Id = id;
        return t;
    }

    // Writes the parent pair 0 and 10, the same that SetDefaults gives, so a loaded topic and a
    // new one differ in name and Id only. The first topic added to a fresh routine gets Id 1, the
    // second Id 2.
    void addTopic(const char* name)
    {
        exec(QStringLiteral("INSERT INTO JournalTopics (Topic, ParentId, ParentType) VALUES (?, 0, 10)"),
             {QString::fromUtf8(name)});
    }
    // The plain text carries the date, which helps to tell from a failed comparison which entry is
    // missing.
    void addEntry(DayNumber date, qint32 topic)
    {
        exec(QStringLiteral("INSERT INTO Journal (EntryDate, FContents, Contents, JournalTopicId) VALUES (?, '', ?, ?)"),
             {date, QStringLiteral("on %1").arg(date), topic});
    }
};

QString held(const cJournalTopic& t)
{
    return QStringLiteral("%1|%2|%3|%4").arg(t.Id).arg(t.Topic).arg(t.ParentId).arg(t.ParentType);
}

TEST_F(JournalTopics, TheTopicsRowAsTheJournalWindowUsesIt)
{
    struct Case {
        const char* name;
        const char* change;  // SQL run on the routine first, or null
        std::function<void(cJournalTopic&)> act;
        QString heldAfter;   // Id|Topic|ParentId|ParentType
        QStringList rowsAfter;
        int beeps;
    };
    // The expected rows start from the single topic "Health" with Id 1, which the loop adds before
    // the case's own SQL runs.
    const Case cases[] = {
        {"defaults keep Id and file and reset the name and the parent pair", nullptr,
         [](cJournalTopic& t) {
             t.Id = 1;
             t.Topic = QStringLiteral("Old");
             t.ParentId = 4;
             t.ParentType = 3;
             t.SetDefaults();
         },
         QStringLiteral("1||0|10"), {QStringLiteral("1|Health|0|10")}, 0},
        {"a new topic has Id 0 until it is stored", nullptr, [](cJournalTopic&) {}, QStringLiteral("0||0|10"),
         {QStringLiteral("1|Health|0|10")}, 0},
        {"add stores the name with the parent pair and takes the key", nullptr,
         [](cJournalTopic& t) {
             // The add puts key 2 into Id. SetDefaults then empties the name but keeps Id and
             // file, so the "Work" seen after the load can only have come from the stored row.
             t.Topic = QStringLiteral("Work");
             t.AddToDatabase();
             t.SetDefaults();
             t.LoadFromId();
         },
         QStringLiteral("2|Work|0|10"), {QStringLiteral("1|Health|0|10"), QStringLiteral("2|Work|0|10")}, 0},
        {"load reads the row", nullptr,
         [](cJournalTopic& t) {
             t.Id = 1;
             t.LoadFromId();
         },
         QStringLiteral("1|Health|0|10"), {QStringLiteral("1|Health|0|10")}, 0},
        {"load of no row beeps, gives -1 and keeps the name", nullptr,
         [](cJournalTopic& t) {
             // Only Id tells the caller that nothing was found; it goes from 7 to -1 while the
             // typed name stays.
             t.Id = 7;
             t.Topic = QStringLiteral("Typed");
             t.LoadFromId();
         },
         QStringLiteral("-1|Typed|0|10"), {QStringLiteral("1|Health|0|10")}, 1},
        {"a Null name keeps the object's", "UPDATE JournalTopics SET Topic = NULL WHERE Id = 1",
         [](cJournalTopic& t) {
             t.Id = 1;
             t.Topic = QStringLiteral("Typed");
             t.LoadFromId();
         },
         QStringLiteral("1|Typed|0|10"), {QStringLiteral("1|<null>|0|10")}, 0},
        {"update with the name unchanged still writes the whole row", "UPDATE JournalTopics SET ParentType = 3",
         [](cJournalTopic& t) {
             // The SQL has set ParentType to 3 in the file, while the object holds 10 from its
             // defaults. The name equals the stored one, so the 10 found afterwards shows that an
             // unchanged name does not stop the write.
             t.Id = 1;
             t.Topic = QStringLiteral("Health");
             t.Update();
         },
         QStringLiteral("1|Health|0|10"), {QStringLiteral("1|Health|0|10")}, 0},
        {"update of a deleted topic beeps and adds no row", "DELETE FROM JournalTopics",
         [](cJournalTopic& t) {
             // A failed update leaves Id at 1, where a failed load would have set it to -1.
             t.Id = 1;
             t.Topic = QStringLiteral("Health");
             t.Update();
         },
         QStringLiteral("1|Health|0|10"), {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openFreshRoutine();
        addTopic("Health");
        if (c.change)
            exec(QString::fromLatin1(c.change));
        // Reset after the setup, so that only beeps from the case itself are counted.
        feedback.beeps = 0;
        cJournalTopic topic = Topic();
        c.act(topic);
        EXPECT_EQ(held(topic), c.heldAfter);
        EXPECT_EQ(topic.FileName, file);
        EXPECT_EQ(rows(QStringLiteral("JournalTopics")), c.rowsAfter);
        EXPECT_EQ(feedback.beeps, c.beeps);
        EXPECT_EQ(messages.count(), 0);
    }
}

// Topic 1 with entries on three dates, topic 2 and the default topic with
// entries on one of those dates each.
TEST_F(JournalTopics, DeletingATopicTakesItsEntriesWithItOrLeavesBoth)
{
    // As a local of the test it lasts over all the cases, so it is in force whenever Delete meets
    // a trigger.
    TriggersRun triggersRun; // the failure is staged by a trigger
    struct Case {
        const char* name;
        const char* refusal;  // a trigger that makes one of the deletes fail, or null
        bool deleted;
    };
    // The two refusals stop the removal at different points. RAISE(ABORT) undoes only the
    // statement that failed, so entries deleted before the topic's row was refused come back only
    // if Delete undoes them itself. The trigger can have the same name twice because each case
    // opens a fresh routine.
    const Case cases[] = {
        {"the topic and its entries on every date go; the others stay", nullptr, true},
        {"the topic's row refused after its entries went: both stay",
         "CREATE TRIGGER refuse BEFORE DELETE ON JournalTopics BEGIN SELECT RAISE(ABORT, 'no'); END", false},
        {"the entries refused: both stay",
         "CREATE TRIGGER refuse BEFORE DELETE ON Journal BEGIN SELECT RAISE(ABORT, 'no'); END", false},
    };
    // Topic 1 gets an entry on each date. The middle date is shared with entries of topics 2 and
    // 0, so a removal that went by date instead of topic would take those as well.
    const DayNumber days[] = {Days::Make(2025, 1, 2), Days::Make(2025, 2, 3), Days::Make(2025, 3, 4)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openFreshRoutine();
        addTopic("Work");
        addTopic("Health");
        for (const DayNumber d : days)
            addEntry(d, 1);
        addEntry(days[1], 2);
        addEntry(days[1], 0);
        // Both lists are read before the trigger is made and before Delete runs; they are the
        // state that a refused removal must give back.
        const QStringList topicsBefore = rows(QStringLiteral("JournalTopics"));
        const QStringList entriesBefore = rows(QStringLiteral("Journal"));
        if (c.refusal)
            exec(QString::fromLatin1(c.refusal));
        messages.clear();

        cJournalTopic work = Topic(1);
        // Loads the name "Work", which the message about a refused removal has to quote.
        work.LoadFromId();
        EXPECT_EQ(work.Delete(), c.deleted);
        // The object keeps its Id and name whether or not the removal worked, unlike a deleted
        // journal entry, whose Id becomes -1. Callers must go by the return value.
        EXPECT_EQ(held(work), QStringLiteral("1|Work|0|10"));
        if (c.deleted) {
            EXPECT_EQ(rows(QStringLiteral("JournalTopics")), QStringList{topicsBefore[1]});
            // The first three entries are those of topic 1, so mid(3) leaves the one of topic 2
            // and the one of topic 0.
            EXPECT_EQ(rows(QStringLiteral("Journal")), entriesBefore.mid(3));
            EXPECT_EQ(messages.count(), 0);
        } else {
            EXPECT_EQ(rows(QStringLiteral("JournalTopics")), topicsBefore);
            EXPECT_EQ(rows(QStringLiteral("Journal")), entriesBefore);
            ASSERT_EQ(messages.count(), 1);
            // Only the start of the message is fixed here; the wording after the topic's name may
            // change without breaking the test.
            EXPECT_TRUE(messages.last().prompt.startsWith(QStringLiteral("The removal of the journal topic \"Work\"")))
                << messages.last().prompt.toStdString();
        }
    }
}

} // namespace
