/*
 * Builds the window that gathers the entries for a new routine and drives the creation from them.
 * The constructor lays out the rows through SetupPage, keeps the controls in members and wires the
 * buttons. OK() reads the fields once and has them validated, then either shows the matching
 * message and stays open or passes the entries to cRoutine and closes. Cancel() and the dialog's
 * own rejection end in the same close handler.
 */
#include "routine/frmRtnSetup.h"

#include "ui/HelpKey.h"
#include "routine/RoutineFiles.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "services/TrappedSlot.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "ui/DialogSupport.h"
#include "ui/SetupPage.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <tuple>

namespace {

// A twip is 1/1440 inch, so the boxes are 1.875 inches wide.
constexpr int kBoxTwips = 2700;

// Ties a failed check to the translation keys of its message and title; the keys are looked up
// only when the message is shown.
struct CheckText {
    frmRtnSetup::Check check;
    QString messageKey;
    QString titleKey;
};

} // namespace

frmRtnSetup::frmRtnSetup(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Create New Routine"));
    HelpKey::SetTopic(*this, QStringLiteral("Vantrel6/Creating_Your_Personal_Vantrel_Routine_File.htm"));

    // The page is a local that ends with the constructor, so every control needed later is copied
    // into a member.
    SetupPage page(*this);
    picBack = page.Page;
    lblTitle = page.Title;
    // 20 is the column size of First and Last in the preferences, so a longer name is stopped
    // while typing; 0 sets no limit, and true goes with the two password rows.
    std::tie(lblFirst, txtFirstName) = page.AddTextRow(20, false, kBoxTwips);
    std::tie(lblLast, txtLastName) = page.AddTextRow(20, false, kBoxTwips);
    std::tie(lblName, txtRoutineName) = page.AddTextRow(0, false, kBoxTwips);
    // The password is kept as a salted hash, whose size does not depend on
    // the password's, so its boxes take any length, as the prompt does: a
    // box that stopped at a limit would cut the password without a word.
    std::tie(lblPassword, txtPassword) = page.AddTextRow(0, true, kBoxTwips);
    std::tie(lblVerify, txtVerify) = page.AddTextRow(0, true, kBoxTwips);
    page.Finish();
    btnOK = page.Ok;
    btnCancel = page.Cancel;
    lblFooter = page.Footer;

    connect(btnOK, &QPushButton::clicked, this,
            TrappedSlot("frmRtnSetup - btnOK_Click", [this] { OK(); }));
    connect(btnCancel, &QPushButton::clicked, this,
            TrappedSlot("frmRtnSetup - btnCancel_Click", [this] { Cancel(); }));
    // Escape also rejects a QDialog, so it closes the window by this path, as Cancel does.
    connect(this, &QDialog::rejected, this, [this] { DialogSupport::CloseWindow(*this); });

    // Loading: the captions in the order of the controls; the window's own
    // caption stays as it is.
    lblTitle->setText(cTranslator().GetContents(QStringLiteral("frmRoutineSetup.lblTitle.Caption")));
    lblFirst->setText(cTranslator().GetContents(QStringLiteral("frmRoutineSetup.lblFirst.Caption")));
    lblLast->setText(cTranslator().GetContents(QStringLiteral("frmRoutineSetup.lblLast.Caption")));
    lblName->setText(cTranslator().GetContents(QStringLiteral("frmRoutineSetup.lblName.Caption")));
    lblPassword->setText(cTranslator().GetContents(QStringLiteral("frmRoutineSetup.lblPassword.Caption")));
    lblVerify->setText(cTranslator().GetContents(QStringLiteral("frmRoutineSetup.lblVerify.Caption")));
    btnOK->setText(cTranslator().GetContents(QStringLiteral("frmRoutineSetup.btnOK.Caption")));
    btnCancel->setText(cTranslator().GetContents(QStringLiteral("frmRoutineSetup.btnCancel.Caption")));
    lblFooter->setText(cTranslator().GetContents(QStringLiteral("frmRoutineSetup.lblFooter.Caption")));

    // The cursor starts in the first field.
    txtFirstName->setFocus();

    setMinimumSize(DialogSupport::TwipsToPixels(1000, 1200));
    // Comes after the captions are set, since sizeHint() depends on their translated lengths;
    // expandedTo() takes the larger width and the larger height separately.
    resize(DialogSupport::TwipsToPixels(6915, 5760).expandedTo(sizeHint()));
}

void frmRtnSetup::OK()
{
    // The two NotPlain checks share one text and differ only in the box that gets the cursor. A
    // check added to the rules needs a row here, or OK() refuses without a message.
    static const CheckText texts[] = {
        {Check::NoFirstName, TranslationKey("frmRtnSetup.NoFirstNameMsg"), TranslationKey("frmRtnSetup.NoFirstNameTitle")},
        {Check::NoLastName, TranslationKey("frmRtnSetup.NoLastNameMsg"), TranslationKey("frmRtnSetup.NoLastNameTitle")},
        {Check::FirstNameNotPlain, TranslationKey("frmRtnSetup.NameNotPlainMsg"), TranslationKey("frmRtnSetup.NameNotPlainTitle")},
        {Check::LastNameNotPlain, TranslationKey("frmRtnSetup.NameNotPlainMsg"), TranslationKey("frmRtnSetup.NameNotPlainTitle")},
        {Check::NoRoutineName, TranslationKey("frmRtnSetup.NoRoutineNameMsg"), TranslationKey("frmRtnSetup.NoRoutineNameTitle")},
        {Check::InvalidRoutineName, TranslationKey("frmRtnSetup.InvalidRoutineNameMsg"), TranslationKey("frmRtnSetup.InvalidRoutineNameTitle")},
        {Check::NameTooLong, TranslationKey("frmRtnSetup.NameTooLongMsg"), TranslationKey("frmRtnSetup.NameTooLongTitle")},
        {Check::NameAlreadyExists, TranslationKey("frmRtnSetup.NameAlreadyExistsMsg"), TranslationKey("frmRtnSetup.NameAlreadyExistsTitle")},
        {Check::VerifyPassword, TranslationKey("frmRtnSetup.VerifyPasswordMsg"), TranslationKey("frmRtnSetup.VerifyPasswordTitle")},
    };
    const Entries entries{txtFirstName->text(), txtLastName->text(), txtRoutineName->text(), txtPassword->text(),
                          txtVerify->text()};
    const Outcome outcome = Validate(entries, cGlobalSettings::instance().FilesFolder);
    // Kept even when a check failed, so pubFilename may name a routine that was not created.
    if (!outcome.filename.isEmpty())
        pubFilename = outcome.filename;

    if (outcome.check != Check::Passed) {
        for (const auto& t : texts) {
            if (t.check != outcome.check)
                continue;
            cTranslator translator;
            const QString prompt = translator.GetContents(t.messageKey);
            const QString title = translator.GetContents(t.titleKey);
            modFuncs::ShowErrorMessage(prompt, title);
        }
        // The routine name box serves the four checks that are not named below.
        QLineEdit* focus = txtRoutineName;
        if (outcome.check == Check::NoFirstName || outcome.check == Check::FirstNameNotPlain)
            focus = txtFirstName;
        else if (outcome.check == Check::NoLastName || outcome.check == Check::LastNameNotPlain)
            focus = txtLastName;
        else if (outcome.check == Check::VerifyPassword)
            focus = txtPassword;
        focus->setFocus();
        return;
    }

    using DialogSupport::TrimSpaces;
    hide();
    // The creation reports its own failures and always comes back here.
    cRoutine::instance().CreateNew(TrimSpaces(entries.first), TrimSpaces(entries.last), pubFilename,
                                   TrimSpaces(entries.password));
    // setResult() only records the code and emits no accepted signal, so the window is closed by
    // the next call.
    setResult(QDialog::Accepted);
    DialogSupport::CloseWindow(*this);
}

void frmRtnSetup::Cancel()
{
    // Closes through the rejected signal connected in the constructor.
    reject();
}
