// The keys and states of the routine dialogs as a user meets them: Escape
// cancels the global settings (storing nothing, opening no help), its
// folder browser starts at the folder shown; Restore waits for a chosen
// copy and the columns fit their texts; Enter and Escape close the About box.

#include "UiTestSupport.h"

#include "routine/LifecycleTestSupport.h"
#include "routine/cGlobalSettings.h"
#include "routine/frmGlobalSettings.h"
#include "routine/frmRestore.h"
#include "ui/frmAbout.h"
#include "testsupport/ScriptedPorts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace lifecycletest;

namespace {

// Both events are sent straight to the widget and handled before the function returns, so a caller
// can check the dialog on its next line. The release follows even when the press has closed the
// dialog, so the widget must outlive both: the tests here keep their dialogs on the stack.
void press(QWidget* widget, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &up);
}

// Turns the settings file into one text of key=value lines, so that comparing the texts from
// before and after shows a key added, removed or changed.
QString storeContents()
{
    QSettings file(SettingsStore::filePath(), QSettings::IniFormat);
    QStringList out;
    for (const QString& key : file.allKeys())
        out << key + QLatin1Char('=') + file.value(key).toString();
    return out.join(QLatin1Char('\n'));
}

} // namespace

TEST(RoutineDialogKeys, EscapeCancelsTheSettingsStoringNothingAndOpeningNoHelp)
{
    PrivateProfile profile;
    uitest::useBuiltStrings(profile.tmp);
    cGlobalSettings settings;
    settings.LoadData();
    settings.SetDefaultFolders();
    // Taken after the loading and the default folders, so whatever those two steps write is not
    // put down to the dialog.
    const QString before = storeContents();
    RecordingShellPort shell;
    ScriptedMessagePort messages;

    frmGlobalSettings dialog(settings);
    dialog.show();
    dialog.txtTerms[0]->setText(QStringLiteral("Dream"));
    // The opposite of the current setting, so the box holds a real change whatever the default is.
    dialog.chkVideo->setChecked(!settings.UseExternalVideoPlayer);
    press(dialog.txtTerms[0], Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(shell.opened.isEmpty()) << "no help page opened";
    EXPECT_EQ(messages.count(), 0);
    // The object handed to the dialog is checked apart from the file: an edit kept in memory alone
    // would leave the file equal and still fail here.
    EXPECT_EQ(settings.ObjectiveTerm, QStringLiteral("Major Goal"));
    EXPECT_EQ(storeContents(), before);
}

TEST(RoutineDialogKeys, TheSettingsFolderBoxesLookReadOnlyAndTheBrowserStartsAtTheFolderShown)
{
    PrivateProfile profile;
    uitest::useBuiltStrings(profile.tmp);
    cGlobalSettings settings;
    settings.LoadData();
    settings.SetDefaultFolders();
    ScriptedFolderPicker picker;

    frmGlobalSettings dialog(settings);
    for (QLineEdit* box : {dialog.txtFilesFolder, dialog.txtAttachmentsFolder, dialog.txtImagesFolder,
                           dialog.txtImportFilesFolder}) {
        EXPECT_TRUE(box->isReadOnly());
        // Compared with a box that can be edited, not with a fixed colour, so the check holds for
        // whatever palette the machine has.
        EXPECT_NE(box->palette().color(QPalette::Base), dialog.txtTerms[0]->palette().color(QPalette::Base));
    }
    dialog.btnFilesFolder->click();
    // Equality with a list of one also proves that the click opened the browser once.
    EXPECT_EQ(picker.startFolders, QStringList{settings.FilesFolder});
    EXPECT_EQ(picker.prompts, QStringList{uitest::text("frmSettingsEditor.btnFilesFolder.BrowseTitle")});
    // value(0) gives an empty text when no prompt was recorded, so a browser that never opened
    // fails the check above and reads nothing past the end here.
    EXPECT_LE(picker.prompts.value(0).size(), 30) << "a window title, not a sentence";
    // The term labels end in a colon; the reset puts the bare term in the box.
    dialog.btnTermDefault->click();
    EXPECT_EQ(dialog.txtTerms[3]->text(), uitest::text("Default AppointmentTerm"));
}

TEST(RoutineDialogKeys, RestoreWaitsForAChosenCopyAndTheColumnsFitTheirTexts)
{
    TempFolder tmp;
    uitest::useBuiltStrings(tmp);
    ScriptedMessagePort messages;
    const QString routine = tmp.file(QStringLiteral("Plan.vtr"));
    writeFile(routine, "current");
    // The copy of Plan.vtr stands in a folder named like the routine without its ending:
    // Plan/Plan.001.
    writeFile(tmp.file(QStringLiteral("Plan/Plan.001")), "older");

    frmRestore dialog;
    // LoadBackups takes no argument, so the routine's path has to be in place before it.
    dialog.pubFilename = routine;
    dialog.LoadBackups();
    dialog.show();
    EXPECT_FALSE(dialog.btnRestore->isEnabled());
    const QFontMetrics metrics(dialog.lsvBackup->font());
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(column);
        EXPECT_GT(dialog.lsvBackup->columnWidth(column),
                  metrics.horizontalAdvance(dialog.lsvBackup->topLevelItem(0)->text(column)));
    }
    dialog.lsvBackup->setCurrentItem(dialog.lsvBackup->topLevelItem(0));
    EXPECT_TRUE(dialog.btnRestore->isEnabled());
    // Scripted ahead, because the question is asked and answered inside the click.
    messages.script({MsgAnswer::Yes});
    dialog.btnRestore->click();
    // The outcome has no icon.
    EXPECT_EQ(messages.last().prompt, QStringLiteral("File Restored"));
    EXPECT_EQ(messages.last().icon, MsgIcon::None);
}

TEST(RoutineDialogKeys, EnterAndEscapeCloseTheAboutBox)
{
    TempFolder tmp;
    uitest::useBuiltStrings(tmp);
    // Each key gets a new box, since the one before was closed by its key.
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        frmAbout about;
        about.show();
        EXPECT_EQ(about.focusWidget(), about.btnOK);
        EXPECT_TRUE(about.btnOK->isDefault());
        // Sent to the focused button, as the keyboard would: Return presses the default button,
        // while Escape is no key of a button and goes on to its window.
        press(about.focusWidget(), key);
        EXPECT_FALSE(about.isVisible());
    }
}
