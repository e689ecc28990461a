// The routine manager: the two lists of the files folders, the buttons an
// item click enables with and without an open routine, the load-on-start-up
// choice as stored, delete with its question, opening a routine from the
// window, and a folder that cannot be listed.

#include "UiTestSupport.h"

#include "platform/SettingsStore.h"
#include "platform/db/Database.h"
#include "routine/basBKRestore.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "routine/frmRestore.h"
#include "routine/PasswordPromptPort.h"
#include "routine/frmRtnManager.h"
#include "routine/RoutineFileChooserPort.h"
#include "routine/RtnManagerLists.h"
#include "services/cWindow.h"
#include "services/ProgramState.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/FailingDisk.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInMainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The main window as the manager asks it: the open import file and the
// routine file dialog.
class ManagerHostWindow : public StandInMainWindow, public RoutineFileChooserPort {
public:
    // One object answers for two ports: each override gets the same window, so a test reads what
    // both were asked from the fields below.
    ManagerHostWindow()
        : m_installed(*this), m_chooserInstalled(*this)
    {
    }
    // Passed on to the real window list, so that opening a routine really unloads the manager
    // under test.
    bool CloseAllWindows(short windowType) override { return cWindow::instance().CloseAllWindows(windowType); }
    void ShowRtnSetup() override { ++setupWindowsShown; }
    // Answers at once without a dialog: the folder asked for is recorded and the prepared choice
    // returned.
    QString ChooseRoutineFile(const QString& theFolder) override
    {
        dialogFolders << theFolder;
        return chosenFile;
    }

    // Empty until a test sets it, which the manager takes as a cancelled dialog.
    QString chosenFile;
    QStringList dialogFolders;
    int setupWindowsShown = 0;

private:
    // The overrides stand after the recorded fields and so are destroyed before them: no call can
    // arrive through a port once the fields are gone.
    MainWindowPort::Override m_installed;
    RoutineFileChooserPort::Override m_chooserInstalled;
};

// Gives each test two empty folders of its own and ports that record or answer in place of a user.
// The settings, the open routine and the window list are shared by the whole process, so SetUp and
// TearDown put them back; a test that changes other shared state has to undo that itself.
class RtnManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProgramState::current().StringsDBPath = CopyBuiltStrings(tmp.file(QStringLiteral("strings.vtt")));
        // A path at which no file is made, so the texts come from the copy of the built strings
        // alone.
        cTranslator::SetUserCopyPath(tmp.file(QStringLiteral("no-user-copy.vtt")));

        // The folders end in a slash because the tests, like the item keys they expect, join
        // folder and file name directly: files + "Plan.vtr".
        files = tmp.file(QStringLiteral("files")) + QLatin1Char('/');
        imports = tmp.file(QStringLiteral("imports")) + QLatin1Char('/');
        QDir().mkpath(files);
        QDir().mkpath(imports);
        cGlobalSettings& settings = cGlobalSettings::instance();
        settings.FilesFolder = files;
        settings.ImportFilesFolder = imports;
        // Cleared in memory, so that no choice made by an earlier test ticks the box in this one.
        settings.LoadOnStartUp.clear();
        cRoutine::instance().FileName.clear();
        cWindow::instance().reset();
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the routine is closed while its
        // temporary folder still exists.
        cRoutine::instance().CloseRoutine();
        cRoutine::instance().FileName.clear();
        cWindow::instance().reset();
    }

    // Makes a file of one byte. That is enough for the lists, which go by the name, but it cannot
    // be opened as a routine; tests that open one use makeRoutine.
    static void touch(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // A routine made by the program's own creation, left closed.
    QString makeRoutine(const QString& name)
    {
        const QString path = files + name;
        cRoutine& r = cRoutine::instance();
        // The last argument is the password; an empty one makes a routine that opens without a
        // prompt.
        r.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), path, QString());
        r.CloseRoutine();
        // A file name left here would count as an open routine and switch off the Backup, Restore
        // and Delete buttons.
        r.FileName.clear();
        return path;
    }
    // Finds an item by the key stored in its user data, not by its shown text. Gives null when no
    // item has the key, so a caller must expect that or be sure of the item.
    static QListWidgetItem* itemOf(QListWidget& list, const QString& key)
    {
        for (int i = 0; i < list.count(); ++i) {
            if (list.item(i)->data(Qt::UserRole).toString() == key)
                return list.item(i);
        }
        return nullptr;
    }
    // Highlights an item as a click does: current and selected.
    static void click(frmRtnManager& w, const QString& key)
    {
        // The assertion below ends only this helper, not the test: after a wrong key the test goes
        // on with the old highlight.
        QListWidgetItem* item = itemOf(*w.lvwRoutine, key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        w.lvwRoutine->setCurrentItem(item);
    }

    // A key pressed and released on a widget, as the keyboard sends it.
    static void press(QWidget* widget, int key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &up);
    }
    // A mouse click (or double click) on an item of a shown list.
    static void mouse(QListWidget& list, QListWidgetItem* item, QEvent::Type type)
    {
        // The item's rectangle is in the coordinates of the viewport, and the viewport is what
        // receives mouse events in an item view. The list must be shown and laid out first, or the
        // rectangle does not match a place on the screen.
        const QPointF at = list.visualItemRect(item).center();
        const QPointF global = list.viewport()->mapToGlobal(at);
        // Any type but a double click is sent as a press, so passing MouseButtonPress gives a
        // whole click. A double click is sent without the single click that a real mouse sends
        // before it.
        QMouseEvent press(type == QEvent::MouseButtonDblClick ? type : QEvent::MouseButtonPress, at, global,
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &press);
        // On a release the left button is the one that changed, and no button is held any longer.
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &release);
    }

    // Declared first and so destroyed last: the folder outlives the ports and the window that may
    // still name files in it.
    TempFolder tmp;
    QString files;
    QString imports;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    ManagerHostWindow host;
};

} // namespace

// The files are chosen so that each rule has a witness: an ending in capitals still counts, while
// another ending, a hidden file and a .vts file among the imports are left out.
TEST_F(RtnManager, ListsHoldCreateNewFirstThenTheFolderFilesByName)
{
    touch(files + QStringLiteral("plan.vtr"));
    touch(files + QStringLiteral("Archive.VTR"));
    touch(files + QStringLiteral("notes.txt"));
    touch(files + QStringLiteral(".hidden.vtr"));
    touch(imports + QStringLiteral("Shared.vti"));
    touch(imports + QStringLiteral("Objective and Goal Samples.vts"));

    frmRtnManager w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("File Options"));
    // The first key is a fixed word, the others are full paths, so the expected list checks order,
    // selection and keys at once.
    EXPECT_EQ(frmRtnManager::Keys(*w.lvwRoutine),
              (QStringList{QStringLiteral("new"), files + QStringLiteral("Archive.VTR"), files + QStringLiteral("plan.vtr")}));
    EXPECT_EQ(frmRtnManager::Keys(*w.lvwImport), (QStringList{QStringLiteral("newimport"), imports + QStringLiteral("Shared.vti")}));
    const QString createNew = uitest::text("frmRtnManager.CreateNew");
    // Without this, a text missing from the strings could read "n/a" on both sides of the next two
    // checks and they would pass.
    EXPECT_NE(createNew, QStringLiteral("n/a"));
    EXPECT_EQ(w.lvwRoutine->item(0)->text(), createNew);
    EXPECT_EQ(w.lvwImport->item(0)->text(), createNew);
    EXPECT_EQ(w.lvwRoutine->item(2)->text(), QStringLiteral("plan.vtr"));
    // Routine files show the program's routine picture.
    EXPECT_FALSE(w.lvwRoutine->item(2)->icon().pixmap(48, 48).isNull());
    EXPECT_EQ(w.tabMain->currentIndex(), 0);
    EXPECT_EQ(w.tabMain->tabText(1), uitest::text("frmRtnManager.tab1"));
    EXPECT_EQ(messages.count(), 0);
    // Registered as the routine manager, a window of type 1.
    EXPECT_EQ(cWindow::instance().IsWindowOpen(QStringLiteral("RtnManager")), w.pubId);
    EXPECT_EQ(w.pubType, cWindow::SetupWindow);
    // No caption of the window reads "n/a".
    for (QPushButton* b : w.findChildren<QPushButton*>())
        EXPECT_NE(b->text(), QStringLiteral("n/a")) << b->objectName().toStdString();
    EXPECT_NE(w.chkLoadOnStartUp->text(), QStringLiteral("n/a"));
}

// The import folder stays good in each case, so its list must still hold two items and the single
// message can only come from the files folder.
TEST_F(RtnManager, AFolderThatCannotBeListedShowsCreateNewAloneAndNamesTheFolder)
{
    touch(imports + QStringLiteral("Shared.vti"));
    const QString aFile = tmp.file(QStringLiteral("a-file"));
    touch(aFile);
    struct Case { const char* name; QString folder; };
    const Case cases[] = {
        {"missing folder", tmp.file(QStringLiteral("gone")) + QLatin1Char('/')},
        {"a file in place of the folder", aFile + QLatin1Char('/')},
        {"empty setting", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Set before the window is made, because its constructor fills the lists and tells of a
        // folder it cannot list.
        cGlobalSettings::instance().FilesFolder = c.folder;
        frmRtnManager w;
        EXPECT_EQ(frmRtnManager::Keys(*w.lvwRoutine), QStringList{QStringLiteral("new")});
        EXPECT_EQ(w.lvwImport->count(), 2);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, uitest::text("frmRtnManager.FolderMissingTitle"));
        EXPECT_TRUE(messages.last().prompt.startsWith(uitest::text("frmRtnManager.FolderMissingMsg")));
        EXPECT_TRUE(messages.last().prompt.endsWith(c.folder));
        // Create New still works from there.
        click(w, QStringLiteral("new"));
        // A failed listing must not leave the window useless: its one remaining item can be
        // highlighted as usual.
        EXPECT_TRUE(w.btnRtnNew->isEnabled());
    }
}

// Runs a table of open and closed states against a fresh window for each row. The routine tab
// depends on the open routine alone and the import tab on the open import file alone, which the
// second and third rows show from either side.
TEST_F(RtnManager, AnItemClickEnablesTheFileButtonsOnlyWhileNoRoutineIsOpen)
{
    const QString plan = makeRoutine(QStringLiteral("Plan.vtr"));
    touch(imports + QStringLiteral("Shared.vti"));
    struct Case {
        const char* name;
        bool routineOpen;
        bool importOpen;
        // A bare file name gets its folder below; "new" and "newimport" are already whole keys and
        // stay as they are.
        const char* routineKey;
        const char* importKey;
        bool fileButtons;   // Backup, Restore, Delete of the routine tab
        bool check;
        bool importButtons;  // Backup, Delete of the import tab
    };
    const Case cases[] = {
        {"file, nothing open", false, false, "Plan.vtr", "Shared.vti", true, true, true},
        {"file, routine open", true, false, "Plan.vtr", "Shared.vti", false, true, true},
        {"file, import file open", false, true, "Plan.vtr", "Shared.vti", true, true, false},
        {"create new, nothing open", false, false, "new", "newimport", false, false, false},
        {"create new, routine open", true, true, "new", "newimport", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each row, since the checks before the click need one in which nothing
        // has been highlighted.
        frmRtnManager w;
        // Before any click the buttons that act on the highlighted file and
        // the box are off.
        for (QWidget* off : std::initializer_list<QWidget*>{w.btnRtnOpen, w.btnRtnBackup, w.btnRtnRestore, w.btnRtnDelete,
                                                            w.chkLoadOnStartUp, w.btnImpBackup, w.btnImpDelete})
            EXPECT_FALSE(off->isEnabled());
        // Changed after the window was made and before the click, so the click has to read the
        // present state and not one kept from the start. The name alone counts as an open routine
        // here; the file itself is not opened.
        cRoutine::instance().FileName = c.routineOpen ? plan : QString();
        ProgramState::current().ImportFileName = c.importOpen ? imports + QStringLiteral("Shared.vti") : QString();
        const QString routineKey = QString::fromUtf8(c.routineKey) == QLatin1String("new") ? QStringLiteral("new") : files + QString::fromUtf8(c.routineKey);
        const QString importKey = QString::fromUtf8(c.importKey) == QLatin1String("newimport") ? QStringLiteral("newimport") : imports + QString::fromUtf8(c.importKey);
        click(w, routineKey);
        // The click helper works on the routine list only, so the import item is made current
        // directly.
        w.lvwImport->setCurrentItem(itemOf(*w.lvwImport, importKey));
        EXPECT_EQ(w.pubRoutineItemKey, routineKey);
        EXPECT_EQ(w.pubImportItemKey, importKey);
        EXPECT_EQ(w.btnRtnBackup->isEnabled(), c.fileButtons);
        EXPECT_EQ(w.btnRtnRestore->isEnabled(), c.fileButtons);
        EXPECT_EQ(w.btnRtnDelete->isEnabled(), c.fileButtons);
        EXPECT_EQ(w.chkLoadOnStartUp->isEnabled(), c.check);
        EXPECT_EQ(w.btnImpBackup->isEnabled(), c.importButtons);
        EXPECT_EQ(w.btnImpDelete->isEnabled(), c.importButtons);
        // Open stays on for a file even while a routine is open, unlike Backup, Restore and
        // Delete, because opening another closes the first.
        EXPECT_EQ(w.btnRtnOpen->isEnabled(), routineKey != QLatin1String("new"));
        for (QPushButton* always : {w.btnRtnOpenOther, w.btnRtnNew, w.btnRtnHelp, w.btnRtnCancel})
            EXPECT_TRUE(always->isEnabled());
        cRoutine::instance().FileName.clear();
        // SetUp does not clear the import file, so a name left here would reach the tests that
        // follow.
        ProgramState::current().ImportFileName.clear();
    }
}

TEST_F(RtnManager, TheLoadOnStartUpChoiceIsStoredAndShownForThatFileOnly)
{
    touch(files + QStringLiteral("Plan.vtr"));
    touch(files + QStringLiteral("Work.vtr"));
    const QString plan = files + QStringLiteral("Plan.vtr");
    const QString work = files + QStringLiteral("Work.vtr");
    cGlobalSettings& settings = cGlobalSettings::instance();
    // Reads the choice back from the store through the shared settings. The marker put in first
    // shows up if the load leaves the field alone, so a value still in memory cannot pass for a
    // stored one.
    auto stored = [&] {
        settings.LoadOnStartUp = QStringLiteral("(not read)");
        settings.LoadLoadOnStartUp();
        return settings.LoadOnStartUp;
    };

    frmRtnManager w;
    click(w, plan);
    EXPECT_FALSE(w.chkLoadOnStartUp->isChecked());
    w.chkLoadOnStartUp->click();
    // The whole path is stored, the same text as the item's key.
    EXPECT_EQ(stored(), plan);

    // Another file shows the box cleared; ticking it replaces the choice.
    click(w, work);
    EXPECT_FALSE(w.chkLoadOnStartUp->isChecked());
    w.chkLoadOnStartUp->click();
    // There is one choice for all routines: ticking the box for Work takes the place of Plan
    // without a click on Plan.
    EXPECT_EQ(stored(), work);
    click(w, plan);
    EXPECT_FALSE(w.chkLoadOnStartUp->isChecked());
    click(w, work);
    // The box follows the highlight both ways: it was cleared for Plan just above and is ticked
    // again for Work, with no click on the box.
    EXPECT_TRUE(w.chkLoadOnStartUp->isChecked());
    // Setting the box by a click on an item stored nothing.
    EXPECT_EQ(stored(), work);

    // Create New disables the box and leaves its value.
    click(w, QStringLiteral("new"));
    EXPECT_FALSE(w.chkLoadOnStartUp->isEnabled());
    EXPECT_TRUE(w.chkLoadOnStartUp->isChecked());

    // Clearing it leaves no start-up routine.
    click(w, work);
    w.chkLoadOnStartUp->click();
    EXPECT_EQ(stored(), QString());

    // The stored path must match the key exactly, letter case included.
    settings.LoadOnStartUp = files + QStringLiteral("PLAN.vtr");
    click(w, plan);
    EXPECT_FALSE(w.chkLoadOnStartUp->isChecked());
}

// Goes through the answers in turn on the same window: No, the default, Yes, then Yes for a file
// already gone, and last the import tab. Each step starts from the list the one before left.
TEST_F(RtnManager, DeleteAsksThenDeletesAndRefillsTheList)
{
    touch(files + QStringLiteral("Plan.vtr"));
    touch(files + QStringLiteral("Work.vtr"));
    QDir().mkpath(files + QStringLiteral("Plan"));
    touch(files + QStringLiteral("Plan/Plan.001"));
    touch(imports + QStringLiteral("Shared.vti"));
    const QString plan = files + QStringLiteral("Plan.vtr");
    // The start-up choice names the very file to be deleted, so the test can show that deleting
    // does not touch it.
    cGlobalSettings::instance().LoadOnStartUp = plan;

    frmRtnManager w;
    click(w, plan);
    messages.script({MsgAnswer::No});
    w.btnRtnDelete->click();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().question);
    EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    EXPECT_EQ(messages.last().prompt, uitest::text("frmRtnManager.btnRtnDelete_Click.Msg") + QLatin1Char('\n') + plan);
    EXPECT_EQ(messages.last().title, uitest::text("frmRtnManager.btnRtnDelete_Click.Title"));
    EXPECT_TRUE(QFile::exists(plan));
    // Create New, Plan and Work: a refused deletion leaves the list as it was.
    EXPECT_EQ(w.lvwRoutine->count(), 3);

    // No is the default answer of the question.
    w.btnRtnDelete->click();
    EXPECT_TRUE(QFile::exists(plan));

    messages.script({MsgAnswer::Yes});
    w.btnRtnDelete->click();
    EXPECT_FALSE(QFile::exists(plan));
    EXPECT_EQ(frmRtnManager::Keys(*w.lvwRoutine), (QStringList{QStringLiteral("new"), files + QStringLiteral("Work.vtr")}));
    // The backup folder and the start-up setting are left alone. Nothing
    // is highlighted any more, so nothing can ask about the deleted file.
    EXPECT_TRUE(QFile::exists(files + QStringLiteral("Plan/Plan.001")));
    EXPECT_EQ(cGlobalSettings::instance().LoadOnStartUp, plan);
    // An empty key is the state before any click, so the buttons below have to be off as in a new
    // window.
    EXPECT_EQ(w.pubRoutineItemKey, QString());
    for (QWidget* off : std::initializer_list<QWidget*>{w.btnRtnOpen, w.btnRtnBackup, w.btnRtnRestore, w.btnRtnDelete,
                                                        w.chkLoadOnStartUp})
        EXPECT_FALSE(off->isEnabled());

    // A file that went away behind the window's back: Yes touches nothing,
    // says nothing beyond the question, and the list drops it.
    const QString work = files + QStringLiteral("Work.vtr");
    click(w, work);
    // Removed after the highlight, so the window still believes in the file when Delete is
    // pressed.
    QFile::remove(work);
    messages.clear();
    messages.script({MsgAnswer::Yes});
    w.btnRtnDelete->click();
    // The question alone: a file that is already gone is not reported as a failed deletion.
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(frmRtnManager::Keys(*w.lvwRoutine), QStringList{QStringLiteral("new")});

    // The import tab asks with its own texts.
    const QString shared = imports + QStringLiteral("Shared.vti");
    w.lvwImport->setCurrentItem(itemOf(*w.lvwImport, shared));
    messages.clear();
    messages.script({MsgAnswer::Yes});
    w.btnImpDelete->click();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, uitest::text("frmRtnManager.btnImpDelete_Click.Title"));
    EXPECT_FALSE(QFile::exists(shared));
    EXPECT_EQ(frmRtnManager::Keys(*w.lvwImport), QStringList{QStringLiteral("newimport")});
}

// Calls the deletion directly, since the file used is in neither list and so cannot be
// highlighted.
TEST_F(RtnManager, ADeleteThatFailsSaysSo)
{
    // A file the system refuses to delete, whoever asks.
    const QString undeletable = QStringLiteral("/proc/self/status");
    // Stops the test on a system without this file, where the deletion would fail for another
    // reason than the one meant.
    ASSERT_TRUE(QFileInfo(undeletable).isFile());
    messages.script({MsgAnswer::Yes});
    EXPECT_EQ(RtnManagerLists::DeleteWithConfirmation(RtnManagerLists::ListKind::Routines, undeletable),
              RtnManagerLists::DeleteOutcome::Failed);
    // First the question, answered Yes, then the message about the failure.
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    EXPECT_EQ(messages.last().title, uitest::text("frmRtnManager.DeleteFailedTitle"));
    EXPECT_TRUE(messages.last().prompt.contains(undeletable));
}

TEST_F(RtnManager, ARoutineAProgramHasOpenIsNotDeleted)
{
    // Held open as a program in the middle of a write holds it.
    const QString plan = makeRoutine(QStringLiteral("Plan.vtr"));
    // Kept to the end of the test, so the file is held during the deletion and the checks after
    // it.
    db::Database open = db::Database::open(plan);
    // Yes is ready on purpose: if the question were asked after all, the deletion would go ahead
    // and the last check would find the file gone.
    messages.script({MsgAnswer::Yes});
    // The outcome is the same as for a file the system will not delete; the number of messages
    // tells the two apart, one here and two there.
    EXPECT_EQ(RtnManagerLists::DeleteWithConfirmation(RtnManagerLists::ListKind::Routines, plan),
              RtnManagerLists::DeleteOutcome::Failed);
    ASSERT_EQ(messages.count(), 1) << "refused before the question";
    EXPECT_EQ(messages.last().title, QStringLiteral("Locked"));
    EXPECT_TRUE(QFile::exists(plan));
}

// The blocks build on each other: Plan opened in the second is the open routine that the third has
// to close, and Work opened there is the one the last reopens. Each uses a new window, because a
// successful opening unloads it.
TEST_F(RtnManager, OpeningARoutineFromTheWindowClosesTheWindow)
{
    const QString plan = makeRoutine(QStringLiteral("Plan.vtr"));
    const QString work = makeRoutine(QStringLiteral("Work.vtr"));
    {
        // Open does nothing for Create New.
        frmRtnManager w;
        click(w, QStringLiteral("new"));
        w.btnRtnOpen->click();
        EXPECT_FALSE(cRoutine::instance().IsOpen());
        EXPECT_FALSE(w.IsUnloaded());
    }
    {
        frmRtnManager w;
        w.show();
        click(w, plan);
        w.btnRtnOpen->click();
        EXPECT_EQ(cRoutine::instance().FileName, plan);
        EXPECT_TRUE(w.IsUnloaded());
        EXPECT_FALSE(w.isVisible());
        // The answer for a window that is not open, so the manager has left the window list and is
        // not merely hidden.
        EXPECT_EQ(cWindow::instance().IsWindowOpen(QStringLiteral("RtnManager")), -1);
    }
    {
        // With a routine open, a double click on another closes it first.
        frmRtnManager w;
        click(w, work);
        w.OnRoutineDoubleClick();
        EXPECT_EQ(cRoutine::instance().FileName, work);
        EXPECT_TRUE(w.IsUnloaded());
    }
    {
        // Opening the routine that is open closes and reopens it.
        frmRtnManager w;
        click(w, work);
        w.btnRtnOpen->click();
        EXPECT_EQ(cRoutine::instance().FileName, work);
    }
}

TEST_F(RtnManager, DoubleClickBeepsBeforeAnyClickAndCreateNewShowsTheNewRoutineWindow)
{
    frmRtnManager w;
    // Nothing is highlighted in either list, so each double click gives one beep: two in all.
    w.OnRoutineDoubleClick();
    w.OnImportDoubleClick();
    EXPECT_EQ(feedback.beeps, 2);

    click(w, QStringLiteral("new"));
    w.OnRoutineDoubleClick();
    // The manager asks the main window for the set-up window, and stays.
    EXPECT_EQ(host.setupWindowsShown, 1);
    EXPECT_FALSE(w.IsUnloaded());
}

TEST_F(RtnManager, OpenOtherAndTheShortcutCloseTheRoutineBeforeAsking)
{
    const QString plan = makeRoutine(QStringLiteral("Plan.vtr"));
    {
        // Open Other with a routine open: closed first; a cancelled dialog
        // leaves no routine and no manager.
        cRoutine::instance().OpenThisRoutine(plan);
        ASSERT_TRUE(cRoutine::instance().IsOpen());
        // Made with new because the window is deleted after it closes. The pointer beside it turns
        // null at that moment and can be checked without touching a destroyed object.
        auto* w = new frmRtnManager;
        QPointer<frmRtnManager> alive(w);
        w->btnRtnOpenOther->click();
        EXPECT_FALSE(cRoutine::instance().IsOpen());
        // One dialog, begun in the files folder of the settings. No file was chosen for the host,
        // so the dialog counts as cancelled.
        EXPECT_EQ(host.dialogFolders, QStringList{files});
        EXPECT_EQ(cWindow::instance().IsWindowOpen(QStringLiteral("RtnManager")), -1);
        // The deletion waits in the event queue, and no event loop runs in the test, so it is sent
        // by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull());
    }
    {
        host.dialogFolders.clear();
        host.chosenFile = plan;
        frmRtnManager w;
        // The modifiers must match exactly: Shift in addition is refused, and so is Ctrl without
        // Alt. Neither may get as far as the dialog.
        EXPECT_FALSE(w.HandleKeyUp(Qt::Key_O, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
        EXPECT_FALSE(w.HandleKeyUp(Qt::Key_O, Qt::ControlModifier));
        EXPECT_TRUE(host.dialogFolders.isEmpty());
        EXPECT_TRUE(w.HandleKeyUp(Qt::Key_O, Qt::ControlModifier | Qt::AltModifier));
        // The shortcut starts at the fixed folder under the local application data, where the
        // button starts at the folder of the settings.
        EXPECT_EQ(host.dialogFolders,
                  QStringList{Goal::GetSpecialFolderPath(Goal::CSIDL_LOCAL_APPDATA) + QStringLiteral("Kestova/Vantrel/Files")});
        EXPECT_EQ(cRoutine::instance().FileName, plan);
        EXPECT_TRUE(w.IsUnloaded());
    }
}

TEST_F(RtnManager, TheCopyTellsItsOutcomeUnlessTheUserGaveUp)
{
    // A null title key means that the result is passed over without a message.
    struct Case { const char* name; qint32 result; const char* titleKey; };
    const Case cases[] = {
        {"copied", basBKRestore::CopyDone, "frmRtnManager.btnRtnBackup.CopySuccessfulTitle"},
        {"no file at the target", basBKRestore::CopyTargetMissing, "frmRtnManager.btnRtnBackup.CopyErrorTitle"},
        {"routine missing", basBKRestore::CopyNoRoutine, nullptr},
        {"no space", basBKRestore::CopyNoSpace, nullptr},
        {"target exists, cancelled", basBKRestore::CopyTargetExistsCancel, nullptr},
        {"browser cancelled", basBKRestore::CopyNoFolder, nullptr},
        {"onto itself, cancelled", basBKRestore::CopyOntoItselfCancel, nullptr},
        {"an error number", 75, "frmRtnManager.btnRtnBackup.CopyErrorTitle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        RtnManagerLists::ReportCopyResult(c.result);
        // Silence is checked first: without a title there is no message to look at, and last()
        // would have nothing to give.
        if (!c.titleKey) {
            EXPECT_EQ(messages.count(), 0);
            continue;
        }
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, uitest::text(c.titleKey));
        // Only a finished copy is good news; the other results that are told carry the critical
        // icon.
        EXPECT_EQ(messages.last().icon, c.result == basBKRestore::CopyDone ? MsgIcon::Information : MsgIcon::Critical);
    }
}

TEST_F(RtnManager, RestoreShowsTheRestoreDialogForTheClickedRoutineAndCancelCloses)
{
    touch(files + QStringLiteral("Plan.vtr"));
    uitest::ScriptedModal modal;
    QString restoring;
    // Prepared before the click, because the dialog opens and closes inside it. The assertion ends
    // only this step; the path then stays empty and the check after the click fails.
    modal.then([&](QDialog& d) {
        auto* restore = qobject_cast<frmRestore*>(&d);
        ASSERT_NE(restore, nullptr);
        restoring = restore->pubFilename;
    });
    frmRtnManager w;
    click(w, files + QStringLiteral("Plan.vtr"));
    w.btnRtnRestore->click();
    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_EQ(restoring, files + QStringLiteral("Plan.vtr"));

    w.btnRtnCancel->click();
    EXPECT_TRUE(w.IsUnloaded());
    EXPECT_EQ(cWindow::instance().IsWindowOpen(QStringLiteral("RtnManager")), -1);
}

// Walks the list by keys alone and checks after each move that buttons, box and questions follow
// the highlight. By name the items stand as Create New, Beta, Plan, so Home and two steps to the
// right reach Plan.
TEST_F(RtnManager, TheKeyboardAloneWorksOnTheHighlightedItem)
{
    const QString beta = makeRoutine(QStringLiteral("Beta.vtr"));
    const QString plan = makeRoutine(QStringLiteral("Plan.vtr"));
    cGlobalSettings::instance().LoadOnStartUp = plan;

    frmRtnManager w;
    w.resize(900, 600);  // the three items stand in one row
    w.show();
    // Lets the list lay out its items; the arrow keys and the click on Beta go by their positions.
    QApplication::processEvents();
    // The window's focus goes to the list.
    EXPECT_EQ(w.focusProxy(), w.lvwRoutine);

    press(w.lvwRoutine, Qt::Key_Home);
    EXPECT_EQ(w.pubRoutineItemKey, QStringLiteral("new"));
    EXPECT_FALSE(w.btnRtnOpen->isEnabled());
    // Delete on Create New asks nothing.
    press(w.lvwRoutine, Qt::Key_Delete);
    EXPECT_EQ(messages.count(), 0);
    // The Delete key on Create New answers with a beep in place of a question.
    EXPECT_EQ(feedback.beeps, 1);

    press(w.lvwRoutine, Qt::Key_Right);
    EXPECT_EQ(w.pubRoutineItemKey, beta);
    EXPECT_TRUE(w.btnRtnDelete->isEnabled());
    EXPECT_FALSE(w.chkLoadOnStartUp->isChecked());
    press(w.lvwRoutine, Qt::Key_Right);
    EXPECT_EQ(w.pubRoutineItemKey, plan);
    EXPECT_TRUE(w.chkLoadOnStartUp->isChecked()) << "the box shows the highlighted routine's choice";

    // A click on Beta, then Right: Plan is highlighted, and the Delete key
    // and the Delete button both ask about Plan.
    mouse(*w.lvwRoutine, itemOf(*w.lvwRoutine, beta), QEvent::MouseButtonPress);
    EXPECT_EQ(w.pubRoutineItemKey, beta);
    press(w.lvwRoutine, Qt::Key_Right);
    EXPECT_EQ(w.pubRoutineItemKey, plan);
    // Two answers for two questions, one from the key and one from the button. Both are No, so
    // Plan is still there for the steps below.
    messages.script({MsgAnswer::No, MsgAnswer::No});
    press(w.lvwRoutine, Qt::Key_Delete);
    w.btnRtnDelete->click();
    ASSERT_EQ(messages.count(), 2);
    for (const auto& asked : messages.messages)
        EXPECT_TRUE(asked.prompt.endsWith(QLatin1Char('\n') + plan)) << asked.prompt.toStdString();

    // Restore works on the highlighted routine too.
    uitest::ScriptedModal modal;
    QString restoring;
    modal.then([&](QDialog& d) { restoring = qobject_cast<frmRestore*>(&d)->pubFilename; });
    w.btnRtnRestore->click();
    EXPECT_EQ(restoring, plan);

    // Yes deletes Plan; nothing is highlighted afterwards, so the buttons
    // that need a file are off and the keys act on nothing.
    messages.clear();
    messages.script({MsgAnswer::Yes});
    press(w.lvwRoutine, Qt::Key_Delete);
    EXPECT_FALSE(QFile::exists(plan));
    EXPECT_TRUE(QFile::exists(beta));
    // Had the highlight passed to a neighbour, a second press of Delete would ask about Beta,
    // which the user never chose.
    EXPECT_EQ(w.pubRoutineItemKey, QString());
    for (QWidget* off : std::initializer_list<QWidget*>{w.btnRtnOpen, w.btnRtnBackup, w.btnRtnRestore,
                                                        w.btnRtnDelete, w.chkLoadOnStartUp})
        EXPECT_FALSE(off->isEnabled());
    press(w.lvwRoutine, Qt::Key_Delete);
    // Still the one question about Plan: the last Delete key had no item to ask about.
    EXPECT_EQ(messages.count(), 1);

    // Enter opens the highlighted routine. (Without a current item, the
    // first key lands on the first item.)
    press(w.lvwRoutine, Qt::Key_Home);
    press(w.lvwRoutine, Qt::Key_End);
    // With Plan deleted, Beta is the last item, so End lands on it.
    EXPECT_EQ(w.pubRoutineItemKey, beta);
    press(w.lvwRoutine, Qt::Key_Return);
    EXPECT_EQ(cRoutine::instance().FileName, beta);
    EXPECT_TRUE(w.IsUnloaded());
}

// The keyboard first highlights Plan, then the double click lands on Beta. Had the window acted on
// the old highlight, Plan would be the open routine.
TEST_F(RtnManager, ADoubleClickActsOnTheItemUnderThePointer)
{
    const QString beta = makeRoutine(QStringLiteral("Beta.vtr"));
    const QString plan = makeRoutine(QStringLiteral("Plan.vtr"));
    frmRtnManager w;
    w.resize(900, 600);
    w.show();
    QApplication::processEvents();
    press(w.lvwRoutine, Qt::Key_Home);
    press(w.lvwRoutine, Qt::Key_End);
    ASSERT_EQ(w.pubRoutineItemKey, plan);
    mouse(*w.lvwRoutine, itemOf(*w.lvwRoutine, beta), QEvent::MouseButtonDblClick);
    EXPECT_EQ(cRoutine::instance().FileName, beta);
}

TEST_F(RtnManager, ARefusedOpeningLeavesTheManagerOpen)
{
    // The prompt refuses every password, as after three wrong tries or
    // Cancel.
    struct RefusingPrompt : PasswordPromptPort {
        bool Ask(const QString&, const QString&) override { return false; }
    } refusing;
    // Lasts to the end of the test, so it also covers each try to open the guarded routine below.
    PasswordPromptPort::Override prompt(refusing);
    const QString guarded = files + QStringLiteral("Guarded.vtr");
    cRoutine& r = cRoutine::instance();
    // Made with a password, so opening it has to go through the prompt that refuses.
    r.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), guarded, QStringLiteral("Secret"));
    r.CloseRoutine();
    r.FileName.clear();
    const QString foreign = files + QStringLiteral("Notes.vtr");
    touch(foreign);

    // Two ways to be refused: a real routine without its password, then a file that is no routine.
    // The order matters, as the last message checked after the loop must belong to the second.
    for (const QString& path : {guarded, foreign}) {
        SCOPED_TRACE(path.toStdString());
        frmRtnManager w;
        w.show();
        click(w, path);
        w.btnRtnOpen->click();
        EXPECT_FALSE(cRoutine::instance().IsOpen());
        EXPECT_FALSE(w.IsUnloaded());
        EXPECT_TRUE(w.isVisible());
        // Still registered under its own id, so the manager can be used for another try.
        EXPECT_EQ(cWindow::instance().IsWindowOpen(QStringLiteral("RtnManager")), w.pubId);
    }
    // The file that is not a routine was named in its message.
    EXPECT_EQ(messages.last().title, uitest::text("cRoutine.OpenThisRoutine.NotFileTypeTitle"));
    EXPECT_TRUE(messages.last().prompt.endsWith(QLatin1Char('\n') + foreign));
}

// Puts the settings on a small disk that the test fills and frees at will. Each turn clicks the
// box once on the full disk, where box, memory and store must keep the old choice, and once with
// room, where the new one is kept.
TEST_F(RtnManager, ALoadOnStartUpChoiceTheSettingsDiskCannotKeepIsToldOnceAndTheBoxShowsWhatIsStored)
{
    SmallDisk disk(tmp.file(QStringLiteral("settings")), "size=128k");
    if (!disk.mounted)
        GTEST_SKIP() << "no privilege to mount a small file system";
    // setFolder is given the parent of the folder that holds the settings file, so the folder to
    // return to is found one level up.
    const QString ownFolder = QFileInfo(SettingsStore::filePath()).absoluteDir().absoluteFilePath(QStringLiteral(".."));
    SettingsStore::setFolder(tmp.file(QStringLiteral("settings")));
    // Runs also when an assertion or a skip leaves the test early. It stands after the disk and so
    // runs before it is destroyed, and the settings no longer point there by then.
    const auto restore = qScopeGuard([&] { SettingsStore::setFolder(ownFolder); });
    const QString settingsFile = SettingsStore::filePath();
    const QString filler = tmp.file(QStringLiteral("settings/.filler"));
    const QString plan = files + QStringLiteral("Plan.vtr");
    touch(plan);
    cGlobalSettings& settings = cGlobalSettings::instance();
    // Stores the empty choice while there is room, so the first click on the full disk has an
    // earlier stored state to fall back to.
    ASSERT_TRUE(settings.UpdateLoadOnStartUp());
    // Reads through a settings object of its own, so the shared one, which is checked as well, is
    // not overwritten by the reading.
    auto stored = [&] {
        cGlobalSettings next;
        next.LoadLoadOnStartUp();
        return next.LoadOnStartUp;
    };

    frmRtnManager w;
    click(w, plan);
    // Ticked, then cleared, each on the full disk after the other was stored.
    const struct {
        const char* name;
        // The tick before the click, which is also what must be shown after the refusal: false for
        // the first turn, and true for the second because the first ended by storing Plan.
        bool storedTick;
    } clicks[] = {{"ticked", false}, {"cleared", true}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        messages.clear();
        // Filled just before the click and freed right after the checks, so only that one click
        // meets a full disk.
        disk.fill(filler);
        w.chkLoadOnStartUp->click();
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, QStringLiteral("Disk Full"));
        EXPECT_TRUE(messages.last().prompt.contains(settingsFile)) << messages.last().prompt.toStdString();
        EXPECT_EQ(w.chkLoadOnStartUp->isChecked(), c.storedTick);
        // The value in memory goes back too, or a later highlight of Plan would show a choice that
        // was never stored.
        EXPECT_EQ(settings.LoadOnStartUp, c.storedTick ? plan : QString());
        QFile::remove(filler);
        EXPECT_EQ(stored(), c.storedTick ? plan : QString());

        // With room on the disk the same click is stored.
        w.chkLoadOnStartUp->click();
        EXPECT_EQ(w.chkLoadOnStartUp->isChecked(), !c.storedTick);
        EXPECT_EQ(stored(), c.storedTick ? QString() : plan);
    }
    // The messages were cleared at the start of the last turn, so this one is its refusal; the
    // click that was stored added none.
    EXPECT_EQ(messages.count(), 1);
}

// The folder is renamed away before the window is made and renamed back later, so the same window
// sees it fail, fail again and come back.
TEST_F(RtnManager, AFolderThatCouldNotBeListedIsListedAgainAtTheWindowsNextUseKeepingTheHighlight)
{
    touch(files + QStringLiteral("Plan.vtr"));
    const QString away = tmp.file(QStringLiteral("away"));
    ASSERT_TRUE(QDir().rename(tmp.file(QStringLiteral("files")), away));
    frmRtnManager w;
    w.show();
    // The failure is told once, while the window is being made; the count must stay at one to the
    // end.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(frmRtnManager::Keys(*w.lvwRoutine), QStringList{QStringLiteral("new")});

    // Still missing: the window's use lists it again and tells nothing.
    press(w.lvwRoutine, Qt::Key_Down);
    // The new listing may wait in the event queue, so the queue is run before the list is looked
    // at.
    QCoreApplication::processEvents();
    EXPECT_EQ(frmRtnManager::Keys(*w.lvwRoutine), QStringList{QStringLiteral("new")});
    EXPECT_EQ(messages.count(), 1);

    ASSERT_TRUE(QDir().rename(away, tmp.file(QStringLiteral("files"))));
    // Highlighted before the list is filled again, so there is a highlight that the refill could
    // lose.
    click(w, QStringLiteral("new"));
    press(w.lvwRoutine, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(frmRtnManager::Keys(*w.lvwRoutine), (QStringList{QStringLiteral("new"), files + QStringLiteral("Plan.vtr")}));
    // The refill replaced the items, yet the highlight is still found by its key.
    EXPECT_EQ(w.pubRoutineItemKey, QStringLiteral("new"));
    EXPECT_EQ(messages.count(), 1);
}
