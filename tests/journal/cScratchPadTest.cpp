// Scratch pad pages on routines made by the program's own creation code:
// finding the default page as one table of cases, clearing the marks, the
// page's own row, and what the title dialog's OK stores in add mode.

#include "JournalFixture.h"

#include "journal/NamingDialogRules.h"
#include "journal/cScratchPad.h"

#include <functional>

using namespace journaltest;

namespace {

class ScratchPadPages : public JournalRoutine {
protected:
    cScratchPad Page(qint32 id = -1)
    {
        cScratchPad p;
        p.SetDefaults();
        p.FileName = file;
        p.Id = id;
        return p;
    }

    // A new routine holds page 1, the default; two more pages, unmarked.
    void addPages()
    {
        for (const char* title : {"Ideas", "Errands"})
            exec(QStringLiteral("INSERT INTO ScratchPad (Title, Contents, IsDefault) VALUES (?, 'text', 0)"),
                 {QString::fromLatin1(title)});
    }

    // The pages as Id|Title|IsDefault.
    QStringList pages()
    {
        QStringList lines;
        db::Database d = db::Database::open(file);
        db::Query q(d, QStringLiteral("SELECT Id, Title, IsDefault FROM ScratchPad ORDER BY Id"));
        while (q.next())
            lines << QStringLiteral("%1|%2|%3").arg(q.toInt(0)).arg(q.text(1)).arg(q.toInt(2));
        return lines;
    }
};

TEST_F(ScratchPadPages, TheDefaultPageIsFoundOrMarked)
{
    struct Case {
        const char* name;
        const char* change;  // SQL run on the routine first, or null
        qint32 id;           // what GetDefaultId gives
        QStringList after;   // the pages afterwards
        int beeps;
    };
    const Case cases[] = {
        {"the one marked page", nullptr, 1, {"1|My Scratch Pad|-1", "2|Ideas|0", "3|Errands|0"}, 0},
        {"a marked page that is not the first", "UPDATE ScratchPad SET IsDefault = (Id = 3) * -1", 3,
         {"1|My Scratch Pad|0", "2|Ideas|0", "3|Errands|-1"}, 0},
        {"two marked pages: the older", "UPDATE ScratchPad SET IsDefault = (Id > 1) * -1", 2,
         {"1|My Scratch Pad|0", "2|Ideas|-1", "3|Errands|-1"}, 0},
        {"none marked: the lowest page is marked in the file", "UPDATE ScratchPad SET IsDefault = 0", 1,
         {"1|My Scratch Pad|-1", "2|Ideas|0", "3|Errands|0"}, 0},
        {"the default page deleted: the lowest remaining page", "DELETE FROM ScratchPad WHERE Id = 1", 2,
         {"2|Ideas|-1", "3|Errands|0"}, 0},
        {"no pages at all: a beep and -1", "DELETE FROM ScratchPad", -1, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openFreshRoutine();
        addPages();
        if (c.change)
            exec(QString::fromLatin1(c.change));
        feedback.beeps = 0;
        cScratchPad page = Page(9);
        page.Title = QStringLiteral("held");
        page.GetDefaultId();
        EXPECT_EQ(page.Id, c.id);
        EXPECT_EQ(page.Title, QStringLiteral("held"));
        EXPECT_EQ(pages(), c.after);
        EXPECT_EQ(feedback.beeps, c.beeps);
        // A second call finds the same page by its mark.
        page.GetDefaultId();
        EXPECT_EQ(page.Id, c.id);
        EXPECT_EQ(pages(), c.after);
    }
}

TEST_F(ScratchPadPages, DeletingTheDefaultPageThroughThePageAndFindingTheNext)
{
    addPages();
    cScratchPad page = Page();
    page.GetDefaultId();
    ASSERT_EQ(page.Id, 1);
    page.Delete();
    EXPECT_EQ(pages(), QStringList({"2|Ideas|0", "3|Errands|0"}));
    page.SetDefaults();
    page.GetDefaultId();
    EXPECT_EQ(page.Id, 2);
    page.LoadFromId();
    EXPECT_EQ(page.Title, QStringLiteral("Ideas"));
    EXPECT_TRUE(page.IsDefault);
    EXPECT_EQ(pages(), QStringList({"2|Ideas|-1", "3|Errands|0"}));
    EXPECT_EQ(feedback.beeps, 0);
}

TEST_F(ScratchPadPages, ClearingTheMarksLeavesTheObjectsFlag)
{
    addPages();
    exec(QStringLiteral("UPDATE ScratchPad SET IsDefault = -1"));
    cScratchPad page = Page(2);
    page.LoadFromId();
    ASSERT_TRUE(page.IsDefault);
    page.SetAllDefaultOff();
    EXPECT_TRUE(page.IsDefault);
    EXPECT_EQ(pages(), QStringList({"1|My Scratch Pad|0", "2|Ideas|0", "3|Errands|0"}));
    // Marking the page is the clearing and then its own update.
    page.Update();
    EXPECT_EQ(pages(), QStringList({"1|My Scratch Pad|0", "2|Ideas|-1", "3|Errands|0"}));
}

TEST_F(ScratchPadPages, ThePagesOwnRowAndWhatAMissingRowAnswers)
{
    addPages();
    exec(QStringLiteral("UPDATE ScratchPad SET Contents = NULL WHERE Id = 3"));
    cScratchPad page = Page(3);
    page.Contents = QStringLiteral("kept");
    page.LoadFromId();
    EXPECT_EQ(page.Title, QStringLiteral("Errands"));
    EXPECT_EQ(page.Contents, QStringLiteral("kept"));  // Null keeps the member
    EXPECT_FALSE(page.IsDefault);

    page.Title = QStringLiteral("Shopping");
    page.Contents = QStringLiteral("milk");
    EXPECT_TRUE(page.Update());
    EXPECT_EQ(rows(QStringLiteral("ScratchPad")).last(), QStringLiteral("3|Shopping|milk|0"));
    EXPECT_EQ(feedback.beeps, 0);

    // Gone behind the object: the update beeps and writes nothing, the load
    // beeps and keeps what the object held.
    exec(QStringLiteral("DELETE FROM ScratchPad WHERE Id = 3"));
    const QStringList before = rows(QStringLiteral("ScratchPad"));
    EXPECT_FALSE(page.Update());
    EXPECT_EQ(rows(QStringLiteral("ScratchPad")), before);
    page.LoadFromId();
    EXPECT_EQ(page.Id, -1);
    EXPECT_EQ(page.Title, QStringLiteral("Shopping"));
    EXPECT_EQ(feedback.beeps, 2);
    EXPECT_EQ(messages.count(), 0);
}

// The title dialog's OK in add mode, on the object of the page the scratch
// pad shows: a new empty page, not the default, in the same file.
TEST_F(ScratchPadPages, AddingAPageOnTheShownPagesObjectGivesANewEmptyPage)
{
    cScratchPad page = Page();
    page.GetDefaultId();
    page.LoadFromId();
    page.Contents = QStringLiteral("typed on the first page");
    ASSERT_TRUE(page.IsDefault);
    page.Title.clear();  // as the scratch pad's add button does

    EXPECT_EQ(NamingDialogRules::ConfirmPageTitle(page, EditorMode::Add, QStringLiteral("  Ideas ")),
              NamingDialogRules::Confirmation::Stored);
    EXPECT_EQ(page.Id, 2);
    EXPECT_EQ(page.Title, QStringLiteral("Ideas"));
    EXPECT_TRUE(page.Contents.isEmpty());
    EXPECT_FALSE(page.IsDefault);
    EXPECT_FALSE(page.WasCancelled);
    EXPECT_EQ(page.FileName, file);
    EXPECT_EQ(rows(QStringLiteral("ScratchPad")).last(), QStringLiteral("2|Ideas||0"));
    EXPECT_EQ(pages(), QStringList({"1|My Scratch Pad|-1", "2|Ideas|0"}));
}

} // namespace
