// The import file properties dialog, headless, over import files made by
// the program: what it opens with, OK's checks in their order, the
// passwords (kept, replaced, removed one at a time, asked again in any
// letter case), the read-only mark set and cleared, a store the file
// refuses, and Cancel, Escape and the close box storing nothing.

#include "ImportTestSupport.h"

#include "import/frmImportOptions.h"
#include "mainwindow/MainCommands.h"
#include "services/PasswordHash.h"
#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace importtest;

namespace {

// Tests the properties dialog against real import files, comparing what it wrote with what
// cImportFile holds in memory. A file is opened first, because the dialog works on the one shared
// cImportFile; confirm then fills a dialog and clicks OK, and stored reads the Preferences row
// back from disk. Checksums of the whole file show that a refusal or a cancel wrote nothing.
// Password prompts, messages and modal dialogs are answered by scripts, which must be set before
// the call that needs them. Press hands a key straight to a widget, so no active window is needed.
void Press(QWidget& widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

class ImportOptions : public ImportFixture {
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        // Set after the base set-up, so this is the value the tests see. The F1 test needs it to
        // find the help pages.
        ProgramState::current().HelpFilePath = QStringLiteral(VANTREL_SOURCE_DIR "/data/help/");
    }

    // A file made by the program and opened, as the dialog finds it.
    QString opened(const QString& name)
    {
        const QString path = make(name);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
        // function that returns one.
        EXPECT_TRUE(cImportFile::instance().OpenThisFile(path, false));
        return path;
    }
    // Reopens the file as a user does: closed, then opened again.
    bool reopen(const QString& path)
    {
        closeWindow();
        // When the file has a password, the answer must be scripted before this call, since
        // opening is what asks for it.
        return cImportFile::instance().OpenThisFile(path, false);
    }
    QString stored(const QString& path, const char* field)
    {
        // A column name cannot be a bound parameter, so it goes into the SQL text; the callers
        // pass literals. A NULL column comes back as an empty string.
        return scalar(path, QStringLiteral("SELECT %1 FROM Preferences").arg(QLatin1String(field))).toString();
    }
    // OK pressed on a dialog of the open file after `fill`; answers
    // whether the dialog accepted.
    bool confirm(const std::function<void(frmImportOptions&)>& fill)
    {
        frmImportOptions dialog;
        fill(dialog);
        // click() runs the handler before it returns, so the result can be read at once although
        // the dialog was never shown or executed.
        dialog.btnOK->click();
        // Checked on every use of confirm: the public flag and the dialog's result must agree,
        // whether OK was accepted or refused.
        EXPECT_EQ(dialog.pubWasCancelled, dialog.result() != QDialog::Accepted);
        return dialog.result() == QDialog::Accepted;
    }
    static void setPair(QLineEdit* a, QLineEdit* b, const QString& text)
    {
        // Both boxes get the same text, so the pair passes OK's comparison and a test can look at
        // what happens afterwards.
        a->setText(text);
        b->setText(text);
    }
};

TEST_F(ImportOptions, TheDialogOpensOnTheFilesPropertiesWithItsPasswordBoxesEmpty)
{
    const QString path = make(QStringLiteral("Shared.vti"), QStringLiteral("Open1"));
    // The file was made with Open1, so the lower-case answer also shows that opening ignores
    // letter case.
    passwords.script({QStringLiteral("open1")});
    ASSERT_TRUE(cImportFile::instance().OpenThisFile(path, false));
    frmImportOptions dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Import File Properties"));
    EXPECT_EQ(dialog.txtFirstName->text(), QStringLiteral("Ann"));
    EXPECT_EQ(dialog.txtLastName->text(), QStringLiteral("Lee"));
    EXPECT_EQ(dialog.txtCompany->text(), QStringLiteral("Kestova Works"));
    EXPECT_EQ(dialog.txtCopyright->text(), QStringLiteral("(c) 2028 Ann Lee"));
    EXPECT_EQ(dialog.txtNotes->toPlainText(), QStringLiteral("Plans to share"));
    EXPECT_FALSE(dialog.chkReadOnly->isChecked());
    for (QLineEdit* box : {dialog.txtPassword, dialog.txtVerify, dialog.txtSettingsPassword, dialog.txtSettingsVerify}) {
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        EXPECT_EQ(box->maxLength(), 14);
    }
    EXPECT_EQ(dialog.txtFirstName->maxLength(), 20);
    EXPECT_EQ(dialog.txtLastName->maxLength(), 20);
    EXPECT_EQ(dialog.txtCompany->maxLength(), 60);
    EXPECT_EQ(dialog.txtCopyright->maxLength(), 80);
    // focusWidget() names the child that holds the focus within this window, even when the window
    // itself is not active, as in a headless run.
    EXPECT_EQ(dialog.focusWidget(), dialog.txtFirstName);
    // True from the start, so leaving by any way other than an accepted OK reads as cancelled
    // without further code.
    EXPECT_TRUE(dialog.pubWasCancelled);
    // Catches a label left empty or still showing the placeholder n/a, whichever label it is.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        EXPECT_FALSE(label->text().isEmpty()) << label->objectName().toStdString();
        EXPECT_NE(label->text(), QStringLiteral("n/a")) << label->objectName().toStdString();
    }
    EXPECT_EQ(uitest::shown(dialog.chkRemovePassword->text()), QStringLiteral("Remove password"));

    // Ticking a remove box empties its pair and takes it out of use.
    dialog.txtPassword->setText(QStringLiteral("typed"));
    dialog.chkRemovePassword->setChecked(true);
    EXPECT_TRUE(dialog.txtPassword->text().isEmpty());
    EXPECT_FALSE(dialog.txtPassword->isEnabled() || dialog.txtVerify->isEnabled());
    // The two remove boxes are independent: ticking the first leaves the settings pair usable.
    EXPECT_TRUE(dialog.txtSettingsPassword->isEnabled());
    dialog.chkRemovePassword->setChecked(false);
    EXPECT_TRUE(dialog.txtPassword->isEnabled() && dialog.txtVerify->isEnabled());

    // Notes hold no more than their field.
    dialog.txtNotes->setPlainText(QString(300, QLatin1Char('n')));
    // QPlainTextEdit has no maximum length of its own as QLineEdit has, so the dialog must cut the
    // text itself: 300 characters go in and 255 remain.
    EXPECT_EQ(dialog.txtNotes->toPlainText().size(), 255);

    // Takes the place of the real shell from here on. F1 and the Help button each open the topic
    // once, hence the same name twice below.
    RecordingShellPort shell;
    Press(dialog, Qt::Key_F1);
    dialog.btnHelp->click();
    EXPECT_EQ(shell.fileNames(), (QStringList{QStringLiteral("Securing_Data_in_Import_File.htm"),
                                              QStringLiteral("Securing_Data_in_Import_File.htm")}));
    EXPECT_TRUE(dialog.pubWasCancelled);
}

TEST_F(ImportOptions, OkRunsItsChecksInOrderOnTrimmedTextsAndStoresOnlyWhenAllPass)
{
    const QString path = opened(QStringLiteral("Shared.vti"));
    // One set of entries and the outcome OK must give. For a refusal that is the message title and
    // the box that receives the focus; for an accepted row both are unused.
    struct Case {
        const char* name;
        QString first, last, password, verify, settings, settingsVerify;
        const char* refusedTitle;  // nullptr: accepted
        const char* focus;
    };
    // Each refused row passes the earlier checks and fails the next one, which fixes their order.
    // The first row leaves both names blank and must complain of the first name. The accepted row
    // comes last because it changes the file.
    const Case cases[] = {
        {"a first name of blanks, the last one blank too", "   ", "", "", "", "", "", "No First Name", "txtFirstName"},
        {"a blank last name", "Bea", "  ", "", "", "", "", "No Last Name", "txtLastName"},
        {"a password pair in another letter case", "Bea", "Lin", "Secret", "secret", "", "", "Passwords Differ",
         "txtPassword"},
        {"a settings pair in another letter case", "Bea", "Lin", "", "", "Guard", "GUARD",
         "Settings Passwords Differ", "txtSettingsPassword"},
        {"a pair differing only in surrounding blanks", " Bea ", "Lin", " Secret", "Secret  ", "", "", nullptr, ""},
    };
    // Taken once for all refused rows. This holds only while no accepted row stands before a
    // refused one, as a store would change the checksum.
    const QByteArray before = checksum(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages add up across dialogs, so each row starts from none and its count is its own.
        messages.clear();
        frmImportOptions dialog;
        dialog.show();
        dialog.txtFirstName->setText(c.first);
        dialog.txtLastName->setText(c.last);
        dialog.txtPassword->setText(c.password);
        dialog.txtVerify->setText(c.verify);
        dialog.txtSettingsPassword->setText(c.settings);
        dialog.txtSettingsVerify->setText(c.settingsVerify);
        dialog.btnOK->click();
        if (c.refusedTitle) {
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().title, QLatin1String(c.refusedTitle));
            EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
            // The focus goes to the box at fault, and for a pair to its first box, so the user can
            // type the correction at once.
            EXPECT_EQ(dialog.focusWidget()->objectName(), QLatin1String(c.focus));
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(dialog.pubWasCancelled);
            EXPECT_EQ(checksum(path), before);
        } else {
            EXPECT_EQ(messages.count(), 0);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_FALSE(dialog.pubWasCancelled);
        }
    }
    // Stored trimmed, the password without its blanks.
    EXPECT_EQ(stored(path, "First"), QStringLiteral("Bea"));
    // The column does not hold the typed text, so it is tested with Check and not compared. The
    // typed \" Secret\" and \"Secret  \" both count as Secret.
    EXPECT_TRUE(PasswordHash::Check(QStringLiteral("Secret"), stored(path, "Password")));

    // Company, copyright and notes may be blank; texts are stored trimmed.
    EXPECT_TRUE(confirm([](frmImportOptions& d) {
        // Only these three boxes are filled. The names come from the file, Bea and Lin from the
        // accepted row above, so the name checks pass.
        d.txtCompany->setText(QStringLiteral("   "));
        d.txtCopyright->setText(QStringLiteral("  (c) Bea Lin  "));
        d.txtNotes->setPlainText(QString());
    }));
    EXPECT_EQ(stored(path, "Company"), QString());
    EXPECT_EQ(stored(path, "Copyright"), QStringLiteral("(c) Bea Lin"));
    EXPECT_EQ(stored(path, "Filenotes"), QString());
    // OK updates the open file's object as well as the row on disk, so the new text is there
    // without reopening.
    EXPECT_EQ(cImportFile::instance().Copyright, QStringLiteral("(c) Bea Lin"));
}

TEST_F(ImportOptions, EmptyPairsKeepThePasswordsAndEachRemoveBoxTakesAwayItsOwnOnly)
{
    const QString path = opened(QStringLiteral("Shared.vti"));
    cImportFile& file = cImportFile::instance();
    ASSERT_TRUE(confirm([](frmImportOptions& d) {
        setPair(d.txtPassword, d.txtVerify, QStringLiteral("Open1"));
        setPair(d.txtSettingsPassword, d.txtSettingsVerify, QStringLiteral("Guard1"));
    }));
    // The stored strings are kept so that later steps can show a password untouched by plain
    // equality, not just still valid.
    const QString password = stored(path, "Password");
    const QString settings = stored(path, "SettingsPassword");
    ASSERT_TRUE(PasswordHash::IsSet(password));
    ASSERT_TRUE(PasswordHash::IsSet(settings));
    EXPECT_NE(password, settings);

    // A new password is asked at the next opening, in any letter case; so
    // is the settings password before the properties.
    passwords.script({QStringLiteral("OPEN1")});
    ASSERT_TRUE(reopen(path));
    // The count of prompts runs on when a new script is set: 1 after reopening, 2 after the
    // settings password.
    EXPECT_EQ(passwords.asked, 1);
    passwords.script({QStringLiteral("gUARD1")});
    EXPECT_TRUE(file.SettingsPasswordGood());
    EXPECT_EQ(passwords.asked, 2);

    // Empty pairs: both unchanged.
    ASSERT_TRUE(confirm([](frmImportOptions& d) { d.txtCompany->setText(QStringLiteral("Other")); }));
    EXPECT_EQ(stored(path, "Password"), password);
    EXPECT_EQ(stored(path, "SettingsPassword"), settings);

    // The settings password's box: that one goes, the file's stays.
    ASSERT_TRUE(confirm([](frmImportOptions& d) { d.chkRemoveSettingsPassword->setChecked(true); }));
    EXPECT_EQ(stored(path, "SettingsPassword"), QString());
    EXPECT_EQ(stored(path, "Password"), password);
    // Remembered because both passwords are gone or replaced from here on without a further
    // prompt; the last line of the test compares with this same number.
    const int asked = passwords.asked;
    // With no settings password stored, the check succeeds without asking.
    EXPECT_TRUE(file.SettingsPasswordGood());
    EXPECT_EQ(passwords.asked, asked) << "the properties open without a prompt";

    // The password's box, with text left in the settings pair's boxes
    // typed anew: the password goes, the settings password is the new one.
    ASSERT_TRUE(confirm([](frmImportOptions& d) {
        // One OK carries both changes, so removing one password must not disturb the setting of
        // the other.
        d.chkRemovePassword->setChecked(true);
        setPair(d.txtSettingsPassword, d.txtSettingsVerify, QStringLiteral("Guard2"));
    }));
    EXPECT_EQ(stored(path, "Password"), QString());
    EXPECT_TRUE(PasswordHash::Check(QStringLiteral("guard2"), stored(path, "SettingsPassword")));
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(passwords.asked, asked) << "the file opens without a prompt";
}

TEST_F(ImportOptions, TheReadOnlyMarkIsSetAndClearedThroughOk)
{
    const QString path = opened(QStringLiteral("Shared.vti"));
    ASSERT_TRUE(confirm([](frmImportOptions& d) { d.chkReadOnly->setChecked(true); }));
    // True is stored as -1, not 1, so the exact number is compared.
    EXPECT_EQ(scalar(path, QStringLiteral("SELECT IsReadOnly FROM Preferences")).toInt(), -1);
    // The mark has to show here as well as in the Preferences row, and the refused insert below
    // shows that it takes effect.
    EXPECT_TRUE(ReadOnlyFilePort::IsFileReadOnly(path));
    EXPECT_THROW(exec(path, QStringLiteral("INSERT INTO Goals (Title) VALUES ('x')")), db::DbError);

    // The same dialog for a marked file; clearing the box makes it
    // writable at once.
    ASSERT_TRUE(reopen(path));
    ASSERT_TRUE(confirm([](frmImportOptions& d) {
        EXPECT_TRUE(d.chkReadOnly->isChecked());
        // A marked file's properties stay editable; otherwise the mark could not be taken off
        // together with other changes.
        EXPECT_TRUE(d.txtFirstName->isEnabled());
        // The name changes in the same OK that clears the mark, which shows that the mark being
        // removed does not block the store.
        d.txtFirstName->setText(QStringLiteral("Bea"));
        d.chkReadOnly->setChecked(false);
    }));
    // Two columns in one comparison: Bea from the first and 0 from the second give Bea0.
    EXPECT_EQ(stored(path, "First") + stored(path, "IsReadOnly"), QStringLiteral("Bea0"));
    EXPECT_FALSE(ReadOnlyFilePort::IsFileReadOnly(path));
    // Throws, and so fails the test, if the file still refuses writing.
    exec(path, QStringLiteral("INSERT INTO Goals (Title) VALUES ('x')"));
}

TEST_F(ImportOptions, AStoreTheFileRefusesKeepsTheDialogOpenAndThePropertiesAsTheFileHoldsThem)
{
    const QString path = opened(QStringLiteral("Shared.vti"));
    const QByteArray before = checksum(path);
    // Keeps its hold on the file until the test ends, so the store behind OK fails. It comes after
    // the first checksum and before the dialog.
    Holder holder(path);
    frmImportOptions dialog;
    dialog.txtFirstName->setText(QStringLiteral("Bea"));
    setPair(dialog.txtPassword, dialog.txtVerify, QStringLiteral("Open1"));
    dialog.btnOK->click();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cImport - Save")));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.pubWasCancelled);
    EXPECT_EQ(dialog.txtFirstName->text(), QStringLiteral("Bea")) << "the entries stay for another try";
    // The object keeps Ann and no password although the dialog offered Bea and Open1. Otherwise a
    // later dialog would open on values that never reached the file.
    EXPECT_EQ(cImportFile::instance().FirstName, QStringLiteral("Ann"));
    EXPECT_EQ(cImportFile::instance().Password, QString());
    EXPECT_EQ(checksum(path), before);
}

TEST_F(ImportOptions, CancelEscapeAndTheCloseBoxStoreNothingAndOnlyOkConfirms)
{
    const QString path = opened(QStringLiteral("Shared.vti"));
    const QByteArray before = checksum(path);
    uitest::ScriptedModal modal;
    // Touches a name, a password and the read-only mark, so a store by mistake would show in the
    // checksum, the object or the file's mark.
    const auto change = [](frmImportOptions& d) {
        d.txtFirstName->setText(QStringLiteral("Bea"));
        setPair(d.txtPassword, d.txtVerify, QStringLiteral("Open1"));
        d.chkReadOnly->setChecked(true);
    };
    const std::pair<const char*, std::function<void(frmImportOptions&)>> leaving[] = {
        {"Cancel", [](frmImportOptions& d) { d.btnCancel->click(); }},
        {"Escape", [](frmImportOptions& d) { Press(d, Qt::Key_Escape); }},
        {"close box", [](frmImportOptions& d) { d.close(); }},
    };
    for (const auto& [name, leave] : leaving) {
        SCOPED_TRACE(name);
        // Queued before Run, which blocks until the dialog is closed. The function is copied into
        // the lambda by name because leave is a structured binding, which not every C++ standard
        // lets a lambda capture directly.
        modal.then([&, leave = leave](QDialog& d) {
            // The cast holds because the dialog that meets this script is the one Run shows.
            auto& dialog = static_cast<frmImportOptions&>(d);
            change(dialog);
            leave(dialog);
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_FALSE(frmImportOptions::Run());
        EXPECT_EQ(checksum(path), before);
        EXPECT_EQ(cImportFile::instance().FirstName, QStringLiteral("Ann"));
        EXPECT_FALSE(ReadOnlyFilePort::IsFileReadOnly(path));
    }
    // Enter is OK.
    modal.then([&](QDialog& d) {
        auto& dialog = static_cast<frmImportOptions&>(d);
        change(dialog);
        // The line edit does not use up Return, so the key passes on to the dialog, which presses
        // its default button.
        Press(*dialog.txtFirstName, Qt::Key_Return);
    });
    EXPECT_TRUE(frmImportOptions::Run());
    EXPECT_EQ(stored(path, "First"), QStringLiteral("Bea"));
}

TEST_F(ImportOptions, ThePreferencesCommandAsksTheSettingsPasswordThenShowsTheDialog)
{
    const QString path = opened(QStringLiteral("Shared.vti"));
    ASSERT_TRUE(confirm([](frmImportOptions& d) {
        setPair(d.txtSettingsPassword, d.txtSettingsVerify, QStringLiteral("Guard1"));
    }));
    MainWindowParts parts;
    MainWindowParts::Override installed(parts);
    // Gives the command the open file's current settings password at the moment it is asked for.
    parts.ImportSettingsPassword = [] { return cImportFile::instance().SettingsPassword; };
    // Comes after the override, so that the opener is put into this test's parts; the next line
    // checks that it arrived.
    frmImportOptions::InstallOpener();
    ASSERT_TRUE(parts.ImportPreferences);
    // The command acts on the selection, here the file itself and no item in it, hence id 0.
    ProgramState::current().SelectedItem = {path, 2, 0, ItemTypeCode::ImportFile};
    uitest::ScriptedModal modal;
    // Queued once for both attempts. The refused one must leave it unused, so that it is still
    // there to press OK in the second.
    modal.then([](QDialog& d) { static_cast<frmImportOptions&>(d).btnOK->click(); });

    // A wrong settings password three times: no dialog.
    passwords.script({QStringLiteral("no"), QStringLiteral("no"), QStringLiteral("no")});
    EXPECT_FALSE(MainCommands::OpenPreferences(parts));
    EXPECT_TRUE(modal.shown.empty());
    // The right one, in another letter case: the dialog, confirmed.
    passwords.script({QStringLiteral("GUARD1")});
    EXPECT_TRUE(MainCommands::OpenPreferences(parts));
    // A single title for the whole test: one dialog after two attempts.
    EXPECT_EQ(modal.shown, std::vector<QString>{QStringLiteral("Import File Properties")});
}

} // namespace
