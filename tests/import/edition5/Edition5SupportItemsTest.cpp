// The edition-5 import of a goal's resources, challenges and requirements,
// of creeds, questions and stimulants, of the journal and of the scratch
// pad, on mirrors built by the tests and fresh routines.

#include "Edition5Fixture.h"

#include "import/edition5/Edition5GoalLists.h"
#include "import/edition5/Edition5ImportRules.h"
#include "import/edition5/Edition5Journal.h"
#include "import/edition5/Edition5RichText.h"
#include "schema/ItemTypes.h"

using namespace edition5test;

namespace {

// Old rows go into `mirror`, an import step is called on them, and the routine's tables are read
// back through `rows` as text with bars between the columns. Ids in the routine follow the order
// of storing, so a query sorted by Id also shows the order in which rows came in. Steps called
// directly show how each one meets bad data, either with a box that carries its name or with an
// exception for the caller. Calls that go through a whole run add the options, the closing message
// and the undoing of what was stored. The RTF test needs no routine.
class Edition5SupportItems : public Edition5Routine {};

// The two numbers passed are the goal's id in the old file and its id in the routine: rows with
// GoalId 7 are picked and stored under 42.
TEST_F(Edition5SupportItems, ResourcesChallengesAndRequirementsGoToTheNewGoal)
{
    mirror->add("Resources", {{"Id", 1}, {"GoalId", 7}, {"Contents", QStringLiteral("Money")}});
    mirror->add("Resources", {{"Id", 2}, {"GoalId", 8}, {"Contents", QStringLiteral("not this goal's")}});
    mirror->add("Resources", {{"Id", 3}, {"GoalId", 7}, {"Contents", QVariant()}});
    mirror->add("Requirements", {{"Id", 9}, {"GoalId", 7}, {"Contents", QStringLiteral("A licence")}});
    // Takes Id 1 in the routine before the import. The old ids 1 and 3 must therefore come in as 2
    // and 3, which shows that new ids are given out and old ones are not carried over. The row
    // with Null contents is stored too and reads back as an empty text.
    exec(QStringLiteral("INSERT INTO Resources (GoalId, Contents) VALUES (1, 'already there')"));

    Edition5GoalLists::ImportRORs(target(), 7, 42);
    EXPECT_EQ(rows(QStringLiteral("SELECT Id, GoalId, Contents FROM Resources ORDER BY Id")),
              QStringList({"1|1|already there", "2|42|Money", "3|42|"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Id, GoalId, Contents FROM Requirements")), QStringList({"1|42|A licence"}));
    EXPECT_EQ(count(QStringLiteral("Challenges")), 0);

    // Finding no rows is no error. The count of 3 is the row that was there before plus the two
    // imported above.
    Edition5GoalLists::ImportRORs(target(), 99, 43);  // a goal without any
    EXPECT_EQ(count(QStringLiteral("Resources")), 3);
    EXPECT_EQ(messages.count(), 0);
}

// The 256 characters of the second row do not fit the column. The step shows its own box and
// returns without throwing, so the caller goes on. The row before the failure stays, while the row
// after it and the Challenges list are not imported.
TEST_F(Edition5SupportItems, ATextLongerThanTheColumnStopsTheListsWithTheRowsBeforeKept)
{
    mirror->add("Resources", {{"Id", 1}, {"GoalId", 7}, {"Contents", QStringLiteral("first")}});
    mirror->add("Resources", {{"Id", 2}, {"GoalId", 7}, {"Contents", QString(256, QLatin1Char('x'))}});
    mirror->add("Resources", {{"Id", 3}, {"GoalId", 7}, {"Contents", QStringLiteral("after")}});
    mirror->add("Challenges", {{"Id", 4}, {"GoalId", 7}, {"Contents", QStringLiteral("later list")}});

    Edition5GoalLists::ImportRORs(target(), 7, 42);
    EXPECT_EQ(errorBoxes(), QStringList({"frmVantrel5Import - ImportRORs"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT GoalId, Contents FROM Resources")), QStringList({"42|first"}));
    EXPECT_EQ(count(QStringLiteral("Challenges")), 0);
}

TEST_F(Edition5SupportItems, CreedsQuestionsAndStimulantsAreConvertedRowByRow)
{
    // The seven day flags are added into one column. A set flag is stored as -1, so -7 means that
    // all seven days are set.
    const QString select = QStringLiteral(
        "SELECT EnhancementType, ParentId, ParentType, Enhancement, CreateDate, ScheduleType, Schedule, "
        "AMReview, PMReview, WeekendReview, Answers, Status, IsArchived, ArchiveDate, ItemColor, PriorityId, "
        "DoSun + DoMon + DoTue + DoWed + DoThu + DoFri + DoSat, Image FROM Enhancements ORDER BY Id");
    // Fills %1, the CreateDate of an expected row, while %2 takes kToday as the ArchiveDate. Both
    // are day numbers, so they can be compared as plain integers in the joined text.
    const int created = Days::Make(2004, 5, 1);
    // `more` holds the columns in which a case differs from the row that EnhancementRow builds for
    // Id 1 and the given type.
    struct Case {
        const char* name;
        int type;
        Values more;
        const char* expected;  // the stored row, or null for none
    };
    // The old schedule type 3 becomes 2, and 1, 4 and Null all become 3. "Last Day" is replaced
    // wherever it stands in the list, not just once: "05, 20, Last Day, last day, Last Day" gives
    // two "End Of Month" entries, and the lower-case one stays. Parents are treated by type: a
    // creed with parent 4 is stored with parent 0, whereas a question with parent 4 is passed over
    // when questions of parent 0 are asked for.
    const Case cases[] = {
        {"a weekly creed: every day of the week, its text kept", 5,
         {{"ScheduleType", 3}, {"Schedule", QStringLiteral("Mon, Wed")}, {"Image", QStringLiteral("/p/a.png")}},
         "5|0|0|Item 1|%1|2|Mon, Wed|-1|0|-1||1|0|%2|0|5|-7|/p/a.png"},
        {"schedule type 4: monthly", 5, {{"ScheduleType", 4}}, "5|0|0|Item 1|%1|3|01|-1|0|-1||1|0|%2|0|5|-7|"},
        {"schedule type 1: monthly", 7, {{"ScheduleType", 1}}, "7|0|0|Item 1|%1|3|01|-1|0|-1||1|0|%2|0|5|-7|"},
        {"no schedule type: monthly", 7, {{"ScheduleType", QVariant()}}, "7|0|0|Item 1|%1|3|01|-1|0|-1||1|0|%2|0|5|-7|"},
        {"\"Last Day\" takes the text of the month picker's button, case-sensitively", 5,
         {{"Schedule", QStringLiteral("05, 20, Last Day, last day, Last Day")}},
         "5|0|0|Item 1|%1|3|05, 20, End Of Month, last day, End Of Month|-1|0|-1||1|0|%2|0|5|-7|"},
        {"a creed with a parent is stored without one; its answers are not read", 5,
         {{"ParentId", 4}, {"ParentType", 2}, {"Answers", QStringLiteral("ignored")}},
         "5|0|0|Item 1|%1|3|01|-1|0|-1||1|0|%2|0|5|-7|"},
        {"an archived stimulant comes in active, text trimmed", 7,
         {{"Enhancement", QStringLiteral("  Go  ")}},
         "7|0|0|Go|%1|3|01|-1|0|-1||1|0|%2|0|5|-7|"},
        {"a top-level question with Null answers", 6, {{"Answers", QVariant()}},
         "6|0|0|Item 1|%1|3|01|-1|0|-1||1|0|%2|0|5|-7|"},
        {"a top-level question keeps its answers", 6, {{"Answers", QStringLiteral("Yes")}},
         "6|0|0|Item 1|%1|3|01|-1|0|-1|Yes|1|0|%2|0|5|-7|"},
        {"a question under a goal is not a top-level one", 6, {{"ParentId", 4}, {"ParentType", 2}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects at most one stored row, so rows of the case before must not be left in
        // the mirror or in the routine.
        fresh();
        mirror->add("Enhancements", EnhancementRow(1, c.type, c.more));
        // All three steps run on the single row, whatever its type. One stored row thus shows that
        // the matching step took it and also that the other two left it alone.
        const auto run = steps();
        run->Enhancements.ImportCreedItems();
        run->Enhancements.ImportQuestionSupportItems(0, 0, 0, 0);
        run->Enhancements.ImportStimulantItems();
        // The first arg fills %1 and the second %2, because QString::arg replaces the lowest
        // number left. A null `expected` must not reach fromLatin1 and becomes an empty list,
        // meaning that no row was stored.
        const QStringList expected = c.expected ? QStringList{QString::fromLatin1(c.expected).arg(created).arg(kToday)}
                                                : QStringList{};
        EXPECT_EQ(rows(select), expected);
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(Edition5SupportItems, EachKindComesInIdOrderUnderItsOwnCheckBox)
{
    // Added out of order on purpose: the stored order 10, 20, 30 can then come from sorting by Id
    // and not from the order of adding.
    for (int id : {30, 10, 20})
        mirror->add("Enhancements", EnhancementRow(id, 5));
    // Its id is lower than that of creed 20, yet it is stored last, because the order of the three
    // calls decides between the kinds and the id decides within one kind.
    mirror->add("Enhancements", EnhancementRow(15, 7));
    mirror->add("Enhancements", EnhancementRow(40, 6, {{"ParentId", 4}, {"ParentType", 3}}));
    mirror->add("Enhancements", EnhancementRow(35, 6, {{"ParentId", 4}, {"ParentType", 3}}));
    // Has the same ParentId as the two questions above but another ParentType. It must stay out,
    // as a parent is matched by id and type together.
    mirror->add("Enhancements", EnhancementRow(36, 6, {{"ParentId", 4}, {"ParentType", 2}}));

    steps()->Enhancements.ImportCreedItems();
    // Questions of old parent 4 of type 3 are stored under the new parent 77 of type 3. Rows 35
    // and 40 match and come in by id.
    steps()->Enhancements.ImportQuestionSupportItems(4, 3, 77, 3);
    steps()->Enhancements.ImportStimulantItems();
    EXPECT_EQ(rows(QStringLiteral("SELECT Enhancement, ParentId, ParentType FROM Enhancements ORDER BY Id")),
              QStringList({"Item 10|0|0", "Item 20|0|0", "Item 30|0|0", "Item 35|77|3", "Item 40|77|3", "Item 15|0|0"}));

    fresh();
    // The type is worked out from the id: 1 gives 5, a creed, and 2 gives 6, a question.
    for (int id : {1, 2})
        mirror->add("Enhancements", EnhancementRow(id, 5 + id - 1));
    Edition5Options none;
    none.Creed = none.Question = none.Stimulant = false;
    steps(none)->Enhancements.ImportCreedItems();
    steps(none)->Enhancements.ImportQuestionSupportItems(0, 0, 0, 0);
    steps(none)->Enhancements.ImportStimulantItems();
    EXPECT_EQ(count(QStringLiteral("Enhancements")), 0);
}

// The same bad row has two outcomes. The creed step reports it in a box and returns, whereas the
// question step throws and leaves the reporting to its caller. In both, rows with a lower id stay
// stored and later ones are not reached.
TEST_F(Edition5SupportItems, ANullTextStopsCreedsWithABoxAndPassesQuestionFailuresUp)
{
    mirror->add("Enhancements", EnhancementRow(1, 5));
    mirror->add("Enhancements", EnhancementRow(2, 5, {{"Enhancement", QVariant()}}));
    mirror->add("Enhancements", EnhancementRow(3, 5));
    mirror->add("Enhancements", EnhancementRow(4, 6));
    mirror->add("Enhancements", EnhancementRow(5, 6, {{"Enhancement", QVariant()}}));
    mirror->add("Enhancements", EnhancementRow(6, 6));

    steps()->Enhancements.ImportCreedItems();
    EXPECT_EQ(errorBoxes(), QStringList({"frmVantrel5Import - ImportCreedItems"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Enhancement FROM Enhancements")), QStringList({"Item 1"}));

    // The box of the creed step would otherwise be counted below, where the question step must
    // show none.
    messages.clear();
    EXPECT_THROW(steps()->Enhancements.ImportQuestionSupportItems(0, 0, 0, 0), AppError);
    EXPECT_EQ(messages.count(), 0);
    // A step does not undo its own rows when it throws, so "Item 4" is still there. Undoing them
    // belongs to the whole run, as the RunAndReport test shows.
    EXPECT_EQ(rows(QStringLiteral("SELECT Enhancement FROM Enhancements")), QStringList({"Item 1", "Item 4"}));
}

// The journal: a routine entry as Id|EntryDate|topic|Contents|FContents.
TEST_F(Edition5SupportItems, JournalRowsBecomeEntriesOrMergeIntoTheDatesEntry)
{
    // The ids do not follow the dates: Id 1 is on the second day and Id 2 on the first. The entry
    // for d1 being stored before the one for d2 shows that the rows are read by date.
    const int d1 = Days::Make(2004, 1, 5), d2 = Days::Make(2004, 1, 6), d3 = Days::Make(2004, 1, 7);
    // Has the same words in each row, so it can be told which source was used. Where SearchText
    // says "first" and "second", those words are stored and not Tom and Jerry, hence the plain
    // text wins over the formatted one when it is there.
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Tom & <Jerry>\\par}");
    mirror->add("Journal", {{"Id", 1}, {"EntryDate", d2}, {"JournalEntry", rtf}, {"SearchText", QStringLiteral("Tom & <Jerry>")}});
    mirror->add("Journal", {{"Id", 2}, {"EntryDate", d1}, {"JournalEntry", rtf}, {"SearchText", QStringLiteral("first\r\nsecond")}});
    mirror->add("Journal", {{"Id", 3}, {"EntryDate", d2}, {"JournalEntry", rtf}, {"SearchText", QVariant()}});
    mirror->add("Journal", {{"Id", 4}, {"EntryDate", d3}, {"JournalEntry", rtf}, {"SearchText", QStringLiteral("merged")}});
    // The user's own entry on the third day, under a topic, formatted.
    const QString userRich = QStringLiteral("<html><body><p><b>Mine</b></p></body></html>");
    exec(QStringLiteral("INSERT INTO Journal (EntryDate, JournalTopicId, Contents, FContents) VALUES (?, 3, 'Mine', ?)"),
         {d3, userRich});

    Edition5Journal::ImportJournalEntries(target());
    const QString select = QStringLiteral("SELECT EntryDate, JournalTopicId, Contents, FContents FROM Journal ORDER BY Id");
    // The user's entry was stored first and so leads the list. It keeps its topic 3 and its bold
    // text, and the new paragraph goes in before the closing body tag. Entries made by the import
    // have topic 0, and their Contents start with a line break. FContents is built from the plain
    // text, with &, < and > escaped.
    const QStringList once{
        QStringLiteral("%1|3|Mine\r\nmerged|<html><body><p><b>Mine</b></p><p>merged</p></body></html>").arg(d3),
        QStringLiteral("%1|0|\r\nfirst\r\nsecond|<p>first</p><p>second</p>").arg(d1),
        // The second row of the date kept no plain text: the words of its
        // formatted text are merged.
        QStringLiteral("%1|0|\r\nTom & <Jerry>\r\nTom & <Jerry>|<p>Tom &amp; &lt;Jerry&gt;</p><p>Tom &amp; &lt;Jerry&gt;</p>").arg(d2),
    };
    EXPECT_EQ(rows(select), once);
    EXPECT_EQ(messages.count(), 0);

    // A second run merges every row again into the entries of the first.
    Edition5Journal::ImportJournalEntries(target());
    const QStringList twice = rows(select);
    // Stops the test here if the count is wrong, since indexing a shorter list below would be out
    // of range.
    ASSERT_EQ(twice.size(), 3);
    // Nothing marks a row as already imported, so the import can't be repeated without doubling
    // its texts. The merge puts one line break between the old contents and the added ones.
    EXPECT_EQ(twice[1], QStringLiteral("%1|0|\r\nfirst\r\nsecond\r\nfirst\r\nsecond|<p>first</p><p>second</p><p>first</p><p>second</p>").arg(d1));

    fresh();
    Edition5Options none;
    none.Journal = false;
    mirror->add("Journal", {{"Id", 1}, {"EntryDate", d1}, {"SearchText", QStringLiteral("x")}});
    // The option is tested through a whole run, which still succeeds with the journal switched
    // off.
    EXPECT_TRUE(importer(none).Run(ticket));
    EXPECT_EQ(count(QStringLiteral("Journal")), 0);
}

TEST_F(Edition5SupportItems, ANullJournalDateIsTriedOnceMoreAndThenPassedUp)
{
    // A Null date sorts first: nothing is stored.
    mirror->add("Journal", {{"Id", 1}, {"EntryDate", Days::Make(2004, 1, 5)}, {"SearchText", QStringLiteral("x")}});
    // Although it has the higher Id, this row is read first because of its Null date. That is why
    // the valid row is not stored either.
    mirror->add("Journal", {{"Id", 2}, {"EntryDate", QVariant()}, {"SearchText", QStringLiteral("x")}});
    EXPECT_THROW(Edition5Journal::ImportJournalEntries(target()), AppError);
    EXPECT_EQ(count(QStringLiteral("Journal")), 0);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Edition5SupportItems, TheScratchPadBecomesOneNewPage)
{
    // Page 1 is the routine's own and is checked separately, so this query sees just what the
    // import added. The new page must have IsDefault 0, leaving page 1 as the default at -1.
    const QString pages = QStringLiteral("SELECT Title, Contents, IsDefault FROM ScratchPad WHERE Id > 1 ORDER BY Id");
    const QString title = QStringLiteral("Imported From Vantrel 5.0");
    struct Case {
        const char* name;
        std::vector<QVariant> settings;  // the ScratchPad column of each Settings row
        QStringList expected;
    };
    // No Settings row and a row with an empty text are different cases: the first gives no page,
    // the second a page with one blank paragraph. In the RTF text the raw line breaks of the
    // source add nothing, and the last \par leaves no empty paragraph behind.
    const Case cases[] = {
        {"the first row only, a plain text escaped in paragraphs",
         {QStringLiteral("a < b\r\n& c"), QStringLiteral("second row")},
         {title + QStringLiteral("|<p>a &lt; b</p><p>&amp; c</p>|0")}},
        {"an empty text is still a page", {QStringLiteral("")}, {title + QStringLiteral("|<p><br /></p>|0")}},
        {"no row, no page", {}, {}},
        {"an RTF text reduced to its words and line breaks",
         {QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
                         "\r\n\\viewkind4\\pard\\cf1\\f0\\fs20 Caf\\'e9 \\{ok\\}\\par\r\n\\b Second\\b0  line\\par\r\n}")},
         {title + QStringLiteral("|<p>Caf\u00e9 {ok}</p><p>Second line</p>|0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        int id = 0;
        for (const QVariant& text : c.settings)
            mirror->add("Settings", {{"Id", ++id}, {"ScratchPad", text}});
        Edition5Journal::ImportScratchPadContents(target());
        EXPECT_EQ(rows(pages), c.expected);
        EXPECT_EQ(rows(QStringLiteral("SELECT Id, IsDefault FROM ScratchPad WHERE Id = 1")), QStringList({"1|-1"}));
    }
}

// The first run has its options off and ends with the completion message although it stores
// nothing. The second one uses the default options and must leave the routine as it was.
TEST_F(Edition5SupportItems, ARunShowsTheCompletionMessageOrReportsAFailureOnceAndStoresNothing)
{
    using Edition5ImportRules::Outcome;
    Edition5Options none;
    none.ObjectiveBranches = none.Creed = none.Question = none.Stimulant = none.Journal = none.ScratchPad = false;
    mirror->add("Enhancements", EnhancementRow(1, 5));
    EXPECT_EQ(Edition5ImportRules::RunAndReport(mirror->path(), none, routine), Outcome::Completed);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().icon, MsgIcon::Information);
    EXPECT_EQ(messages.last().prompt, QStringLiteral("The import from the Vantrel 5.0 routine is complete."));
    EXPECT_EQ(messages.last().title, QStringLiteral("Import Complete"));
    EXPECT_EQ(count(QStringLiteral("Enhancements")), 0);

    // A question without a text fails twice and ends the run: one plain
    // message naming the file, and nothing of the run is kept, not even
    // the creed stored before it.
    messages.clear();
    mirror->add("Enhancements", EnhancementRow(2, 6, {{"Enhancement", QVariant()}}));
    mirror->add("Enhancements", EnhancementRow(3, 7));
    // Differs from the path that is really opened, so the message can be seen to name the file
    // given for display.
    const QString shown = QStringLiteral("/old/Plans.rtn");
    EXPECT_EQ(Edition5ImportRules::RunAndReport(mirror->path(), {}, routine, shown), Outcome::Failed);
    EXPECT_EQ(errorBoxes(), QStringList());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    EXPECT_EQ(messages.last().title, QStringLiteral("Not Imported"));
    // The two-text form of arg replaces both markers in one pass, so a percent sign in the first
    // path is not taken for a marker.
    EXPECT_EQ(messages.last().prompt,
              QStringLiteral("Nothing was imported from the Vantrel 5.0 routine \"%1\": the import stopped at a "
                             "failure.\n\nInvalid use of Null\n\nNothing stored in the routine \"%2\" before was lost.")
                  .arg(shown, routine));
    // Direct calls keep the rows stored before a failure, but here the creed is gone as well: a
    // failed run is undone as a whole.
    EXPECT_EQ(count(QStringLiteral("Enhancements")), 0);
}

TEST(Edition5RichText, RtfIsReducedToItsWords)
{
    struct Case {
        const char* name;
        const char* rtf;
        const char* plain;
    };
    const Case cases[] = {
        {"groups of fonts, colours and styles dropped", "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0;}{\\stylesheet{\\s0 Normal;}}Hi}", "Hi"},
        {"an ignorable destination dropped", "{\\rtf1{\\*\\generator Writer;}Text}", "Text"},
        {"code page 1252 characters", "{\\rtf1 \\'80 \\'e9\\'fc}", "\u20ac \u00e9\u00fc"},
        {"a Unicode character and its stand-in", "{\\rtf1\\uc1 \\u8364?x}", "\u20acx"},
        {"escaped braces and backslash", "{\\rtf1 a\\{b\\}c\\\\d}", "a{b}c\\d"},
        {"paragraphs, line breaks and tabs", "{\\rtf1 one\\par two\\line three\\tab four\\par\\par}", "one\ntwo\nthree\tfour"},
        {"a control word's space delimiter is no text", "{\\rtf1\\b bold\\b0  plain}", "bold plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Edition5RichText::IsRtf(QString::fromUtf8(c.rtf)));
        EXPECT_EQ(Edition5RichText::RtfToPlainText(QString::fromUtf8(c.rtf)), QString::fromUtf8(c.plain));
    }
    // The RTF mark counts at the start of a text and not further in.
    EXPECT_FALSE(Edition5RichText::IsRtf(QStringLiteral("plain {\\rtf")));
}

} // namespace
