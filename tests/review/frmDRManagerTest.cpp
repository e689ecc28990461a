// The daily-review manager on the screen, headless: what it shows when it
// opens, the session buttons and the edits of the steps as one table of
// cases, what OK stores (and keeps when a write fails), help, and the
// dialog reached through ShowManager, also in the running program.

#include "ReviewFixture.h"

#include "mainwindow/mdiMain.h"
#include "testsupport/ScriptedPorts.h"
#include "review/DRManagerPort.h"
#include "review/cDRManager.h"
#include "review/frmDRManager.h"
#include "services/Goal.h"
#include "services/cTranslator.h"
#include "testsupport/MainWindowFixture.h"
#include "ui/UiTestSupport.h"
#include "testsupport/TriggersRun.h"
#include "testsupport/ui/ShownRows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <functional>

using namespace reviewtest;

namespace {

// Works the manager dialog through its own buttons, lists and keys, then compares what is shown,
// the caller's cDRManager and the stored steps. The helpers below read report types from a list
// and make edits by highlighting and clicking, so a test changes steps the way a user does. A
// dialog is built on an object that has its Id set; the session buttons change which session that
// object holds, while edits reach the file through OK. Most tests build the dialog directly, and
// the last two reach it through ShowManager, where a script queued beforehand acts while the
// dialog is shown.
const QString kTopic = QStringLiteral("Vantrel6/Using_the_Daily_Review_Manager.htm");

// Each row keeps its report type as user data, so lists can be compared without the shown names,
// which change with the routine's terms.
Steps types(const QTreeWidget& list)
{
    Steps shown;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        shown.push_back(list.topLevelItem(row)->data(0, Qt::UserRole).toInt());
    return shown;
}

// Makes the row both current and selected, so it does not matter which of the two a button looks
// at. The row must exist.
void select(QTreeWidget& list, int row)
{
    list.setCurrentItem(list.topLevelItem(row));
    list.topLevelItem(row)->setSelected(true);
}

// Gives -1 both for no selection and for more than one row, so a match also proves that a single
// row is selected.
int selectedRow(const QTreeWidget& list)
{
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    return selected.size() == 1 ? list.indexOfTopLevelItem(selected.first()) : -1;
}

// sendEvent delivers the key at once and needs no keyboard focus, so the effect can be checked as
// soon as this returns.
void press(QWidget& target, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &down);
}

// The available report of a type, highlighted and added.
void add(frmDRManager& w, qint32 type)
{
    for (int row = 0; row < w.ctDRAvailable->topLevelItemCount(); ++row) {
        if (w.ctDRAvailable->topLevelItem(row)->data(0, Qt::UserRole).toInt() == type) {
            select(*w.ctDRAvailable, row);
            w.btnAddStep->click();
            return;
        }
    }
    // ADD_FAILURE marks the test as failed but lets it run on.
    ADD_FAILURE() << "report " << type << " is not offered";
}

// Deletes the first row until none is left, which relies on each click removing the highlighted
// row. The file is not touched.
void empty(frmDRManager& w)
{
    while (w.ctDRSelected->topLevelItemCount() > 0) {
        select(*w.ctDRSelected, 0);
        w.btnDeleteStep->click();
    }
}

// A new step goes to the end, so adding in turn gives the wanted order. The types must be among
// the offered ones: 99, for one, could not be listed this way.
void listSteps(frmDRManager& w, const Steps& steps)
{
    empty(w);
    for (const qint32 type : steps)
        add(w, type);
}

class DRManagerDialog : public ReviewRoutine {
protected:
    void SetUp() override
    {
        ReviewRoutine::SetUp();
        // Ends in a slash because the topic's name is appended directly.
        ProgramState::current().HelpFilePath = QStringLiteral(VANTREL_BUILD_DIR "/help/");
    }

    // Sets the Id and loads nothing, since the dialog loads the session itself when it is built.
    static cDRManager Session(qint32 id)
    {
        cDRManager s;
        s.Clear();
        s.Id = id;
        return s;
    }

    // Covers all three sessions, so a comparison with allSteps also catches a write to the wrong
    // one.
    std::map<qint32, Steps> newRoutineSteps() const { return {{1, kAMSteps}, {2, kPMSteps}, {3, kWeekendSteps}}; }

    RecordingShellPort shell;
};

TEST_F(DRManagerDialog, OpensOnTheSessionWithItsTextsTheOfferedReportsAndTheStoredSteps)
{
    // Set before the dialog is built, as the report names are filled in at that point.
    cRoutine::instance().GoalTerm = QStringLiteral("Aim");
    exec(QStringLiteral("DELETE FROM DRSteps WHERE DRSessionId = 2"));
    cDRManager store = Session(2);
    // Reports 6, 15, 17 and 99 are not on offer but 4 is, so the stored list mixes both kinds.
    for (const qint32 type : {6, 15, 17, 99, 4})
        ASSERT_TRUE(store.AddStep(type));

    cDRManager session = Session(2);
    frmDRManager w(session);
    EXPECT_EQ(w.windowTitle(), uitest::text("frmDRManager.lblHeader"));
    EXPECT_EQ(w.lblMessage->text(), uitest::text("frmDRManager.lblMessage"));
    EXPECT_EQ(w.btnAM->text(), uitest::text("frmDRManager.btnAM"));
    EXPECT_EQ(w.btnPM->text(), uitest::text("frmDRManager.btnPM"));
    EXPECT_EQ(w.btnWeekend->text(), uitest::text("frmDRManager.btnWeekend"));
    EXPECT_EQ(w.ctDRAvailable->headerItem()->text(0), uitest::text("frmDRManager.AvailableTitle"));
    EXPECT_EQ(w.ctDRSelected->headerItem()->text(0), uitest::text("frmDRManager.SelectedTitle"));
    EXPECT_EQ(w.btnAddStep->toolTip(), uitest::text("frmDRManager.btnAddStep.Tips"));
    EXPECT_EQ(w.btnDeleteStep->toolTip(), uitest::text("frmDRManager.btnDeleteStep.Tips"));
    EXPECT_EQ(w.pubTipsAddStep, w.btnAddStep->toolTip());
    EXPECT_TRUE(w.pubTips.isEmpty());
    // Starts as true, so closing the dialog in any way other than a successful OK counts as
    // cancelled.
    EXPECT_TRUE(w.pubWasCancelled);
    EXPECT_TRUE(w.btnOK->isDefault());

    // The session shown is marked and named.
    EXPECT_EQ(w.ShownSession(), 2);
    EXPECT_FALSE(frmDRManager::IsMarked(*w.btnAM));
    EXPECT_TRUE(frmDRManager::IsMarked(*w.btnPM));
    EXPECT_FALSE(frmDRManager::IsMarked(*w.btnWeekend));
    EXPECT_EQ(w.lblHeader->text(), uitest::text("frmDRManager.PMSession"));

    // The 14 offered reports in their order, named with the routine's terms.
    EXPECT_EQ(types(*w.ctDRAvailable), Steps({1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 16}));
    EXPECT_EQ(ShownRows(*w.ctDRAvailable).at(3), QStringLiteral("Aim Time Line"));
    EXPECT_FALSE(ShownRows(*w.ctDRAvailable).join(QString()).contains(QStringLiteral("[*_")));

    // Steps the list does not offer still show a name; the object is left
    // loaded on the last step.
    EXPECT_EQ(types(*w.ctDRSelected), Steps({6, 15, 17, 99, 4}));
    // Report 99 has no name and shows its number instead.
    EXPECT_EQ(ShownRows(*w.ctDRSelected),
              QStringList({uitest::text("InsufficientSupportReport"), uitest::text("DRSessionReport"),
                           uitest::text("IndividualItemReport"), QStringLiteral("99"), QStringLiteral("Aim Time Line")}));
    EXPECT_EQ(session.Title, QStringLiteral("Evening Review"));
    EXPECT_EQ(session.NumSteps, 5);
    EXPECT_EQ(session.CurStep, 5);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(DRManagerDialog, SessionButtonsAndStepEditsAsTheUserMeetsThem)
{
    // The fields after act describe the screen, the caller's object and the file separately,
    // because a case may change one and not the others.
    struct Case {
        const char* name;
        qint32 startId;
        std::function<void(frmDRManager&)> act;
        Steps listed;        // the steps shown afterwards
        bool open;           // the dialog is still shown
        bool cancelled;
        int beeps;
        qint32 idAfter;      // the caller's object
        const char* titleAfter;
        std::map<qint32, Steps> stored;  // empty: as the new routine has them
    };
    const Case cases[] = {
        {"OK on an empty list beeps and stores nothing", 1,
         [](frmDRManager& w) {
             // The refused OK leaves pubWasCancelled true and the dialog open, and the emptied
             // list stays on the screen.
             empty(w);
             w.btnOK->click();
         },
         {}, true, true, 1, 1, "Morning Review", {}},
        {"add and remove with nothing highlighted beep", 1,
         [](frmDRManager& w) {
             // Each button beeps once on its own, which makes the expected 2.
             w.ctDRAvailable->clearSelection();
             w.btnAddStep->click();
             w.ctDRSelected->clearSelection();
             w.btnDeleteStep->click();
         },
         kAMSteps, true, true, 2, 1, "Morning Review", {}},
        {"edits are dropped by switching away and back", 1,
         [](frmDRManager& w) {
             add(w, 16);
             select(*w.ctDRSelected, 0);
             w.btnDeleteStep->click();
             w.btnPM->click();
             // Checked halfway, since the final list alone would not show that the switch took
             // place.
             EXPECT_EQ(types(*w.ctDRSelected), kPMSteps);
             w.btnAM->click();
         },
         kAMSteps, true, true, 0, 1, "Morning Review", {}},
        {"the shown session's button reloads its stored steps", 1,
         [](frmDRManager& w) {
             // The button of the session already shown is not ignored: it reads the file again,
             // and the unsaved 12 is gone.
             add(w, 12);
             w.btnAM->click();
         },
         kAMSteps, true, true, 0, 1, "Morning Review", {}},
        {"the weekend session confirmed writes that session only", 1,
         [](frmDRManager& w) {
             w.btnWeekend->click();
             EXPECT_TRUE(frmDRManager::IsMarked(*w.btnWeekend));
             EXPECT_FALSE(frmDRManager::IsMarked(*w.btnAM));
             EXPECT_EQ(w.lblHeader->text(), uitest::text("frmDRManager.WeekendSession"));
             // The weekend session's six steps become seven with the added 16 at the end, and the
             // caller's object moves from session 1 to 3.
             add(w, 16);
             w.btnOK->click();
         },
         {16, 11, 13, 16, 3, 16, 16}, false, false, 0, 3, "Weekend Review",
         {{1, kAMSteps}, {2, kPMSteps}, {3, {16, 11, 13, 16, 3, 16, 16}}}},
        {"switching then cancelling stores nothing and leaves the last session", 1,
         [](frmDRManager& w) {
             // The caller's object follows the session buttons at once and not only on OK, so it
             // is left on session 2 after Cancel.
             w.btnPM->click();
             add(w, 12);
             w.btnCancel->click();
         },
         {16, 11, 13, 16, 5, 4, 16, 12}, false, true, 0, 2, "Evening Review", {}},
        {"the motivating image added three times is three steps", 1,
         [](frmDRManager& w) {
             empty(w);
             for (int i = 0; i < 3; ++i)
                 add(w, 16);
             EXPECT_EQ(w.ctDRAvailable->topLevelItemCount(), 14) << "the offered reports stay";
             w.btnOK->click();
         },
         {16, 16, 16}, false, false, 0, 1, "Morning Review", {{1, {16, 16, 16}}, {2, kPMSteps}, {3, kWeekendSteps}}},
        {"steps move with their selection and stop silently at the ends", 1,
         [](frmDRManager& w) {
             // The 13 in row 2 moves up to give 16, 13, 11, 13 and then down again, the selection
             // going with it. After one more move up, the tries at row 0 and row 3 change nothing
             // and do not beep.
             listSteps(w, {16, 11, 13, 13});
             select(*w.ctDRSelected, 2);
             w.btnStepUp->click();
             EXPECT_EQ(types(*w.ctDRSelected), Steps({16, 13, 11, 13}));
             EXPECT_EQ(selectedRow(*w.ctDRSelected), 1);
             w.btnStepDown->click();
             EXPECT_EQ(types(*w.ctDRSelected), Steps({16, 11, 13, 13}));
             EXPECT_EQ(selectedRow(*w.ctDRSelected), 2);
             w.btnStepUp->click();
             select(*w.ctDRSelected, 0);
             w.btnStepUp->click();
             select(*w.ctDRSelected, 3);
             w.btnStepDown->click();
             EXPECT_EQ(selectedRow(*w.ctDRSelected), 3);
         },
         {16, 13, 11, 13}, true, true, 0, 1, "Morning Review", {}},
        {"no session: nothing marked, the header's own text, OK refused", -1,
         [](frmDRManager& w) {
             EXPECT_EQ(w.ShownSession(), 0);
             for (QToolButton* b : {w.btnAM, w.btnPM, w.btnWeekend})
                 EXPECT_FALSE(frmDRManager::IsMarked(*b));
             EXPECT_EQ(w.lblHeader->text(), QStringLiteral("Session"));
             EXPECT_EQ(w.ctDRSelected->topLevelItemCount(), 0);
             // With a step in the list, the refusal of OK can come only from the missing session
             // and not from an empty list.
             add(w, 16);
             w.btnOK->click();
         },
         {16}, true, true, 1, -1, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openFreshRoutine();
        feedback.beeps = 0;
        cDRManager session = Session(c.startId);
        frmDRManager w(session);
        // A dialog that was never shown is not visible, so without this the check of open would
        // say nothing.
        w.show();
        c.act(w);
        EXPECT_EQ(types(*w.ctDRSelected), c.listed);
        EXPECT_EQ(w.isVisible(), c.open);
        EXPECT_EQ(w.pubWasCancelled, c.cancelled);
        EXPECT_EQ(feedback.beeps, c.beeps);
        EXPECT_EQ(session.Id, c.idAfter);
        EXPECT_EQ(session.Title, QString::fromUtf8(c.titleAfter));
        // After Cancel the list may hold unsaved steps: the evening case shows 8 while 7 are
        // stored. The two numbers have to agree only once OK has stored the list.
        if (!c.cancelled) {
            EXPECT_EQ(session.NumSteps, short(c.listed.size()));
        }
        // An empty map stands for an unchanged routine, so cases that store nothing need not
        // repeat the steps.
        EXPECT_EQ(allSteps(), c.stored.empty() ? newRoutineSteps() : c.stored);
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(DRManagerDialog, AFailedStoreOnOkKeepsTheOldStepsAndTheDialogOpen)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    struct Case {
        const char* name;
        const char* trigger;
    };
    // The first trigger stops the store halfway, after 13 has gone in; the second stops it before
    // any old step is removed. Both must leave the file as it was.
    const Case cases[] = {
        {"a step cannot be added",
         "CREATE TRIGGER refuse BEFORE INSERT ON DRSteps WHEN NEW.ReportType = 4 BEGIN SELECT RAISE(ABORT, 'no'); END"},
        {"the old steps cannot be deleted",
         "CREATE TRIGGER refuse BEFORE DELETE ON DRSteps BEGIN SELECT RAISE(ABORT, 'no'); END"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openFreshRoutine();
        exec(QString::fromLatin1(c.trigger));
        // Drops what the case before reported, since exactly one message is expected below.
        messages.clear();
        cDRManager session = Session(1);
        frmDRManager w(session);
        w.show();
        // Edits the screen alone; the trigger is not met until OK.
        listSteps(w, {13, 4, 16});
        w.btnOK->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.pubWasCancelled);
        EXPECT_EQ(allSteps(), newRoutineSteps());
        // One message in plain words: what was not saved, and where.
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, cTranslator().GetContents(QStringLiteral("UserAction.NotSavedTitle")));
        EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("Morning Review"))) << messages.last().prompt.toStdString();
        EXPECT_TRUE(messages.last().prompt.contains(cRoutine::instance().FileName)) << messages.last().prompt.toStdString();

        // Once the file takes writes again, OK stores the list.
        exec(QStringLiteral("DROP TRIGGER refuse"));
        // The same dialog is used again without new edits, so the failed attempt must have kept
        // the list 13, 4, 16.
        w.btnOK->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(stepsOf(1), Steps({13, 4, 16}));
    }
}

TEST_F(DRManagerDialog, HelpEnterAndEscape)
{
    cDRManager session = Session(1);
    {
        frmDRManager w(session);
        w.show();
        // The key goes to a list inside the dialog, which shows that F1 works wherever the focus
        // is among such children and not just on the dialog itself.
        press(*w.ctDRAvailable, Qt::Key_F1);
        w.btnHelp->click();
        // An ASSERT, because the lines below index both entries.
        ASSERT_EQ(shell.opened.size(), 2);
        EXPECT_EQ(shell.opened[0], QUrl::fromLocalFile(QStringLiteral(VANTREL_BUILD_DIR "/help/") + kTopic));
        EXPECT_EQ(shell.opened[1], shell.opened[0]);
        EXPECT_EQ(messages.count(), 0);

        add(w, 12);
        // Escape acts as Cancel, so the added 12 must not reach the file.
        press(w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(w.pubWasCancelled);
        EXPECT_EQ(stepsOf(1), kAMSteps);
    }
    // A second dialog on the same object reads the stored steps again. The single 12 in the final
    // list shows that the first dialog's edit did not survive.
    frmDRManager w(session);
    w.show();
    add(w, 12);
    press(w, Qt::Key_Return);  // Enter is OK
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.pubWasCancelled);
    EXPECT_EQ(stepsOf(1), Steps({16, 11, 13, 16, 1, 4, 16, 12}));
}

TEST_F(DRManagerDialog, ShowManagerRunsTheDialogOnTheCallersObject)
{
    // The installed port is shared by the whole program, so the one found here is put back at the
    // end for later tests.
    DRManagerPort* const before = DRManagerPort::installed();
    InstallDRManagerDialog();
    // ShowManager does not return until its dialog closes, so the actions are queued beforehand:
    // the first for the first dialog shown, the second for the next.
    uitest::ScriptedModal modal;
    modal.then([](QDialog& d) {
        auto& w = dynamic_cast<frmDRManager&>(d);
        w.btnWeekend->click();
        w.btnOK->click();
    });
    modal.then([](QDialog& d) {
        auto& w = dynamic_cast<frmDRManager&>(d);
        w.btnPM->click();
        w.btnCancel->click();
    });

    cDRManager session = Session(1);
    session.LoadSession();
    session.ShowManager();
    EXPECT_EQ(modal.shown, std::vector<QString>{uitest::text("frmDRManager.lblHeader")});
    // OK on the weekend session starts it: active, at step 1 of 6, whose report is 16.
    EXPECT_TRUE(session.IsActive);
    EXPECT_EQ(session.CurStep, 1);
    EXPECT_EQ(session.Id, 3);
    EXPECT_EQ(session.Title, QStringLiteral("Weekend Review"));
    EXPECT_EQ(session.NumSteps, 6);
    EXPECT_EQ(session.GetCurReport(), 16);

    // Opens on session 3, where the first call ended. The script moves to the evening session and
    // cancels, so the object holds 2 but is not active.
    session.ShowManager();
    EXPECT_FALSE(session.IsActive);
    EXPECT_EQ(session.Id, 2);
    // The first dialog's OK stored the weekend steps unedited, so the routine still equals a new
    // one.
    EXPECT_EQ(allSteps(), newRoutineSteps());
    DRManagerPort::install(before);
}

// The program's own start installs the dialog and checks for its port.
class DRManagerInTheProgram : public MainWindowFixture {
};

TEST_F(DRManagerInTheProgram, OpensFromShowManagerWithItsHelpAndIsCheckedAtStartUp)
{
    DRManagerPort* const before = DRManagerPort::installed();
    RecordingShellPort shell;
    {
        mdiMain window;
        ASSERT_EQ(window.Load(plan), mdiMain::StartOutcome::Started);
        ASSERT_EQ(cRoutine::instance().FileName, plan);
        EXPECT_TRUE(mdiMain::MissingStartPorts().isEmpty());
        // Set after Load, so nothing in the start can replace it before the help is opened.
        ProgramState::current().HelpFilePath = QStringLiteral(VANTREL_BUILD_DIR "/help/");

        uitest::ScriptedModal modal;
        modal.then([](QDialog& d) {
            // F1 leaves the dialog open, so OK can still close it and start the session.
            press(d, Qt::Key_F1);
            dynamic_cast<frmDRManager&>(d).btnOK->click();
        });
        cDRManager session;
        session.Clear();
        session.Id = 1;
        session.ShowManager();
        EXPECT_EQ(modal.shown, std::vector<QString>{uitest::text("frmDRManager.lblHeader")});
        EXPECT_TRUE(session.IsActive);
        ASSERT_EQ(shell.opened.size(), 1);
        EXPECT_TRUE(shell.opened[0].toLocalFile().endsWith(kTopic));

        // A start without the dialog's port is refused by the port check.
        DRManagerPort* const installed = DRManagerPort::install(nullptr);
        EXPECT_EQ(mdiMain::MissingStartPorts(), QStringList{QStringLiteral("DRManagerPort")});
        DRManagerPort::install(installed);
    }
    // Outside the block, so the window is gone before the earlier port returns.
    DRManagerPort::install(before);
}

} // namespace
