// The new-routine dialog: the order of its checks with their messages and
// the box that takes the focus, the password verification, the name rules,
// and a good entry creating the routine file in the files folder.

#include "UiTestSupport.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "routine/PasswordPromptPort.h"
#include "routine/frmPassword.h"
#include "routine/frmRtnSetup.h"
#include "services/PasswordHash.h"
#include "testsupport/ScriptedPorts.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The tests type into a frmRtnSetup, click its buttons and judge the outcome by the messages
// raised, the state of cRoutine and the files found in a temporary folder. SetUp points the global
// FilesFolder at that folder, so a file created by one test is not there for the next.
// cGlobalSettings and cRoutine are singletons that outlive a fixture, which is why the routine's
// file name is cleared before and after each test. A created routine is read back through the
// database layer or opened again through the password prompt.
class RtnSetupDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::useBuiltStrings(tmp);
        QDir().mkpath(tmp.file(QStringLiteral("files")));
        // The slash belongs to the value: the tests build paths by plain concatenation, as in
        // folder + "Year Plan.vtr".
        folder = tmp.file(QStringLiteral("files")) + QLatin1Char('/');
        cGlobalSettings::instance().FilesFolder = folder;
        cRoutine::instance().FileName.clear();
    }
    void TearDown() override { cRoutine::instance().FileName.clear(); }

    // Goes through setText, which cuts at a box's maxLength as typing would; the names used here
    // stay under the limit of 20. Reading the arguments as UTF-8 lets a case hold accented
    // letters.
    void fill(frmRtnSetup& d, const char* first, const char* last, const char* name, const char* password,
              const char* verify)
    {
        d.txtFirstName->setText(QString::fromUtf8(first));
        d.txtLastName->setText(QString::fromUtf8(last));
        d.txtRoutineName->setText(QString::fromUtf8(name));
        d.txtPassword->setText(QString::fromUtf8(password));
        d.txtVerify->setText(QString::fromUtf8(verify));
    }

    // The contents are deliberately no database, so a refusal of this name rests on the file's
    // existence alone. A failed ASSERT here leaves only this helper, not the test that called it.
    void touch(const QString& name)
    {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a routine");
    }

    // Declared first and so destroyed last, after the ports below.
    TempFolder tmp;
    QString folder;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
};

} // namespace

// Rows with several faults fix the order of the checks: missing first name, missing last name,
// signs in either name, missing routine name, and the passwords last. For example, "<b>Ann</b>"
// with no last name reports the last name, so both names must be present before either is tested
// for markup.
TEST_F(RtnSetupDialog, TheFirstFailingCheckShowsItsMessageAndTakesTheFocus)
{
    // Needed by the row " Taken ": trimmed and given its extension, it becomes Taken.vtr and meets
    // this file.
    touch(QStringLiteral("Taken.vtr"));
    // The two keys are looked up through uitest::text, and focus is a name in the boxes map below,
    // not a widget's name.
    struct Case {
        const char* name;
        const char* first;
        const char* last;
        const char* routine;
        const char* password;
        const char* verify;
        const char* messageKey;
        const char* titleKey;
        const char* focus;
    };
    const Case cases[] = {
        {"everything missing", "", "", "", "a", "b", "frmRtnSetup.NoFirstNameMsg", "frmRtnSetup.NoFirstNameTitle", "first"},
        {"first name of blanks", "   ", "Lee", "Plan", "", "", "frmRtnSetup.NoFirstNameMsg", "frmRtnSetup.NoFirstNameTitle", "first"},
        {"last name missing", "Ann", "", "", "", "", "frmRtnSetup.NoLastNameMsg", "frmRtnSetup.NoLastNameTitle", "last"},
        {"markup in the first name", "<b>Ann</b>", "", "", "", "", "frmRtnSetup.NoLastNameMsg", "frmRtnSetup.NoLastNameTitle", "last"},
        {"markup in the first name, the last given", "<b>Ann</b>", "Lee", "", "", "", "frmRtnSetup.NameNotPlainMsg", "frmRtnSetup.NameNotPlainTitle", "first"},
        {"a sign in the last name", "Ann", "Lee >", "Plan", "", "", "frmRtnSetup.NameNotPlainMsg", "frmRtnSetup.NameNotPlainTitle", "last"},
        {"routine name missing", "Ann", "Lee", "", "a", "b", "frmRtnSetup.NoRoutineNameMsg", "frmRtnSetup.NoRoutineNameTitle", "routine"},
        {"routine name of blanks", "Ann", "Lee", "   ", "", "", "frmRtnSetup.NoRoutineNameMsg", "frmRtnSetup.NoRoutineNameTitle", "routine"},
        {"name with a slash", "Ann", "Lee", "../Plan", "", "", "frmRtnSetup.InvalidRoutineNameMsg", "frmRtnSetup.InvalidRoutineNameTitle", "routine"},
        {"name of a hidden file", "Ann", "Lee", ".Plan", "", "", "frmRtnSetup.InvalidRoutineNameMsg", "frmRtnSetup.InvalidRoutineNameTitle", "routine"},
        {"name with a tab", "Ann", "Lee", "Pl\tan", "", "", "frmRtnSetup.InvalidRoutineNameMsg", "frmRtnSetup.InvalidRoutineNameTitle", "routine"},
        {"existing file, any contents", "Ann", "Lee", " Taken ", "a", "b", "frmRtnSetup.NameAlreadyExistsMsg", "frmRtnSetup.NameAlreadyExistsTitle", "routine"},
        {"passwords differ in case", "Ann", "Lee", "Plan", "Secret", "secret", "frmRtnSetup.VerifyPasswordMsg", "frmRtnSetup.VerifyPasswordTitle", "password"},
        {"verification empty", "Ann", "Lee", "Plan", "Secret", "", "frmRtnSetup.VerifyPasswordMsg", "frmRtnSetup.VerifyPasswordTitle", "password"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The port is shared by the rows, so without this the count of one would hold for the
        // first row only.
        messages.clear();
        frmRtnSetup dialog;
        // Without show() the visibility check below would fail even for a dialog that refused to
        // close.
        dialog.show();
        fill(dialog, c.first, c.last, c.routine, c.password, c.verify);
        dialog.btnOK->click();

        // Exactly one message also proves that the checks stop at the first failure. ASSERT rather
        // than EXPECT, because the lines below read last().
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().prompt, uitest::text(c.messageKey));
        EXPECT_EQ(messages.last().title, uitest::text(c.titleKey));
        // A key without a text reads as "n/a", and then both sides of the comparison above could
        // agree on it.
        EXPECT_NE(messages.last().prompt, QStringLiteral("n/a"));
        EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
        // Rebuilt for each row because it points at this dialog's own boxes. Using at() makes a
        // misspelt focus name throw instead of yielding a null widget.
        const std::map<std::string, QWidget*> boxes{{"first", dialog.txtFirstName}, {"last", dialog.txtLastName},
                                                    {"routine", dialog.txtRoutineName}, {"password", dialog.txtPassword}};
        // Asks the dialog, not the application, for its focus, so the result does not depend on
        // the window being active.
        EXPECT_EQ(dialog.focusWidget(), boxes.at(c.focus));
        // The window stays open with the entries as typed.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.txtRoutineName->text(), QString::fromUtf8(c.routine));
        EXPECT_FALSE(cRoutine::instance().IsOpen());
    }
    // No refused row may leave a file behind, not even the password rows, whose names were
    // acceptable.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Taken.vtr")});
}

// Calls the rule directly, without a dialog or trimming. Dots are fine inside or at the end of a
// name but not at its start; slashes and control characters are refused anywhere.
TEST_F(RtnSetupDialog, NameRules)
{
    struct Case { const char* name; bool valid; };
    // The literal "a\x7f" "b" is split because a hex escape takes every hex digit that follows,
    // and b is one.
    const Case cases[] = {
        {"Year Plan", true}, {"a..b", true}, {"Été 2026", true}, {"Plan.", true},
        {".", false}, {"..", false}, {".hidden", false}, {"a/b", false}, {"a\nb", false}, {"a\x7f" "b", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoutineSetupRules::IsValidRoutineName(QString::fromUtf8(c.name)), c.valid);
    }
    // Kept out of the table because a char pointer ends at the first null: the name would arrive
    // as "a", which is valid.
    EXPECT_FALSE(RoutineSetupRules::IsValidRoutineName(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
}

TEST_F(RtnSetupDialog, AGoodEntryCreatesTheRoutineWithTheTrimmedValues)
{
    frmRtnSetup dialog;
    dialog.show();
    // The two passwords differ as typed and agree only once trimmed, so this entry also shows that
    // trimming precedes the comparison.
    fill(dialog, " Ann ", "Lee", "  Year Plan  ", " Secret ", "Secret  ");
    dialog.btnOK->click();

    const QString path = folder + QStringLiteral("Year Plan.vtr");
    // The condition keeps last() from being read when there is no message.
    EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : "");
    EXPECT_EQ(dialog.pubFilename, path);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(cRoutine::instance().FileName, path);
    ASSERT_TRUE(QFile::exists(path));

    db::Database d = db::Database::open(path);
    db::Recordset rs = d.openRecordset(QStringLiteral("Preferences"));
    ASSERT_FALSE(rs.isEOF());
    EXPECT_EQ(rs.text(QStringLiteral("First")), QStringLiteral("Ann"));
    EXPECT_EQ(rs.text(QStringLiteral("Last")), QStringLiteral("Lee"));
    // The column is tested through PasswordHash::Check instead of being compared as text. The
    // second check shows that the trimmed password was hashed, not the one typed with blanks.
    EXPECT_TRUE(PasswordHash::Check(QStringLiteral("Secret"), rs.text(QStringLiteral("Password"))));
    EXPECT_FALSE(PasswordHash::Check(QStringLiteral(" Secret "), rs.text(QStringLiteral("Password"))));
}

// The dialog is never shown, so captions and limits must already be in place when the constructor
// returns. The caption keys start with frmRoutineSetup, while the message keys start with
// frmRtnSetup.
TEST_F(RtnSetupDialog, LoadingTranslatesTheCaptionsAndLimitsTheNameBoxes)
{
    frmRtnSetup dialog;
    const std::pair<QString, const char*> captions[] = {
        {dialog.lblTitle->text(), "frmRoutineSetup.lblTitle.Caption"},
        {dialog.lblFirst->text(), "frmRoutineSetup.lblFirst.Caption"},
        {dialog.lblLast->text(), "frmRoutineSetup.lblLast.Caption"},
        {dialog.lblName->text(), "frmRoutineSetup.lblName.Caption"},
        {dialog.lblPassword->text(), "frmRoutineSetup.lblPassword.Caption"},
        {dialog.lblVerify->text(), "frmRoutineSetup.lblVerify.Caption"},
        {dialog.btnOK->text(), "frmRoutineSetup.btnOK.Caption"},
        {dialog.btnCancel->text(), "frmRoutineSetup.btnCancel.Caption"},
    };
    for (const auto& [shown, key] : captions) {
        SCOPED_TRACE(key);
        EXPECT_EQ(shown, uitest::text(key));
        EXPECT_NE(shown, QStringLiteral("n/a"));
    }
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create New Routine"));
    EXPECT_EQ(dialog.txtFirstName->maxLength(), 20);
    EXPECT_EQ(dialog.txtLastName->maxLength(), 20);
    EXPECT_EQ(dialog.txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dialog.btnOK->isDefault());
}

TEST_F(RtnSetupDialog, CancelCreatesNothing)
{
    frmRtnSetup dialog;
    dialog.show();
    // A complete, acceptable entry, so that only the Cancel button can be the reason nothing is
    // created.
    fill(dialog, "Ann", "Lee", "Plan", "", "");
    dialog.btnCancel->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_FALSE(cRoutine::instance().IsOpen());
}

TEST_F(RtnSetupDialog, OpensWithTheCursorInTheFirstName)
{
    frmRtnSetup dialog;
    dialog.show();
    EXPECT_EQ(dialog.focusWidget(), dialog.txtFirstName);
}

TEST_F(RtnSetupDialog, ALongPasswordIsKeptWholeAndOpensTheRoutineAtThePrompt)
{
    const QString password = QStringLiteral("sixteen-letters!");
    ASSERT_EQ(password.size(), 16);
    frmRtnSetup dialog;
    dialog.show();
    fill(dialog, "Ann", "Lee", "Guarded", "", "");
    dialog.txtPassword->setText(password);
    dialog.txtVerify->setText(password);
    // setText would cut the password silently if the box had a shorter maxLength, so the text is
    // read back before OK is clicked.
    EXPECT_EQ(dialog.txtPassword->text(), password) << "nothing is cut";
    dialog.btnOK->click();
    ASSERT_EQ(messages.count(), 0);
    const QString path = folder + QStringLiteral("Guarded.vtr");
    // OK left the new routine open; it is closed so that the call below has to open it from the
    // file.
    cRoutine::instance().CloseRoutine();

    // The prompt, as the program shows it, takes the whole password.
    PasswordPromptPort* const before = PasswordPromptPort::installed();
    frmPassword::InstallAsPrompt();
    uitest::ScriptedModal modal;
    QString named;
    // Queued before the routine is opened, since the prompt appears during that call and this step
    // answers it. The label is copied out for the check made after the prompt has closed.
    modal.then([&](QDialog& d) {
        auto& prompt = static_cast<frmPassword&>(d);
        named = prompt.lblFileName->text();
        prompt.txtPassword->setText(password);
        prompt.btnOK->click();
    });
    cRoutine::instance().OpenThisRoutine(path);
    // The installed prompt is global, so the earlier one is put back for whatever runs next.
    PasswordPromptPort::install(before);
    EXPECT_EQ(cRoutine::instance().FileName, path);
    EXPECT_EQ(named, QStringLiteral("Guarded.vtr"));
    // One dialog means the password was accepted at the first attempt.
    EXPECT_EQ(modal.shown.size(), 1u);
}
