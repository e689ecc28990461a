// The journal's topic dialog and the scratch pad's page-title dialog, as the
// windows' Add buttons show them, left after an OK the user was told
// "Perhaps Not Saved" of: the routine's disk gone around the sync that
// makes the OK's commit (the kill-point library, in a child process: this
// test program run again on its own disabled child test). While the disk
// is still gone, Escape, Cancel and the close box keep the dialog open with
// the name typed and say why. Once it is back, each finds the OK out
// first: stored, and the dialog says so, closes as confirmed and the
// window lists the name once; not stored, and it closes as cancelled,
// nothing listed. The same name added again then leaves one row.

#include "JournalWindowFixture.h"

#include "journal/ScratchPadTitlePort.h"
#include "journal/frmJournalTopic.h"
#include "journal/frmScratchPad.h"
#include "journal/frmScratchPadTitle.h"
#include "services/cTranslator.h"
#include "testsupport/KillPoint.h"
#include "ui/UiTestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdio>

using namespace journaltest;

namespace {

const QString kName = QStringLiteral("Sport");
// What the child runs: the dialog ("topic" or "page") and the way of
// leaving it ("escape", "cancel", "close").
const char* const kDialog = "VANTREL_TEST_NAMING_DIALOG";
const char* const kDoor = "VANTREL_TEST_NAMING_DOOR";

QString Words(const char* key)
{
    return cTranslator().GetContents(QString::fromLatin1(key));
}

void press(QWidget& target, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &down);
}

void leave(NamingDialog& dialog, QLineEdit& box, const QString& door)
{
    if (door == QLatin1String("escape"))
        press(box, Qt::Key_Escape);
    else if (door == QLatin1String("cancel"))
        dialog.btnCancel->click();
    else
        dialog.close();
}

class NamingDialogsInDoubt : public JournalWindowRoutine {
protected:
    // The boxes shown from `from` on, a line each: "box<TAB>title<TAB>text".
    void SayBoxes(int from) const
    {
        for (int i = from; i < messages.count(); ++i)
            std::printf("box\t%s\t%s\n", qPrintable(messages.messages[size_t(i)].title),
                        qPrintable(QString(messages.messages[size_t(i)].prompt).replace(QLatin1Char('\n'), u' ')));
    }
    // How many rows of the window's list and of the file carry the name.
    void SayRows(const char* when, bool topic, const frmScratchPad* pad) const
    {
        int listed = 0;
        if (topic) {
            for (int i = 0; i < window->ctJournalEntries->topLevelItemCount(); ++i)
                listed += window->ctJournalEntries->topLevelItem(i)->text(2) == kName ? 1 : 0;
        } else {
            for (int i = 0; i < pad->cboScratchPadTopics->count(); ++i)
                listed += pad->cboScratchPadTopics->itemText(i) == kName ? 1 : 0;
        }
        const QString sql = topic ? QStringLiteral("SELECT COUNT(*) FROM JournalTopics WHERE Topic = ?")
                                  : QStringLiteral("SELECT COUNT(*) FROM ScratchPad WHERE Title = ?");
        const int stored = rowsOf(sql, {kName}).value(0).toInt();
        std::printf("%s listed %d stored %d\n", when, listed, stored);
    }
};

// The child: the journal (or the scratch pad) on the routine; Add, the name
// typed, Enter with the disk failing; where the dialog stays, the door
// while the disk is still gone, then once it is back; then Add again with
// the same name. Says what it saw, a line each.
TEST_F(NamingDialogsInDoubt, DISABLED_Child)
{
    const bool topic = qgetenv(kDialog) == "topic";
    const QString door = qEnvironmentVariable(kDoor);
    InstallJournalTopicDialog();
    InstallScratchPadTitleDialog();
    open();
    std::unique_ptr<frmScratchPad> pad;
    if (!topic) {
        pad = std::make_unique<frmScratchPad>();
        pad->show();
        QApplication::processEvents();
    }
    QPushButton* add = topic ? window->btnAdd : pad->btnAdd;
    // The strings lie beside the program, not on the routine's disk: held
    // open before that disk fails.
    Words("UserAction.MayBeStoredTitle");
    const auto boxOf = [topic](QDialog& shown) {
        return topic ? dynamic_cast<frmJournalTopic&>(shown).txtTopic : dynamic_cast<frmScratchPadTitle&>(shown).txtTitle;
    };

    uitest::ScriptedModal modal;
    modal.then([&](QDialog& shown) {
        auto& dialog = dynamic_cast<NamingDialog&>(shown);
        QLineEdit* box = boxOf(shown);
        box->setText(kName);
        int from = messages.count();
        KillPoint::Arm();
        press(*box, Qt::Key_Return);
        const bool open = dialog.isVisible();
        std::printf("ok: %s\n", open ? "open" : "closed");
        SayBoxes(from);
        if (open) {
            from = messages.count();
            leave(dialog, *box, door);
            std::printf("gone: %s %s\n", dialog.isVisible() ? "open" : "closed", qPrintable(box->text()));
            SayBoxes(from);
        }
        KillPoint::Disarm();
        if (dialog.isVisible()) {
            from = messages.count();
            leave(dialog, *box, door);
            std::printf("back: %s\n", dialog.isVisible() ? "open" : "closed");
            SayBoxes(from);
        }
    });
    add->click();
    SayRows("first", topic, pad.get());
    modal.then([&](QDialog& shown) {
        boxOf(shown)->setText(kName);
        press(*boxOf(shown), Qt::Key_Return);
        std::printf("again: %s\n", shown.isVisible() ? "open" : "closed");
    });
    add->click();
    SayRows("again", topic, pad.get());
    std::fflush(stdout);
}

// The child run for the dialog and each way of leaving it, once to count
// its calls and then with the disk gone from each sync of its OK: where
// that OK was told "perhaps", what each way of leaving did, by the file's
// answer.
void EachWayOfLeavingAfterPerhaps(const char* dialog)
{
    const QString perhaps = Words("UserAction.MayBeStoredTitle");
    const QString stillUnknown = Words("UnsavedChangesGuard.PerhapsTitle");
    const QString savedAfterAll = Words("UnsavedChangesGuard.StoredTitle");
    qputenv(kDialog, dialog);
    for (const char* door : {"escape", "cancel", "close"}) {
        SCOPED_TRACE(door);
        qputenv(kDoor, door);
        KillPoint::Runner child(QCoreApplication::applicationFilePath(),
                                {QStringLiteral("--gtest_filter=NamingDialogsInDoubt.DISABLED_Child"),
                                 QStringLiteral("--gtest_also_run_disabled_tests")});
        const std::vector<KillPoint::Call> calls = child.CountCalls();
        ASSERT_FALSE(calls.empty());
        int foundStored = 0;
        int foundNotStored = 0;
        KillPoint::DiskGoneFromEachSync(child, calls, [] {}, [&](const KillPoint::Outcome& outcome) {
            const QString said = outcome.output;
            const std::string told = said.toStdString();
            ASSERT_EQ(outcome.exitCode, 0) << told;
            if (said.contains(QStringLiteral("\nok: closed\n"))) {
                // Stored and told so: a second add is the user's own.
                EXPECT_TRUE(said.contains(QStringLiteral("\nfirst listed 1 stored 1\n"))) << told;
                EXPECT_TRUE(said.contains(QStringLiteral("\nagain listed 2 stored 2\n"))) << told;
                return;
            }
            // Else the name added again is there once.
            EXPECT_TRUE(said.contains(QStringLiteral("\nagain: closed\nagain listed 1 stored 1\n"))) << told;
            if (!said.contains(QStringLiteral("\t") + perhaps + QLatin1Char('\t')))
                return;  // told plainly that nothing was stored
            // While the disk is gone the dialog stays with the name and
            // says why; it claims nothing.
            const QString gone = said.section(QStringLiteral("gone: "), 1).section(QStringLiteral("back: "), 0, 0);
            EXPECT_TRUE(gone.startsWith(QStringLiteral("open ") + kName + QLatin1Char('\n'))) << told;
            EXPECT_TRUE(gone.contains(QStringLiteral("\t") + stillUnknown + QLatin1Char('\t'))) << told;
            EXPECT_FALSE(gone.contains(savedAfterAll)) << told;

            const QString back = said.section(QStringLiteral("back: "), 1).section(QStringLiteral("first listed"), 0, 0);
            EXPECT_TRUE(back.startsWith(QStringLiteral("closed\n"))) << told;
            if (said.contains(QStringLiteral("\nfirst listed 1 stored 1\n"))) {
                ++foundStored;
                // Told, once, in words that name it.
                EXPECT_EQ(back.count(QStringLiteral("box\t")), 1) << told;
                EXPECT_TRUE(back.contains(QStringLiteral("\t") + savedAfterAll + QLatin1Char('\t'))) << told;
                EXPECT_TRUE(back.contains(QLatin1Char('"') + kName + QLatin1Char('"'))) << told;
            } else {
                ++foundNotStored;
                EXPECT_TRUE(said.contains(QStringLiteral("\nfirst listed 0 stored 0\n"))) << told;
                EXPECT_FALSE(back.contains(QStringLiteral("box\t"))) << told;
            }
        });
        // The disk went after the routine kept the OK, and before.
        EXPECT_GT(foundStored, 0);
        EXPECT_GT(foundNotStored, 0);
    }
    qunsetenv(kDialog);
    qunsetenv(kDoor);
}

TEST_F(NamingDialogsInDoubt, TheTopicDialogFindsTheOkOutAtEachWayOfLeavingAndTheTopicIsAddedOnce)
{
    EachWayOfLeavingAfterPerhaps("topic");
}

TEST_F(NamingDialogsInDoubt, ThePageTitleDialogFindsTheOkOutAtEachWayOfLeavingAndThePageIsAddedOnce)
{
    EachWayOfLeavingAfterPerhaps("page");
}

} // namespace
