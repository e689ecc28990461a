// The journal and the scratch pad windows when a store fails (another
// program holds the routine): one plain message names what was not saved,
// the editor keeps what the user typed and stays on its date, topic or page
// instead of moving on, and once the routine is free the same store keeps
// it; a new entry refused once is added, not lost, the next time. At a key,
// each window tells it once in a notice over its editor, in place of a box,
// tries again at every key and drops the notice once a store works.

#include "JournalWindowFixture.h"

#include "journal/frmScratchPad.h"
#include "ui/StoreNotice.h"
#include "testsupport/OtherProcess.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>

#include <limits>

using namespace journaltest;

namespace {


void releaseKey(QWidget& editor, Qt::Key key)
{
    QKeyEvent released(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&editor, &released);
}

class FailedStore : public JournalWindowRoutine {
protected:
    // The one message shown since the last look, which names `what`.
    void ExpectOneMessageNaming(const QString& what)
    {
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, QStringLiteral("Not Saved"));
        EXPECT_TRUE(messages.last().prompt.startsWith(what)) << messages.last().prompt.toStdString();
        messages.clear();
    }
    // The user picks a day on the calendar.
    void PickDay(DayNumber day)
    {
        window->pubLoading = true;
        window->ctCurDate->SetDay(day);
        window->pubLoading = false;
        window->DayPicked();
    }
};

TEST_F(FailedStore, TheJournalKeepsANewEntryOnItsDateAndAddsItOnceTheRoutineIsFree)
{
    addEntry(kToday - 1, 0, QStringLiteral("yesterday"));
    open();
    type(QStringLiteral("Ran 10 km"));
    {
        HeldByOtherProcess other(file);
        ASSERT_TRUE(other.ready());
        PickDay(kToday - 1);
    }
    ExpectOneMessageNaming(QStringLiteral("The journal entry for Wed. Mar. 12, 2025"));
    EXPECT_EQ(shown(), QStringLiteral("Ran 10 km"));
    EXPECT_EQ(window->ctCurDate->Day(), kToday);
    EXPECT_EQ(ProgramState::current().JournalCurrentDate, kToday);
    EXPECT_EQ(window->pubJournal.Id, -1) << "still to be added";

    PickDay(kToday - 1);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(entries(), (QStringList{entry(kToday - 1, 0, QStringLiteral("yesterday")),
                                      entry(kToday, 0, QStringLiteral("Ran 10 km"))}));
    EXPECT_EQ(shown(), QStringLiteral("yesterday"));
}

TEST_F(FailedStore, TheJournalKeepsAnEditedEntryUnderItsTopic)
{
    const qint32 work = addTopic(QStringLiteral("Work"));
    addEntry(kToday, 0, QStringLiteral("Ran"));
    addEntry(kToday, work, QStringLiteral("standup"));
    open();
    window->SelectRow(0);
    window->TopicSelected(0);
    type(QStringLiteral("Ran far"));
    {
        HeldByOtherProcess other(file);
        ASSERT_TRUE(other.ready());
        window->SelectRow(1);
        window->TopicSelected(1);
    }
    ExpectOneMessageNaming(QStringLiteral("The journal entry for Wed. Mar. 12, 2025"));
    EXPECT_EQ(shown(), QStringLiteral("Ran far"));
    EXPECT_EQ(window->SelectedRow(), 0);

    window->SelectRow(1);
    window->TopicSelected(1);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(entries(), (QStringList{entry(kToday, 0, QStringLiteral("Ran far")),
                                      entry(kToday, work, QStringLiteral("standup"))}));
    EXPECT_EQ(shown(), QStringLiteral("standup"));
}

TEST_F(FailedStore, TheScratchPadKeepsThePageAndItsTextAndStoresThemOnceTheRoutineIsFree)
{
    exec(QStringLiteral("DELETE FROM ScratchPad"));
    exec(QStringLiteral("INSERT INTO ScratchPad (Title, Contents, IsDefault) VALUES ('Home', 'old', -1)"));
    exec(QStringLiteral("INSERT INTO ScratchPad (Title, Contents, IsDefault) VALUES ('Work', 'w', 0)"));
    frmScratchPad pad;
    const qint32 home = pad.pubScratchPad.Id;
    pad.rtfScratchPad->setPlainText(QStringLiteral("call the bank"));
    {
        HeldByOtherProcess other(file);
        ASSERT_TRUE(other.ready());
        pad.cboScratchPadTopics->setCurrentIndex(pad.cboScratchPadTopics->findText(QStringLiteral("Work")));
        pad.SwitchPage();
    }
    ExpectOneMessageNaming(QStringLiteral("The scratch pad page \"Home\""));
    EXPECT_EQ(pad.pubScratchPad.Id, home);
    EXPECT_EQ(pad.cboScratchPadTopics->currentText(), QStringLiteral("Home"));
    EXPECT_EQ(pad.rtfScratchPad->toPlainText(), QStringLiteral("call the bank"));

    EXPECT_TRUE(pad.SaveScratchPadEntry());
    db::Database d = db::Database::open(file);
    QTextDocument stored;
    stored.setHtml(d.scalar(QStringLiteral("SELECT Contents FROM ScratchPad WHERE Id = ?"), {home}).toString());
    EXPECT_EQ(stored.toPlainText(), QStringLiteral("call the bank"));
}

TEST_F(FailedStore, ClosingTheScratchPadIsRefusedWithItsTextUntilThePageIsStored)
{
    exec(QStringLiteral("DELETE FROM ScratchPad"));
    exec(QStringLiteral("INSERT INTO ScratchPad (Title, Contents, IsDefault) VALUES ('Home', 'old', -1)"));
    QPointer<frmScratchPad> pad = new frmScratchPad;
    pad->show();
    pad->rtfScratchPad->setPlainText(QStringLiteral("call the bank\nand the school"));
    {
        HeldByOtherProcess other(file);
        ASSERT_TRUE(other.ready());
        EXPECT_FALSE(pad->close());
    }
    ExpectOneMessageNaming(QStringLiteral("The scratch pad page \"Home\""));
    QApplication::processEvents();
    ASSERT_TRUE(pad);
    EXPECT_TRUE(pad->isVisible());
    EXPECT_EQ(pad->rtfScratchPad->toPlainText(), QStringLiteral("call the bank\nand the school"));
    EXPECT_EQ(cWindow::instance().IsWindowOpen(QStringLiteral("ScratchPad")), pad->pubId) << "still registered";

    // The routine is free again: the close stores the page and closes.
    EXPECT_TRUE(pad->close());
    EXPECT_EQ(messages.count(), 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pad);
    EXPECT_EQ(cWindow::instance().IsWindowOpen(QStringLiteral("ScratchPad")), -1);
    db::Database d = db::Database::open(file);
    QTextDocument stored;
    stored.setHtml(d.scalar(QStringLiteral("SELECT Contents FROM ScratchPad")).toString());
    EXPECT_EQ(stored.toPlainText(), QStringLiteral("call the bank\nand the school"));
}

TEST_F(FailedStore, AKeyInTheJournalTellsARefusedStoreInItsNoticeNotInABoxAndTheNextFreeKeyStores)
{
    addEntry(kToday, 0, QStringLiteral("Ran"));
    open();
    QTextEdit& editor = *window->rtfJournal;
    editor.setPlainText(QStringLiteral("typed"));
    {
        HeldByOtherProcess other(file);
        ASSERT_TRUE(other.ready());
        releaseKey(editor, Qt::Key_D);
        ASSERT_TRUE(window->lblNotSaved->Holding());
        EXPECT_TRUE(window->lblNotSaved->text().startsWith(QLatin1String("The journal entry for Wed. Mar. 12, 2025 is not saved yet")))
            << window->lblNotSaved->text().toStdString();
        editor.setPlainText(QStringLiteral("typed more"));
        releaseKey(editor, Qt::Key_E);
        // A format applied and a refresh of the window tell nothing more.
        window->btnBold->click();
        window->Redraw();
        EXPECT_EQ(shown(), QStringLiteral("typed more"));
        EXPECT_TRUE(window->lblNotSaved->Holding());
    }
    EXPECT_EQ(messages.count(), 0);
    // The routine is free again: the next key stores the entry as it stands.
    editor.setPlainText(QStringLiteral("typed more!"));
    releaseKey(editor, Qt::Key_Exclam);
    EXPECT_FALSE(window->lblNotSaved->Holding());
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(entries(), QStringList{entry(kToday, 0, QStringLiteral("typed more!"))});
}

// A routine whose journal has given the largest entry number there is (a
// damaged file) refuses every new entry, and the engine calls that a full
// disk: the notice says what it is, in plain words, not that the disk is
// full, and the window keeps what was typed.
TEST_F(FailedStore, AJournalThatHasUsedUpItsEntryNumbersIsToldSoNotAsAFullDisk)
{
    addEntry(kToday - 1, 0, QStringLiteral("yesterday"));
    exec(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = 'Journal'"),
         {std::numeric_limits<qint64>::max()});
    open();
    QTextEdit& editor = *window->rtfJournal;
    editor.setPlainText(QStringLiteral("typed"));
    releaseKey(editor, Qt::Key_D);
    ASSERT_TRUE(window->lblNotSaved->Holding());
    const QString told = window->lblNotSaved->text();
    EXPECT_TRUE(told.startsWith(QLatin1String("The journal entry for Wed. Mar. 12, 2025 is not saved yet")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QLatin1String("The file has room, but one of its lists has used up the numbers it "
                                            "gives to new entries, which happens only to a damaged file.")))
        << told.toStdString();
    EXPECT_FALSE(told.contains(QLatin1String("disk"), Qt::CaseInsensitive)) << told.toStdString();
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(shown(), QStringLiteral("typed"));
    EXPECT_EQ(entries(), QStringList{entry(kToday - 1, 0, QStringLiteral("yesterday"))});
}

TEST_F(FailedStore, TheScratchPadTellsARefusedKeyInItsNoticeNotInABoxAndTheNextFreeKeyStores)
{
    exec(QStringLiteral("DELETE FROM ScratchPad"));
    exec(QStringLiteral("INSERT INTO ScratchPad (Title, Contents, IsDefault) VALUES ('Home', 'old', -1)"));
    frmScratchPad pad;
    QTextEdit& editor = *pad.rtfScratchPad;
    editor.setPlainText(QStringLiteral("typed"));
    {
        HeldByOtherProcess other(file);
        ASSERT_TRUE(other.ready());
        releaseKey(editor, Qt::Key_D);
        ASSERT_FALSE(pad.lblNotSaved->isHidden());
        const QString notice = pad.lblNotSaved->text();
        EXPECT_TRUE(notice.startsWith(QLatin1String("The scratch pad page \"Home\" is not saved yet"))) << notice.toStdString();
        editor.setPlainText(QStringLiteral("typed more"));
        releaseKey(editor, Qt::Key_E);
        EXPECT_FALSE(pad.lblNotSaved->isHidden());
        // Refreshing the window (another window's change) tells nothing more.
        pad.Redraw();
        EXPECT_EQ(editor.toPlainText(), QStringLiteral("typed more"));
    }
    EXPECT_EQ(messages.count(), 0);
    // The routine is free again: the next key stores the page as it stands.
    releaseKey(editor, Qt::Key_Shift);
    EXPECT_TRUE(pad.lblNotSaved->isHidden());
    EXPECT_EQ(messages.count(), 0);
    QTextDocument stored;
    db::Database d = db::Database::open(file);
    stored.setHtml(d.scalar(QStringLiteral("SELECT Contents FROM ScratchPad")).toString());
    EXPECT_EQ(stored.toPlainText(), QStringLiteral("typed more"));
}

} // namespace
