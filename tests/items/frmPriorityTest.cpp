// The priority dialog on the screen: its captions, the file's priorities
// with the current one selected, and what OK, Cancel, Escape, the close box
// and Help leave behind; and SelectPriority running the installed dialog.

#include "items/frmPriority.h"
#include "platform/db/Database.h"
#include "platform/db/TableDef.h"
#include "services/Goal.h"
#include "services/modFuncsCombos.h"
#include "services/PriorityDialogPort.h"
#include "ui/ModalDialogPort.h"

#include "BracketStrings.h"
#include "ui/UiTestSupport.h"
#include "testsupport/ScriptedPorts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Runs frmPriority against a small database built for each test, first directly and at the end
// through modFuncs::SelectPriority. The constructor writes a Priorities table of three rows, and
// the window reads its list from that file and selects the Id it is given. Tests then pick entries
// by list position and expect the matching Id in pubPriorityId, or the Id passed in when the
// dialog was not confirmed. Ports that a test replaces and the global help path are put back
// before it ends, because other tests share them.
class PriorityDialog : public ::testing::Test {
protected:
    PriorityDialog()
    {
        file = tmp.file(QStringLiteral("Plans.vtr"));
        db::Database d = db::Database::create(file);
        d.appendTable(db::TableDef(QStringLiteral("Priorities"))
                          .field(QStringLiteral("Id"), db::FieldType::Long)
                          .text(QStringLiteral("Name"), 1));
        const QString insert = QStringLiteral("INSERT INTO Priorities (Id, Name) VALUES (?, ?)");
        // Inserted as 3, 1, 2 so that a list reading A, B, C shows the dialog sorting by Id and
        // not keeping the order of insertion.
        d.execute(insert, {3, QStringLiteral("C")});
        d.execute(insert, {1, QStringLiteral("A")});
        d.execute(insert, {2, QStringLiteral("B")});
    }

    // Joins each entry's text and stored Id, as in "A=1", so a single list comparison covers
    // order, captions and data together.
    static QStringList entries(const frmPriority& window)
    {
        QStringList shown;
        for (int i = 0; i < window.cboPriority->count(); ++i)
            shown << QStringLiteral("%1=%2").arg(window.cboPriority->itemText(i)).arg(window.cboPriority->itemData(i).toInt());
        return shown;
    }

    // Sends the key press straight to the widget and returns once it is handled. No release
    // follows, as QDialog acts on the press: Return clicks the default button and Escape rejects.
    static void press(QWidget& target, int key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&target, &down);
    }

    BracketStrings strings{{"frmPriority.Caption", "frmPriority.fraPriority.Caption", "frmGoal.lblPriority.Caption",
                            "btnOK", "btnCancel", "btnHelp"}};
    TempFolder tmp;
    QString file;
};

TEST_F(PriorityDialog, CaptionsAndTheFilesPrioritiesWithTheCurrentOneSelected)
{
    frmPriority window(file, 2);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("[frmPriority.Caption]"));
    EXPECT_EQ(window.fraPriority->title(), QStringLiteral("[frmPriority.fraPriority.Caption]"));
    EXPECT_EQ(uitest::shown(window.lblPriority->text()), QStringLiteral("[frmGoal.lblPriority.Caption]"));
    EXPECT_EQ(uitest::shown(window.btnOk->text()), QStringLiteral("[btnOK]"));
    EXPECT_EQ(uitest::shown(window.btnCancel->text()), QStringLiteral("[btnCancel]"));
    EXPECT_EQ(uitest::shown(window.btnHelp->text()), QStringLiteral("[btnHelp]"));
    EXPECT_TRUE(window.btnOk->isDefault());
    EXPECT_EQ(window.lblPriority->buddy(), window.cboPriority);
    EXPECT_TRUE(window.lblPriority->alignment() & Qt::AlignRight);

    EXPECT_EQ(entries(window), QStringList({QStringLiteral("A=1"), QStringLiteral("B=2"), QStringLiteral("C=3")}))
        << "in Id order";
    // Positions count from 0 and Ids from 1, so Id 2 sits at index 1. The tests below rely on the
    // same shift: index 2 gives Id 3 and index 0 gives Id 1.
    EXPECT_EQ(window.cboPriority->currentIndex(), 1);
    EXPECT_TRUE(window.pubWasCancelled);
    EXPECT_TRUE(window.btnOk->isEnabled());
}

TEST_F(PriorityDialog, OkTakesTheSelectedEntrysId)
{
    frmPriority window(file, 2);
    window.show();
    window.cboPriority->setCurrentIndex(2);
    press(window, Qt::Key_Return);  // Enter presses OK
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.pubWasCancelled);
    EXPECT_EQ(window.pubPriorityId, 3);
}

TEST_F(PriorityDialog, AnIdNotInTheListSelectsNothingAndOkStaysDisabledUntilAChoice)
{
    // The table holds Ids 1 to 3, so 9 matches no entry and the combo box stays at index -1.
    frmPriority window(file, 9);
    window.show();
    EXPECT_EQ(window.cboPriority->currentIndex(), -1);
    EXPECT_FALSE(window.btnOk->isEnabled());
    // Return goes to the default button, and a disabled button ignores the click, so the window
    // stays open and keeps the 9 it was given.
    press(window, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible()) << "Enter with nothing selected confirms nothing";
    EXPECT_TRUE(window.pubWasCancelled);
    EXPECT_EQ(window.pubPriorityId, 9);

    window.cboPriority->setCurrentIndex(0);
    EXPECT_TRUE(window.btnOk->isEnabled());
    window.btnOk->click();
    EXPECT_FALSE(window.pubWasCancelled);
    EXPECT_EQ(window.pubPriorityId, 1);
}

TEST_F(PriorityDialog, CancelEscapeAndTheCloseBoxLeaveItCancelled)
{
    struct Case { const char* name; std::function<void(frmPriority&)> close; };
    const Case cases[] = {
        {"Cancel", [](frmPriority& w) { w.btnCancel->click(); }},
        {"Escape", [](frmPriority& w) { press(w, Qt::Key_Escape); }},
        {"close box", [](frmPriority& w) { w.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmPriority window(file, 2);
        window.show();
        // Moves the selection to Id 1 first, so the 2 expected at the end shows that an
        // unconfirmed choice never reaches pubPriorityId.
        window.cboPriority->setCurrentIndex(0);
        c.close(window);
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(window.pubWasCancelled);
        EXPECT_EQ(window.pubPriorityId, 2);
    }
}

TEST_F(PriorityDialog, HelpOpensItsPageAndTheDialogStaysOpen)
{
    TempFolder program;
    const QString page = program.file(QStringLiteral("help/Vantrel6/Priority_Editor.htm"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(page).absolutePath()));
    QFile written(page);
    // The page is created empty: the test needs it to exist on disk and checks which page is asked
    // for, not what it contains.
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.close();
    const QString savedHelp = ProgramState::current().HelpFilePath;
    // The dialog finds its page relative to the folder of this path, so pointing it into the
    // temporary folder leads to the page just created. The .chm file itself is never created.
    ProgramState::current().HelpFilePath = program.file(QStringLiteral("Vantrel.chm"));
    RecordingShellPort shell;

    frmPriority window(file, 2);
    window.show();
    window.btnHelp->click();
    // Restored before the ASSERT below, which would leave the function on failure and let the
    // temporary path leak into later tests.
    ProgramState::current().HelpFilePath = savedHelp;
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_EQ(shell.opened[0], QUrl::fromLocalFile(page));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.pubWasCancelled);
}

TEST_F(PriorityDialog, SelectPriorityRunsTheProgramsDialog)
{
    // Kept so that the port in place before this test can be put back at the end;
    // InstallPriorityDialog replaces it for the whole process.
    PriorityDialogPort* const standIn = PriorityDialogPort::installed();
    InstallPriorityDialog();
    // The answer is the chosen Id, or -1 when the dialog was left without OK. Confirming the
    // current entry answers 2, so an unchanged choice and a cancelled one stay distinct.
    struct Case { const char* name; std::function<void(QDialog&)> step; qint32 answer; };
    const Case cases[] = {
        {"OK on another", [](QDialog& d) {
             auto& w = static_cast<frmPriority&>(d);
             w.cboPriority->setCurrentIndex(0);
             w.btnOk->click();
         }, 1},
        {"OK on the current one", [](QDialog& d) { static_cast<frmPriority&>(d).btnOk->click(); }, 2},
        {"Escape", [](QDialog& d) { press(d, Qt::Key_Escape); }, -1},
        {"close box", [](QDialog& d) { d.close(); }, -1},
    };
    // Takes the place of a modal run: it shows the dialog, performs the step at once and returns
    // the dialog's result. No nested event loop starts, so a step that failed to close the window
    // could not hang the test.
    struct StepRunner : ModalDialogPort {
        std::function<void(QDialog&)> step;
        int Run(QDialog& dialog) override
        {
            dialog.show();
            step(dialog);
            return dialog.result();
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StepRunner runner;
        runner.step = c.step;
        // Declared after runner, so it is destroyed first and the override never outlives the
        // object it refers to.
        ModalDialogPort::Override installed(runner);
        EXPECT_EQ(modFuncs::SelectPriority(2, file), c.answer);
    }
    PriorityDialogPort::install(standIn);
}

} // namespace
