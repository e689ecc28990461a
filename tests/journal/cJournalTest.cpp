// Journal entries on routines made by the program's own creation code: every
// operation of an entry as one table of cases (stored rows before, what the
// object holds, the call, what it holds and the file holds afterwards, the
// beeps), the defaults on the date they are given, and an entry's rich text
// kept as it was given.

#include "JournalFixture.h"

#include "journal/JournalWindowRules.h"
#include "journal/cJournal.h"
#include "testsupport/ForeignSchema.h"

#include <QDir>

#include <functional>

using namespace journaltest;

namespace {

// Monday and Tuesday carry the seeded entries. Friday has none, so the cases use it wherever an
// entry must be missing or newly placed.
const DayNumber kMonday = Days::Make(2025, 3, 10);
const DayNumber kTuesday = Days::Make(2025, 3, 11);
const DayNumber kFriday = Days::Make(2025, 3, 14);

// Day numbers are written as plain decimals because both the held form and the rows read from the
// file show them that way.
QString day(DayNumber d)
{
    return QString::number(d);
}

// Each test builds its objects with Entry(), and the table test fills the file with seed() first.
// Results are then compared twice, as the object holds them and as the file holds them, since an
// operation can leave the two different on purpose.
class JournalEntries : public JournalRoutine {
protected:
    // Three entries: two on Monday (the default topic's, then topic 3's),
    // one of topic 3 on Tuesday. Topic 3 has no JournalTopics row: an entry
    // whose topic has gone still loads and saves.
    void seed()
    {
        // Id is left out of the insert, so the file numbers the rows in the order they are added:
        // 1, 2, 3. The cases load by these numbers and kSeeded spells them out, so the order of
        // the three inserts must stay.
        const QString insert =
            QStringLiteral("INSERT INTO Journal (EntryDate, FContents, Contents, JournalTopicId) VALUES (?, ?, ?, ?)");
        exec(insert, {kMonday, QStringLiteral("<p>mine</p>"), QStringLiteral("mine"), 0});
        exec(insert, {kMonday, QStringLiteral("<p>work</p>"), QStringLiteral("work"), 3});
        exec(insert, {kTuesday, QStringLiteral("<p>more</p>"), QStringLiteral("more"), 3});
    }

    // The object as a test's caller sets it up: defaults, then the file.
    cJournal Entry()
    {
        cJournal e;
        // SetDefaults must come before FileName is set, because it empties the file name along
        // with the rest.
        e.SetDefaults(kToday);
        e.FileName = file;
        return e;
    }
};

// The rows as the file gives them after seed(): Id, EntryDate, FContents, Contents,
// JournalTopicId. The list is built at start-up from the day constants, so it must stand below
// them in this file.
const QStringList kSeeded{
    QStringLiteral("1|%1|<p>mine</p>|mine|0").arg(day(kMonday)),
    QStringLiteral("2|%1|<p>work</p>|work|3").arg(day(kMonday)),
    QStringLiteral("3|%1|<p>more</p>|more|3").arg(day(kTuesday)),
};

// Puts the object in the same column order as a stored row, so one expected text can serve for
// both. FContents and Contents go into a single arg call, which fills both places at once; a %4
// inside the rich text would not be taken for the place of the plain text.
QString held(const cJournal& e)
{
    return QStringLiteral("%1|%2|%3|%4|%5").arg(e.Id).arg(e.EntryDate).arg(e.FContents, e.Contents).arg(e.JournalTopicId);
}

TEST_F(JournalEntries, EveryOperationAsTheUserMeetsIt)
{
    struct Case {
        const char* name;
        const char* change;                 // SQL run after seeding, or null
        std::function<void(cJournal&)> act;  // on an object after SetDefaults and FileName
        QString heldAfter;                  // Id|EntryDate|FContents|Contents|JournalTopicId
        QStringList rowsAfter;
        int beeps;
    };
    // The list is taken by value, so kSeeded itself stays as it is for the next case.
    const auto with = [](QStringList rows, std::initializer_list<QString> more) {
        rows.append(QStringList(more));
        return rows;
    };
    // The index counts from 0: without(kSeeded, 1) drops the row with Id 2.
    const auto without = [](QStringList rows, int index) {
        rows.removeAt(index);
        return rows;
    };
    const Case cases[] = {
        {"add stores a row and takes its key", nullptr,
         [](cJournal& e) {
             // The object still has Id -1 from its defaults. The seeded rows hold keys 1 to 3, so
             // the stored row gets 4 and the object must show the same 4.
             e.EntryDate = kFriday;
             e.FContents = QStringLiteral("<p>new</p>");
             e.Contents = QStringLiteral("new");
             e.JournalTopicId = 5;
             e.AddToDatabase();
         },
         QStringLiteral("4|%1|<p>new</p>|new|5").arg(day(kFriday)),
         with(kSeeded, {QStringLiteral("4|%1|<p>new</p>|new|5").arg(day(kFriday))}), 0},
        {"load by id reads the row of a topic that has no row", nullptr,
         [](cJournal& e) {
             e.Id = 3;
             e.LoadFromId();
         },
         QStringLiteral("3|%1|<p>more</p>|more|3").arg(day(kTuesday)), kSeeded, 0},
        {"load by date takes the older entry, whatever the topic held", nullptr,
         [](cJournal& e) {
             // Monday has entry 1 of topic 0 and entry 2 of topic 3. Topic 3 is set beforehand to
             // show that the search goes by date alone: entry 1 is loaded and its topic 0 replaces
             // the 3.
             e.JournalTopicId = 3;
             e.EntryDate = kMonday;
             e.LoadFromDate();
         },
         QStringLiteral("1|%1|<p>mine</p>|mine|0").arg(day(kMonday)), kSeeded, 0},
        {"load by date of a day without entries: Id -1, no beep, the rest kept", nullptr,
         [](cJournal& e) {
             // A day without an entry is an ordinary answer, so only Id changes. The typed text
             // and topic 3 stay, ready for an entry to be added on that day.
             e.Contents = QStringLiteral("typed");
             e.JournalTopicId = 3;
             e.EntryDate = kFriday;
             e.LoadFromDate();
         },
         QStringLiteral("-1|%1||typed|3").arg(day(kFriday)), kSeeded, 0},
        {"load by id of no row beeps, gives -1 and keeps the journal's date", nullptr,
         [](cJournal& e) {
             // A missing Id does beep, unlike a day without entries. The date shown afterwards is
             // the kToday that Entry() set, as there is no row to take one from.
             e.Id = 99;
             e.LoadFromId();
         },
         QStringLiteral("-1|%1|||0").arg(day(kToday)), kSeeded, 1},
        {"load by id -1 straight after the defaults beeps too", nullptr, [](cJournal& e) { e.LoadFromId(); },
         QStringLiteral("-1|%1|||0").arg(day(kToday)), kSeeded, 1},
        {"Null columns keep what the object held",
         "UPDATE Journal SET FContents = NULL, Contents = NULL, EntryDate = NULL, JournalTopicId = NULL WHERE Id = 3",
         [](cJournal& e) {
             // With all four columns Null, each value left in the object comes from before the
             // load: "typed" from here, the date, the empty rich text and topic 0 from the
             // defaults.
             e.Contents = QStringLiteral("typed");
             e.Id = 3;
             e.LoadFromId();
         },
         QStringLiteral("3|%1||typed|0").arg(day(kToday)),
         QStringList{kSeeded[0], kSeeded[1], QStringLiteral("3|<null>|<null>|<null>|<null>")}, 0},
        {"Null columns keep the object's on a load by date too",
         "UPDATE Journal SET FContents = NULL, Contents = NULL, JournalTopicId = NULL WHERE Id = 1",
         [](cJournal& e) {
             // EntryDate is not set to Null in this case, since the search needs it to find the
             // row. Contents is left empty beforehand and so stays empty, while the rich text and
             // topic 4 survive.
             e.FContents = QStringLiteral("<p>typed</p>");
             e.JournalTopicId = 4;
             e.EntryDate = kMonday;
             e.LoadFromDate();
         },
         QStringLiteral("1|%1|<p>typed</p>||4").arg(day(kMonday)),
         QStringList{QStringLiteral("1|%1|<null>|<null>|<null>").arg(day(kMonday)), kSeeded[1], kSeeded[2]}, 0},
        {"update writes every column over its row and no other", nullptr,
         [](cJournal& e) {
             // All four columns are changed after the load, so a column left out of the update
             // would show its old value in row 2. Rows 1 and 3 must come back untouched.
             e.Id = 2;
             e.LoadFromId();
             e.Contents = QStringLiteral("work done");
             e.FContents = QStringLiteral("<p>work <b>done</b></p>");
             e.EntryDate = kFriday;
             e.JournalTopicId = 0;
             e.Update();
         },
         QStringLiteral("2|%1|<p>work <b>done</b></p>|work done|0").arg(day(kFriday)),
         QStringList{kSeeded[0], QStringLiteral("2|%1|<p>work <b>done</b></p>|work done|0").arg(day(kFriday)),
                     kSeeded[2]},
         0},
        {"update of a row deleted behind the object beeps and adds none", nullptr,
         [this](cJournal& e) {
             // The row goes between the load and the update. The object keeps Id 2 and the text
             // "lost" although nothing was stored, so a caller can't tell the failure from the
             // members.
             e.Id = 2;
             e.LoadFromId();
             exec(QStringLiteral("DELETE FROM Journal WHERE Id = 2"));
             e.Contents = QStringLiteral("lost");
             e.Update();
         },
         QStringLiteral("2|%1|<p>work</p>|lost|3").arg(day(kMonday)), without(kSeeded, 1), 1},
        {"delete removes its row, empties the texts and keeps date and topic", nullptr,
         [](cJournal& e) {
             e.Id = 2;
             e.LoadFromId();
             e.Delete();
         },
         QStringLiteral("-1|%1|||3").arg(day(kMonday)), without(kSeeded, 1), 0},
        {"after a delete the same object is added again on its date and topic", nullptr,
         [](cJournal& e) {
             // Delete has set Id to -1 and emptied both texts, but Monday and topic 3 are still
             // there for the new row. The key is 4, not the freed 2, because row 3 is still in the
             // table.
             e.Id = 2;
             e.LoadFromId();
             e.Delete();
             e.Contents = QStringLiteral("again");
             e.AddToDatabase();
         },
         QStringLiteral("4|%1||again|3").arg(day(kMonday)),
         with(without(kSeeded, 1), {QStringLiteral("4|%1||again|3").arg(day(kMonday))}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own file: the keys start at 1 again and nothing an earlier case
        // wrote can reach the next.
        openFreshRoutine();
        seed();
        if (c.change)
            exec(QString::fromLatin1(c.change));
        // Cleared after the setup, so that the count covers the case's own call alone.
        feedback.beeps = 0;
        cJournal entry = Entry();
        c.act(entry);
        EXPECT_EQ(held(entry), c.heldAfter);
        EXPECT_EQ(entry.FileName, file);
        EXPECT_EQ(rows(QStringLiteral("Journal")), c.rowsAfter);
        EXPECT_EQ(feedback.beeps, c.beeps);
        // In all these cases a missing row is told by a beep at most; none may bring up a message.
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(JournalEntries, DefaultsTakeTheDateTheyAreGiven)
{
    // The program's journal date is another day: the object follows its
    // caller, not the program state.
    ProgramState::current().JournalCurrentDate = kFriday;
    // Every member first gets a value other than its default, so a member that SetDefaults passed
    // over would show up in the comparison.
    cJournal entry;
    entry.FileName = file;
    entry.Id = 7;
    entry.Contents = QStringLiteral("x");
    entry.FContents = QStringLiteral("<p>x</p>");
    entry.JournalTopicId = 2;
    entry.SetDefaults(kMonday);
    EXPECT_EQ(held(entry), QStringLiteral("-1|%1|||0").arg(day(kMonday)));
    // The file name goes too, which is why callers set it after the defaults.
    EXPECT_TRUE(entry.FileName.isEmpty());
}

// The rich text as the journal's editor gives it: bold, a colour, a
// bulleted list and line breaks, with the plain text beside it.
TEST_F(JournalEntries, RichTextAndPlainTextComeBackAsTheyWereGiven)
{
    // The markup holds line feeds, quotes, inline styles and characters outside ASCII. The
    // comparison below is exact, so parsing the text and writing it out again on the way would be
    // noticed.
    const QString html = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
        "<html><head><meta name=\"qrichtext\" content=\"1\" /><meta charset=\"utf-8\" /><style type=\"text/css\">\n"
        "p, li { white-space: pre-wrap; }\n"
        "</style></head><body style=\" font-family:'Sans Serif'; font-size:10pt; font-weight:400;\">\n"
        "<p style=\" margin-top:0px;\"><span style=\" font-weight:700;\">Monday</span> went "
        "<span style=\" color:#c00000;\">well</span> \u2013 caf\u00e9 first,<br />then the plan:</p>\n"
        "<ul style=\"margin-top: 0px; -qt-list-indent: 1;\">\n"
        "<li style=\" margin-top:12px;\">call Ann</li>\n"
        "<li style=\" margin-top:0px;\">book the <span style=\" font-weight:700; color:#0000ff;\">room</span></li></ul>\n"
        "<p style=\"-qt-paragraph-type:empty;\"><br /></p></body></html>");
    // The plain text mixes a line separator (U+2028), line feeds, a carriage return with line feed
    // and blanks at the end. Trimming it or making its line ends uniform would break the
    // comparison.
    const QString plain = QStringLiteral("Monday went well \u2013 caf\u00e9 first,\u2028then the plan:\ncall Ann\nbook the "
                                         "room\n\n  trailing blanks  \r\n");
    cJournal entry;
    entry.SetDefaults(kToday);
    entry.FileName = file;
    entry.FContents = html;
    entry.Contents = plain;
    // The loads below need the stored entry and its key, so the test stops here if the add fails.
    ASSERT_TRUE(entry.AddToDatabase());

    cJournal byId;
    byId.SetDefaults(kToday);
    byId.FileName = file;
    byId.Id = entry.Id;
    byId.LoadFromId();
    // No Id is given here: the search uses the kToday that SetDefaults put into EntryDate, the
    // date under which the entry was stored.
    cJournal byDate;
    byDate.SetDefaults(kToday);
    byDate.FileName = file;
    byDate.LoadFromDate();
    for (const cJournal* loaded : {&byId, &byDate}) {
        EXPECT_EQ(loaded->Id, entry.Id);
        EXPECT_EQ(loaded->FContents, html);
        EXPECT_EQ(loaded->Contents, plain);
    }
}

} // namespace

// A unique index that another program put on the entries' topics after the
// routine was made: the next entry of that topic is refused and told once,
// as a damaged routine, in the program's words and naming the file; the
// file keeps what it held.
TEST_F(JournalEntries, AnEntryARuleOfAnotherProgramRefusesIsToldAsADamagedRoutine)
{
    // Entry() leaves the topic at 0, and both entries are made with it. The first is stored before
    // the index exists; the second then repeats topic 0 and breaks the index.
    cJournal first = Entry();
    ASSERT_EQ(JournalWindowRules::SaveEntry(first, QStringLiteral("<p>one</p>"), QStringLiteral("one")),
              JournalWindowRules::EntryStore::Stored);
    ForeignSchema::Run(file, QStringLiteral("CREATE UNIQUE INDEX OneATopic ON Journal (JournalTopicId)"));
    const QStringList before = rows(QStringLiteral("Journal"));
    cJournal second = Entry();
    EXPECT_EQ(JournalWindowRules::SaveEntry(second, QStringLiteral("<p>two</p>"), QStringLiteral("two")),
              JournalWindowRules::EntryStore::Failed);
    EXPECT_EQ(rows(QStringLiteral("Journal")), before);
    // Stops the test when there is no message, since last() needs one to read.
    ASSERT_EQ(messages.count(), 1);
    const QString told = messages.last().prompt;
    EXPECT_EQ(messages.last().title, QStringLiteral("File Damaged"));
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(file))) << told.toStdString();
    // These words belong to the database's own error text and the table's column, and must not
    // reach the user.
    for (const char* engines : {"UNIQUE", "constraint", "JournalTopicId"})
        EXPECT_FALSE(told.contains(QLatin1String(engines))) << told.toStdString();
}
