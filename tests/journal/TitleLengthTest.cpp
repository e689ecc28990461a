// A scratch pad page's title and a journal topic's name longer than their
// columns are refused by the record itself, before any write, with one
// plain message that names the limit; the file is left as it was. The
// limit counts characters, as the column does, so a title at the limit in
// characters outside the basic plane is stored.

#include "JournalFixture.h"

#include "journal/cJournalTopic.h"
#include "journal/cScratchPad.h"

#include <functional>

using namespace journaltest;

namespace {

class TitleLength : public JournalRoutine {};

// The count is of characters, not of QString units: ofLength(60, wide) repeats a two-unit
// character and gives a string whose size() is 120.
QString ofLength(int characters, const QString& character = QStringLiteral("a"))
{
    return character.repeated(characters);
}

} // namespace

TEST_F(TitleLength, ATitleLongerThanItsColumnIsRefusedPlainlyBeforeAnyWrite)
{
    exec(QStringLiteral("INSERT INTO JournalTopics (Topic, ParentId, ParentType) VALUES ('Work', 0, 10)"));
    // SetDefaults runs first, so the file and id set after it stand whatever it fills in. The
    // cases pass -1 for a new page, where a new topic takes 0, and 1 for the record to update.
    const auto page = [&](qint32 id) {
        cScratchPad p;
        p.SetDefaults();
        p.FileName = file;
        p.Id = id;
        return p;
    };
    const auto topic = [&](qint32 id) {
        cJournalTopic t;
        t.SetDefaults();
        t.FileName = file;
        t.Id = id;
        return t;
    };
    // U+1F600 takes a surrogate pair, two QString units. Sixty of them make 120 units, so a check
    // on size() against 60 would refuse the page that has to be stored.
    const QString wide = QString::fromUcs4(U"\U0001F600");
    struct Case {
        const char* name;
        QString table;
        QString title;
        int limit;
        std::function<bool(const QString&)> store;
        bool stored;
    };
    const Case cases[] = {
        {"a new page, at the limit", "ScratchPad", ofLength(60), 60,
         [&](const QString& t) { cScratchPad p = page(-1); p.Title = t; return p.AddToDatabase(); }, true},
        {"a new page, one over", "ScratchPad", ofLength(61), 60,
         [&](const QString& t) { cScratchPad p = page(-1); p.Title = t; return p.AddToDatabase(); }, false},
        {"a page retitled, one over", "ScratchPad", ofLength(61), 60,
         [&](const QString& t) { cScratchPad p = page(1); p.Title = t; return p.Update(); }, false},
        {"a new page, at the limit in characters of two units each", "ScratchPad", ofLength(60, wide), 60,
         [&](const QString& t) { cScratchPad p = page(-1); p.Title = t; return p.AddToDatabase(); }, true},
        {"a new topic, at the limit", "JournalTopics", ofLength(100), 100,
         [&](const QString& t) { cJournalTopic j = topic(0); j.Topic = t; return j.AddToDatabase(); }, true},
        {"a new topic, one over", "JournalTopics", ofLength(101), 100,
         [&](const QString& t) { cJournalTopic j = topic(0); j.Topic = t; return j.AddToDatabase(); }, false},
        {"a topic renamed, one over", "JournalTopics", ofLength(101, wide), 100,
         [&](const QString& t) { cJournalTopic j = topic(1); j.Topic = t; return j.Update(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, because the cases share one file and a stored title stays in
        // it: the second page case starts with the row the first one added.
        const QStringList before = rows(c.table);
        messages.clear();
        EXPECT_EQ(c.store(c.title), c.stored);
        if (c.stored) {
            EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : "");
            EXPECT_EQ(rows(c.table).size(), before.size() + 1);
            EXPECT_TRUE(rows(c.table).last().contains(c.title));
        } else {
            // An assertion, not an expectation, since last() needs a non-empty list; a failure
            // here ends the test and the remaining cases don't run.
            ASSERT_EQ(messages.count(), 1);
            const QString shown = messages.last().prompt;
            EXPECT_TRUE(shown.contains(QString::number(c.limit))) << shown.toStdString();
            EXPECT_FALSE(shown.contains(QStringLiteral("3163"))) << shown.toStdString();
            // Compares the rows themselves, not their number, because a refused update that still
            // wrote would leave the count unchanged.
            EXPECT_EQ(rows(c.table), before);
        }
    }
}
