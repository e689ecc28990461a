// A sentence typed key by key into the journal's entry and the scratch
// pad's page while the disk fails under the routine (the kill-point
// library: every write failing as on a full disk, or the disk gone, no file
// opening and no sync working), and on a routine file the user may only
// read: no box, one notice over the editor, every key in the text, and the
// first key once the file can be written stores the whole sentence once and
// takes the notice away.

#include "JournalWindowFixture.h"

#include "journal/frmScratchPad.h"
#include "testsupport/FailingDisk.h"
#include "testsupport/KillPoint.h"
#include "ui/StoreNotice.h"

#include <QFile>
#include <QKeyEvent>
#include <QTextDocument>
#include <QtTest/QTest>


using namespace journaltest;

namespace {

const QString kWindowsChild = QStringLiteral(VANTREL_JOURNAL_WINDOWS_KILL_CHILD);
const QString kSentence = QStringLiteral("Ran two km today. Felt fine.");

class TypedOnAFailingDisk : public JournalWindowRoutine {
protected:
    // A fresh routine whose one scratch pad page holds "Notes: ".
    void prepare()
    {
        copyFresh();
        cRoutine::instance().FileName = file;
        exec(QStringLiteral("DELETE FROM ScratchPad"));
        exec(QStringLiteral("INSERT INTO ScratchPad (Title, Contents, IsDefault) VALUES ('Ideas', 'Notes: ', -1)"));
    }
    QString page()
    {
        db::Database d = db::Database::open(file);
        QTextDocument stored;
        stored.setHtml(d.scalar(QStringLiteral("SELECT Contents FROM ScratchPad")).toString());
        return stored.toPlainText();
    }
};

TEST_F(TypedOnAFailingDisk, EachWindowTellsOnceInItsNoticeAndStoresTheWholeSentenceOnceTheDiskWorks)
{
    struct Case {
        const char* name;
        const char* action;
        bool diskGone;
        const char* notice;
    } cases[] = {
        {"journal, full disk", "entrysentence", false, "The journal entry for Wed. Mar. 12, 2025 is not saved yet: the disk"},
        {"journal, disk gone", "entrysentence", true, "The journal entry for Wed. Mar. 12, 2025 is not saved yet: the routine file"},
        {"scratch pad, disk gone", "sentence", true, "The scratch pad page \"Ideas\" is not saved yet: the routine file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        KillPoint::Runner child(kWindowsChild, {QString::fromLatin1(c.action), file, QString::number(kToday), kSentence});
        const KillPoint::Outcome outcome = c.diskGone ? child.RunDiskGoneFrom(1) : child.RunDiskFullFrom(1);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
        const QStringList lines = outcome.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 5) << outcome.output.toStdString();
        EXPECT_EQ(lines.at(0), QLatin1String("boxes 0"));
        EXPECT_EQ(lines.at(1), QLatin1String("notices 1"));
        EXPECT_TRUE(lines.at(2).startsWith(QLatin1String("notice ") + QLatin1String(c.notice))) << lines.at(2).toStdString();
        EXPECT_TRUE(lines.at(2).contains(file)) << lines.at(2).toStdString();
        EXPECT_EQ(lines.at(3), QLatin1String("after hidden"));
        if (QLatin1String(c.action) == QLatin1String("entrysentence")) {
            EXPECT_EQ(entries(), QStringList{entry(kToday, 0, kSentence)});
        } else {
            EXPECT_EQ(page(), QStringLiteral("Notes: ") + kSentence);
            EXPECT_EQ(entries(), QStringList());
        }
    }
}

TEST_F(TypedOnAFailingDisk, OnARoutineTheUserMayOnlyReadTheKeysStayInTheEntryAndAreStoredOnceItCanBeWritten)
{
    open();
    messages.clear();
    QTextEdit& editor = *window->rtfJournal;
    editor.setFocus();
    const QString first = QStringLiteral("Gym day");
    int notices = 0;
    {
        ReadOnlyRoutine readOnly(file);
        for (const QChar c : first) {
            const bool shown = window->lblNotSaved->Holding();
            QTest::keyClick(&editor, c.toLatin1());
            if (!shown && window->lblNotSaved->Holding())
                ++notices;
        }
        EXPECT_EQ(shown(), first);
        EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : "");
        EXPECT_EQ(notices, 1);
        EXPECT_TRUE(window->lblNotSaved->text().startsWith(QLatin1String("The journal entry for Wed. Mar. 12, 2025 is not saved yet")))
            << window->lblNotSaved->text().toStdString();
        // Closing the window keeps it, with the text, after one message.
        EXPECT_FALSE(window->close());
        EXPECT_EQ(messages.count(), 1);
        EXPECT_TRUE(window->isVisible());
    }
    QTest::keyClicks(&editor, QStringLiteral(", legs"));
    EXPECT_FALSE(window->lblNotSaved->Holding());
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(entries(), QStringList{entry(kToday, 0, QStringLiteral("Gym day, legs"))});
}

} // namespace
