/*
 * Drives the settings dialog through its own widgets and checks three things after each OK or
 * Cancel: the message shown, the settings object and the stored file. The fixture loads settings,
 * changes one term, stores them and keeps a text snapshot of the store. A refused or cancelled
 * dialog has to leave that snapshot matching. An accepted one is checked by loading a second
 * settings object. Scripted ports stand in for the message box and the folder browser, so no test
 * waits for a user.
 */
#include "LifecycleTestSupport.h"
#include "routine/cGlobalSettings.h"
#include "routine/frmGlobalSettings.h"
#include "testsupport/FailingDisk.h"
#include "testsupport/ScriptedPorts.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QApplication>
#include <gtest/gtest.h>

using namespace lifecycletest;

namespace {

// The order matters: positions 0 to 6 are also the indexes of the dialog's term boxes, and 7
// stands for the files folder. Message keys and expected focus are both derived from these
// positions.
const char* const kKinds[] = {"ObjectiveTerm", "GoalTerm", "TaskTerm", "AppointmentTerm",
                              "CreedTerm", "QuestionTerm", "StimulantTerm", "FilesFolder"};

QStringList dialogKeys()
{
    QStringList keys = {
        QStringLiteral("frmSettingsEditor.Caption"), QStringLiteral("frmSettingsEditor.tab0"),
        QStringLiteral("frmSettingsEditor.tab1"), QStringLiteral("frmSettingsEditor.chkVideo"),
        QStringLiteral("frmSettingsEditor.fraTerminology"), QStringLiteral("frmSettingsEditor.btnTermDefault"),
        QStringLiteral("frmSettingsEditor.fraFolders"), QStringLiteral("frmSettingsEditor.lblFilesFolder"),
        QStringLiteral("frmSettingsEditor.lblAttachmentsFolder"), QStringLiteral("frmSettingsEditor.lblImagesFolder"),
        QStringLiteral("frmSettingsEditor.lblImportFilesFolder"),
        QStringLiteral("frmSettingsEditor.btnFilesFolder.BrowseTitle"), QStringLiteral("btnOK"),
        QStringLiteral("btnCancel"), QStringLiteral("btnHelp"), QStringLiteral("frmSettingsEditor.TermNotPlainMsg"),
        QStringLiteral("frmSettingsEditor.TermNotPlainTitle")};
    for (int i = 0; i < 8; ++i) {
        const QString kind = QString::fromLatin1(kKinds[i]);
        keys << QStringLiteral("frmSettingsEditor.No%1Msg").arg(kind) << QStringLiteral("frmSettingsEditor.No%1Title").arg(kind);
        // Only the seven terms have a default text; position 7, the folder, gets just its message
        // and title.
        if (i < 7)
            keys << QStringLiteral("Default ") + kind;
    }
    return keys;
}

// Settings as the start-up leaves them, in a private profile; the dialog's
// texts read as their keys.
class SettingsEditorTest : public ::testing::Test {
protected:
    // The texts come first, then the settings. "Dream" is stored in place of the objective's
    // default, so a value that was kept can be told from one that was reset. The snapshot must
    // come last, after UpdateData, or every later comparison would start from an older store.
    void SetUp() override
    {
        // The telling of a store that failed names the values in lists.
        useKeysAsTexts(profile.tmp, dialogKeys() << QStringLiteral("cGlobalSettings.NotAllStoredMsg")
                                                 << QStringLiteral("cGlobalSettings.StoredList")
                                                 << QStringLiteral("cGlobalSettings.NotStoredList"),
                       {{QStringLiteral("cGlobalSettings.NotAllStoredMsg"), QStringLiteral("Not all in %1:")},
                        {QStringLiteral("cGlobalSettings.StoredList"), QStringLiteral("Stored: %1.")},
                        {QStringLiteral("cGlobalSettings.NotStoredList"), QStringLiteral("Not stored: %1.")}});
        settings.LoadData();
        settings.SetDefaultFolders();
        settings.ObjectiveTerm = QStringLiteral("Dream");
        settings.UpdateData();
        storedBefore = storeContents();
    }

    // Flattens the store to one "key=value" line per entry, so a single comparison notices an
    // added, dropped or changed key.
    QString storeContents() const
    {
        QSettings file(SettingsStore::filePath(), QSettings::IniFormat);
        QStringList out;
        for (const QString& key : file.allKeys())
            out << key + QLatin1Char('=') + file.value(key).toString();
        return out.join(QLatin1Char('\n'));
    }

    // Declared first, so it is built before the other members and destroyed after them; the
    // settings and ports never outlive the profile.
    PrivateProfile profile;
    // The dialog works on this very object: after an accepted OK the tests read the new values
    // from here.
    cGlobalSettings settings;
    QString storedBefore;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    ScriptedFolderPicker picker;
};

} // namespace

TEST_F(SettingsEditorTest, OpensOnTheFirstPageWithTheSettingsAndKeyedTexts)
{
    // Set in memory only, without UpdateData, so the ticked box below shows that the dialog reads
    // the object it is given and not the file.
    settings.UseExternalVideoPlayer = true;
    frmGlobalSettings dialog(settings);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("frmSettingsEditor.Caption"));
    EXPECT_EQ(dialog.tabMain->currentIndex(), 0);
    EXPECT_EQ(dialog.tabMain->tabText(0), QStringLiteral("frmSettingsEditor.tab0"));
    EXPECT_EQ(dialog.tabMain->tabText(1), QStringLiteral("frmSettingsEditor.tab1"));
    // The shared caption, with the access key the dialog gave it.
    EXPECT_EQ(dialog.btnOK->text().remove(QLatin1Char('&')), QStringLiteral("btnOK"));
    EXPECT_TRUE(dialog.chkVideo->isChecked());
    EXPECT_EQ(dialog.txtTerms[0]->text(), QStringLiteral("Dream"));
    EXPECT_EQ(dialog.txtTerms[6]->text(), QStringLiteral("Success Stimulant"));
    EXPECT_EQ(dialog.txtFilesFolder->text(), settings.FilesFolder);
    EXPECT_EQ(dialog.txtImagesFolder->text(), settings.MotImagesFolder);
    EXPECT_EQ(dialog.txtImportFilesFolder->text(), settings.ImportFilesFolder);
    // Read-only stops typing, not setText, which is how a later test can still blank the folder
    // box.
    for (QLineEdit* box : {dialog.txtFilesFolder, dialog.txtAttachmentsFolder, dialog.txtImagesFolder,
                           dialog.txtImportFilesFolder})
        EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(dialog.txtTerms[3]->maxLength(), 20);
}

// Every case opens a new dialog over the same settings. That works because a refused OK changes
// nothing, so the snapshot from SetUp stays valid for all of them.
TEST_F(SettingsEditorTest, OkRefusesTheFirstBlankEntryInOrderAndStoresNothing)
{
    struct Case {
        const char* name;
        std::vector<int> blankTerms;  // boxes emptied or blanked, by kind
        bool blankFolder;
        int refused;                  // the kind whose message shows
    };
    // In the second case the stimulant (6) is blanked before the goal (1), yet the goal is
    // refused: the order of the boxes decides, not the order of editing.
    const Case cases[] = {
        {"objective", {0}, false, 0},
        {"goal and stimulant: the goal first", {6, 1}, false, 1},
        {"task, with the folder empty too", {2}, true, 2},
        {"appointment", {3}, false, 3},
        {"creed", {4}, false, 4},
        {"question", {5}, false, 5},
        {"stimulant", {6}, false, 6},
        {"folder after every term passed", {}, true, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        frmGlobalSettings dialog(settings);
        dialog.show();
        // Terms are on page 1 and the folder on page 0. Starting on the opposite page makes the
        // later page check prove that the dialog switched.
        dialog.tabMain->setCurrentIndex(c.refused == 7 ? 1 : 0);  // away from the page that will be shown
        // Odd kinds get three spaces and even kinds an empty text, so both forms must count as
        // blank. For {6, 1} the stimulant is empty and the goal is spaces.
        for (int kind : c.blankTerms)
            dialog.txtTerms[kind]->setText(kind % 2 ? QStringLiteral("   ") : QString());
        if (c.blankFolder)
            dialog.txtFilesFolder->setText(QStringLiteral("  "));
        // A valid change made beside the blank entry; it must not reach the settings when OK is
        // refused.
        dialog.chkVideo->setChecked(true);

        dialog.btnOK->click();

        ASSERT_EQ(messages.count(), 1);
        const QString kind = QString::fromLatin1(kKinds[c.refused]);
        EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
        EXPECT_EQ(messages.last().prompt, QStringLiteral("frmSettingsEditor.No%1Msg").arg(kind));
        EXPECT_EQ(messages.last().title, QStringLiteral("frmSettingsEditor.No%1Title").arg(kind));
        EXPECT_EQ(dialog.tabMain->currentIndex(), c.refused == 7 ? 0 : 1);
        // Within a window that is not active, focusWidget still names the child that was last
        // given the focus, so this does not depend on the desktop's active window.
        EXPECT_EQ(dialog.focusWidget(), c.refused == 7 ? dialog.txtFilesFolder : dialog.txtTerms[c.refused]);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(settings.UseExternalVideoPlayer);
        EXPECT_EQ(settings.ObjectiveTerm, QStringLiteral("Dream"));
        EXPECT_EQ(storeContents(), storedBefore);
    }
}

TEST_F(SettingsEditorTest, OkRefusesATermWithTheSignsOfMarkupInOrderWithTheBlankOnes)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> typed;  // kind, text
        int refused;
        bool notPlain;  // told that the term is not plain words, else that it is missing
    };
    // The last two cases show that each box gets both checks before the next box is looked at:
    // markup in 1 wins over a blank 6, and a blank 2 wins over markup in 3. The picture text is
    // exactly 20 characters, so the boxes' limit does not cut off its closing sign.
    const Case cases[] = {
        {"a picture", {{0, "<img src=/etc/hosts>"}}, 0, true},
        {"a sign alone", {{5, "Why >"}}, 5, true},
        {"markup before a blank term", {{1, "<b>Aim</b>"}, {6, ""}}, 1, true},
        {"a blank term before markup", {{2, " "}, {3, "<i>"}}, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        frmGlobalSettings dialog(settings);
        dialog.show();
        for (const auto& [kind, text] : c.typed)
            dialog.txtTerms[kind]->setText(QString::fromUtf8(text));

        dialog.btnOK->click();

        ASSERT_EQ(messages.count(), 1);
        const QString kind = QString::fromLatin1(kKinds[c.refused]);
        // The key for markup names no kind, so the focus check below is what ties the message to
        // the right box.
        EXPECT_EQ(messages.last().prompt, c.notPlain ? QStringLiteral("frmSettingsEditor.TermNotPlainMsg")
                                                     : QStringLiteral("frmSettingsEditor.No%1Msg").arg(kind));
        EXPECT_EQ(messages.last().title, c.notPlain ? QStringLiteral("frmSettingsEditor.TermNotPlainTitle")
                                                    : QStringLiteral("frmSettingsEditor.No%1Title").arg(kind));
        EXPECT_EQ(dialog.tabMain->currentIndex(), 1);
        EXPECT_EQ(dialog.focusWidget(), dialog.txtTerms[c.refused]);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(storeContents(), storedBefore);
    }
}

TEST_F(SettingsEditorTest, OkStoresTheEntriesAsTypedAndWritesThem)
{
    // A setting the dialog has no box for here, stored beforehand to show that OK keeps it.
    settings.LastRoutine = QStringLiteral("/kept/Plan.vtr");
    settings.UpdateData();
    const QString chosen = profile.tmp.file(QStringLiteral("Elsewhere/"));
    picker.script({chosen});

    frmGlobalSettings dialog(settings);
    dialog.btnFilesFolder->click();
    EXPECT_EQ(picker.prompts.value(0), QStringLiteral("frmSettingsEditor.btnFilesFolder.BrowseTitle"));
    EXPECT_EQ(dialog.txtFilesFolder->text(), chosen);
    // The outer spaces must survive: only a text that is nothing but spaces is refused, and an
    // accepted one is not trimmed.
    dialog.txtTerms[1]->setText(QStringLiteral("  Aim  "));
    dialog.chkVideo->setChecked(true);
    dialog.btnOK->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(settings.GoalTerm, QStringLiteral("  Aim  "));
    EXPECT_TRUE(settings.UseExternalVideoPlayer);
    EXPECT_EQ(settings.FilesFolder, chosen);

    // A fresh object shares no memory with the first, so these values must have come through the
    // store.
    cGlobalSettings reread;
    reread.LoadData();
    EXPECT_EQ(reread.GoalTerm, QStringLiteral("  Aim  "));
    EXPECT_TRUE(reread.UseExternalVideoPlayer);
    EXPECT_EQ(reread.FilesFolder, chosen);
    EXPECT_EQ(reread.ObjectiveTerm, QStringLiteral("Dream"));
    EXPECT_EQ(reread.LastRoutine, QStringLiteral("/kept/Plan.vtr"));
    EXPECT_EQ(reread.UserLanguage, QStringLiteral("English"));
    // The editor does not make the new folder; the next start-up does.
    EXPECT_FALSE(QFileInfo::exists(chosen));
}

TEST_F(SettingsEditorTest, CancelAfterResetAndBrowsingStoresNothing)
{
    frmGlobalSettings dialog(settings);
    const QString folder = dialog.txtFilesFolder->text();
    // Nothing was scripted for the picker, which it answers as a cancel; the box must keep its old
    // folder.
    dialog.btnFilesFolder->click();  // the browser is cancelled
    EXPECT_EQ(dialog.txtFilesFolder->text(), folder);

    // The reset texts are the language's (here their keys, cut to the boxes' 20 characters).
    dialog.btnTermDefault->click();
    // "Default AppointmentTerm" has 23 characters and is expected as "Default AppointmentT".
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(dialog.txtTerms[i]->text(), (QStringLiteral("Default ") + QString::fromLatin1(kKinds[i])).left(20));

    dialog.btnCancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The reset filled only the boxes; the object still holds its own term.
    EXPECT_EQ(settings.ObjectiveTerm, QStringLiteral("Dream"));
    EXPECT_EQ(storeContents(), storedBefore);
}

TEST_F(SettingsEditorTest, OkOnAFullSettingsDiskIsToldOnceAndTheDialogStaysWithWhatWasTyped)
{
    // Mounting over the settings folder hides what SetUp wrote there, which is why the settings
    // are loaded and stored again below.
    SmallDisk disk(profile.tmp.file(QStringLiteral("settings")), "size=128k");
    if (!disk.mounted)
        GTEST_SKIP() << "no privilege to mount a small file system";
    // The settings as the start-up leaves them, on the small disk.
    settings.LoadData();
    settings.SetDefaultFolders();
    settings.ObjectiveTerm = QStringLiteral("Dream");
    // This store has to succeed while there is room, because the file it leaves is the baseline
    // for everything after the failure.
    ASSERT_TRUE(settings.UpdateData());
    const QString file = SettingsStore::filePath();
    const QString filler = profile.tmp.file(QStringLiteral("settings/.filler"));
    // Raw bytes rather than parsed entries, so a truncated or partly written file would show as
    // well.
    const QByteArray before = readFile(file);
    const QString folder = settings.FilesFolder;

    frmGlobalSettings dialog(settings);
    dialog.show();
    dialog.txtTerms[1]->setText(QStringLiteral("Aim"));
    dialog.chkVideo->setChecked(true);
    // Filled only after the baseline is stored and the dialog is open, so the store made by OK is
    // the one that fails.
    disk.fill(filler);
    dialog.btnOK->click();

    // Two values could not be stored, but they share one box.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("Disk Full"));
    EXPECT_TRUE(messages.last().prompt.contains(file)) << messages.last().prompt.toStdString();
    // The values changed, by their names in the file; the folder was not.
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("\nNot stored: Use External Video Player, Goal Term.\n")))
        << messages.last().prompt.toStdString();
    // The search is case-sensitive, so the small "s" in "Not stored:" does not match; only a list
    // of stored values would.
    EXPECT_FALSE(messages.last().prompt.contains(QStringLiteral("Stored:"))) << messages.last().prompt.toStdString();
    EXPECT_TRUE(dialog.isVisible());
    // Rejected is also 0, so this only rules out an accepted dialog; the visibility check above
    // shows that it did not close.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.txtTerms[1]->text(), QStringLiteral("Aim"));
    EXPECT_TRUE(dialog.chkVideo->isChecked());
    // What the program goes on with is what the file holds.
    EXPECT_EQ(settings.GoalTerm, QStringLiteral("Goal"));
    EXPECT_EQ(settings.ObjectiveTerm, QStringLiteral("Dream"));
    EXPECT_FALSE(settings.UseExternalVideoPlayer);
    EXPECT_EQ(settings.FilesFolder, folder);
    EXPECT_EQ(readFile(file), before);

    // Room again: the same OK stores it all and closes.
    QFile::remove(filler);
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The messages were not cleared, so a count still at 1 means the second OK raised no new box.
    EXPECT_EQ(messages.count(), 1);
    cGlobalSettings reread;
    reread.LoadData();
    EXPECT_EQ(reread.GoalTerm, QStringLiteral("Aim"));
    EXPECT_TRUE(reread.UseExternalVideoPlayer);
}
