// Journal entries of an edition-5 file whose plain text was never kept (a
// Null or empty SearchText): each arrives with the words of its formatted
// text, an RTF text reduced to its words and a plain one as it is.

#include "Edition5Fixture.h"

#include "import/edition5/Edition5ImportRules.h"
#include "testsupport/Edition5JetFile.h"

using namespace edition5test;

namespace {

class Edition5JournalText : public Edition5Routine {};

TEST_F(Edition5JournalText, AnEntryWithoutPlainTextArrivesWithTheWordsOfItsFormattedText)
{
    const int d1 = Days::Make(2004, 2, 1), d2 = Days::Make(2004, 2, 2), d3 = Days::Make(2004, 2, 3);
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Caf\\'e9 run\\par\r\n"
                                       "\\b Second\\b0  line\\par\r\n}");
    const QString select = QStringLiteral("SELECT EntryDate, JournalTopicId, Contents, FContents FROM Journal ORDER BY Id");
    const QStringList expected{
        QStringLiteral("%1|0|\r\nCaf\u00e9 run\r\nSecond line|<p>Caf\u00e9 run</p><p>Second line</p>").arg(d1),
        QStringLiteral("%1|0|\r\nWalked 5 km\r\nfelt <good>|<p>Walked 5 km</p><p>felt &lt;good&gt;</p>").arg(d2),
        // Where both are kept the plain text is the one taken.
        QStringLiteral("%1|0|\r\nplain words|<p>plain words</p>").arg(d3),
    };
    for (const auto version : {JetWriter::Version::Jet3, JetWriter::Version::Jet4}) {
        SCOPED_TRACE(version == JetWriter::Version::Jet3 ? "Jet 3" : "Jet 4");
        fresh();
        Edition5JetFile file(version);
        file.add("Journal", {{"Id", 1}, {"EntryDate", d1}, {"JournalEntry", rtf}, {"SearchText", QVariant()}});
        file.add("Journal", {{"Id", 2},
                             {"EntryDate", d2},
                             {"JournalEntry", QStringLiteral("Walked 5 km\r\nfelt <good>")},
                             {"SearchText", QStringLiteral("")}});
        file.add("Journal",
                 {{"Id", 3}, {"EntryDate", d3}, {"JournalEntry", rtf}, {"SearchText", QStringLiteral("plain words")}});
        const QString path = tmp.file(QStringLiteral("Journal%1.rtn").arg(int(version)));
        ASSERT_TRUE(file.write(path));
        Edition5Options journalOnly;
        journalOnly.ObjectiveBranches = journalOnly.Creed = journalOnly.Question = journalOnly.Stimulant = false;
        journalOnly.ScratchPad = false;
        EXPECT_EQ(Edition5ImportRules::ImportNow(path, journalOnly, routine), Edition5ImportRules::Outcome::Completed);
        EXPECT_EQ(rows(select), expected);
    }
}

} // namespace
