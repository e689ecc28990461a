/*
 * Collects the details of a new import file and has cImportFile make it. ShowWindow keeps to one
 * window, which openWindow remembers; the constructor builds the rows, wires the buttons, loads
 * the captions and registers the window. OK runs Validate over the typed name and passwords, shows
 * a message and stays open on a refusal, and otherwise calls CreateNew. Cancelling and a
 * successful OK both end in Unload, whose closing steps clear openWindow.
 */
#include "import/frmImpSetup.h"

#include "import/cImportFile.h"
#include "routine/cGlobalSettings.h"
#include "routine/RoutineSetupRules.h"
#include "services/MainWindowPort.h"
#include "services/TrappedSlot.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "ui/DialogSupport.h"
#include "ui/SetupPage.h"
#include "ui/ChildWindow.h"
#include "ui/HelpKey.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <tuple>

namespace {

// The QPointer turns null by itself when the dialog is destroyed, so ShowWindow cannot reach a
// deleted window even if the closing steps did not run.
QPointer<frmImpSetup>& openWindow()
{
    static QPointer<frmImpSetup> window;
    return window;
}

// Does nothing while no main window port is installed, so the dialog also works without a main
// window.
void updateInterface()
{
    if (MainWindowPort* window = MainWindowPort::installed())
        window->UpdateInterface();
}

// The same value goes to each AddTextRow call; 3600 twips are 2.5 inches, or 240 pixels at 96 dots
// per inch.
constexpr int kBoxTwips = 3600;

struct CheckText {
    frmImpSetup::Check check;
    const char* messageKey;
    const char* titleKey;
};

// One row for each refusal that Validate can give. A new Check value needs a row here, or OK would
// refuse the entries without a message.
const CheckText kCheckTexts[] = {
    {frmImpSetup::Check::NoFilename, "frmImpSetup.NoFilenameMsg", "frmImpSetup.NoFilenameTitle"},
    {frmImpSetup::Check::InvalidFilename, "frmImpSetup.InvalidFilenameMsg", "frmImpSetup.InvalidFilenameTitle"},
    {frmImpSetup::Check::NameTooLong, "frmImpSetup.NameTooLongMsg", "frmImpSetup.NameTooLongTitle"},
    {frmImpSetup::Check::NameAlreadyExists, "frmImpSetup.NameAlreadyExistsMsg", "frmImpSetup.NameAlreadyExistsTitle"},
    {frmImpSetup::Check::VerifyPassword, "frmRtnSetup.VerifyPasswordMsg", "frmRtnSetup.VerifyPasswordTitle"},
};

} // namespace

frmImpSetup::frmImpSetup(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImpSetup"));
    setWindowTitle(QStringLiteral("Create New Import File"));
    HelpKey::SetTopic(*this, QString::fromLatin1(kHelpTopic));

    SetupPage page(*this);
    picBack = page.Page;
    lblTitle = page.Title;
    std::tie(lblFilename, txtFilename) = page.AddTextRow(60, false, kBoxTwips);
    QFont bold = lblFilename->font();
    bold.setBold(true);
    lblFilename->setFont(bold);
    std::tie(lblFirst, txtFirstName) = page.AddTextRow(20, false, kBoxTwips);
    std::tie(lblLast, txtLastName) = page.AddTextRow(20, false, kBoxTwips);
    std::tie(lblCompany, txtCompany) = page.AddTextRow(60, false, kBoxTwips);
    std::tie(lblCopyrightInfo, txtCopyrightInfo) = page.AddTextRow(80, false, kBoxTwips);
    std::tie(lblPassword, txtPassword) = page.AddTextRow(14, true, kBoxTwips);
    std::tie(lblVerify, txtVerify) = page.AddTextRow(14, true, kBoxTwips);
    txtNotes = new QPlainTextEdit(picBack);
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNotes->setTabChangesFocus(true);
    txtNotes->setFixedHeight(DialogSupport::TwipsToPixels(1200));
    // The notes hold 255 characters at the most, as their field does.
    connect(txtNotes, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = txtNotes->toPlainText();
        // setPlainText fires textChanged again, and the length test ends that second round: a
        // paste that makes 300 characters is cut to 255, and the nested call finds 255 and does
        // nothing. Replacing the text also resets the cursor, hence the move to the end.
        if (text.size() > 255) {
            txtNotes->setPlainText(text.left(255));
            txtNotes->moveCursor(QTextCursor::End);
        }
    });
    lblNotes = page.AddRow(txtNotes);
    lblNotes->setAlignment(Qt::AlignRight | Qt::AlignTop);
    page.Finish();
    btnOK = page.Ok;
    btnCancel = page.Cancel;
    lblCopyright = page.Footer;

    connect(btnOK, &QPushButton::clicked, this, TrappedSlot("frmImpSetup - btnOK_Click", [this] { OK(); }));
    connect(btnCancel, &QPushButton::clicked, this,
            TrappedSlot("frmImpSetup - btnCancel_Click", [this] { Cancel(); }));
    // Escape, the title bar's close button and Cancel all arrive here through reject(). OK does
    // not, so it calls Unload itself.
    connect(this, &QDialog::rejected, this, [this] { Unload(); });

    // Loading: the captions, then the registration.
    cTranslator t;
    const auto caption = [&](const char* key) { return t.GetContents(QString::fromLatin1(key)); };
    lblTitle->setText(caption("frmImpSetup.lblTitle.Caption"));
    lblFilename->setText(caption("frmImpSetup.lblFilename.Caption"));
    lblFirst->setText(caption("frmImpSetup.lblFirst.Caption"));
    lblLast->setText(caption("frmImpSetup.lblLast.Caption"));
    lblCompany->setText(caption("frmImpSetup.lblCompany.Caption"));
    lblCopyrightInfo->setText(caption("frmImpSetup.lblCopyrightInfo.Caption"));
    lblPassword->setText(caption("frmImpSetup.lblPassword.Caption"));
    lblVerify->setText(caption("frmImpSetup.lblVerify.Caption"));
    lblNotes->setText(caption("frmImpSetup.lblNotes.Caption"));
    btnOK->setText(caption("frmImpSetup.btnOK.Caption"));
    btnCancel->setText(caption("frmImpSetup.btnCancel.Caption"));
    lblCopyright->setText(caption("frmImpSetup.lblCopyright.Caption"));

    m_registration.Register(QStringLiteral("ImpSetup"), cWindow::SetupWindow);
    openWindow() = this;
    m_registration.SetClosingSteps([this] {
        // Clears the pointer only while it still names this window, so a window opened later is
        // not forgotten.
        if (openWindow() == this)
            openWindow() = nullptr;
    });
    // The import commands follow whether the window is open.
    m_registration.SetAfterClose(updateInterface);

    txtFilename->setFocus();
    setMinimumSize(DialogSupport::TwipsToPixels(1000, 1200));
    // Takes the larger width and the larger height of the two sizes, so long captions can widen
    // the window beyond its usual size.
    resize(DialogSupport::TwipsToPixels(7500, 6600).expandedTo(sizeHint()));
}

frmImpSetup::~frmImpSetup() = default;

void frmImpSetup::ShowWindow()
{
    // An open window keeps what the user has typed; it only gets the focus back.
    if (frmImpSetup* open = openWindow().data()) {
        open->activateWindow();
        open->txtFilename->setFocus();
        return;
    }
    ChildWindow::Show(*new frmImpSetup, true);
}

// Translates the outcome of the shared name rules into this dialog's checks, and compares the
// passwords only once the name has passed. It shows nothing and changes no state, so it can be
// called without a window. Both passwords go through TrimSpaces before the comparison, as OK does
// before it hands the password to CreateNew, so the text compared is the text handed over.
frmImpSetup::Outcome frmImpSetup::Validate(const QString& name, const QString& password, const QString& verify,
                                           const QString& importFolder)
{
    // The name follows the new routine's name rules, so the file stays in
    // the import-files folder.
    const RoutineSetupRules::Outcome named = RoutineSetupRules::CheckFileName(name, importFolder, QStringLiteral(".vti"));
    Outcome outcome;
    outcome.filename = named.filename;
    switch (named.check) {
    case RoutineSetupRules::Check::Passed: break;
    case RoutineSetupRules::Check::NoRoutineName: outcome.check = Check::NoFilename; return outcome;
    case RoutineSetupRules::Check::NameTooLong: outcome.check = Check::NameTooLong; return outcome;
    case RoutineSetupRules::Check::NameAlreadyExists: outcome.check = Check::NameAlreadyExists; return outcome;
    // A refusal without a case of its own counts as an invalid name, so a check added to the
    // shared rules still refuses here instead of passing.
    default: outcome.check = Check::InvalidFilename; return outcome;
    }
    // Exact: a verification in another letter case is another text.
    if (DialogSupport::TrimSpaces(verify) != DialogSupport::TrimSpaces(password))
        outcome.check = Check::VerifyPassword;
    return outcome;
}

void frmImpSetup::OK()
{
    // Validate expects the folder to end in a slash: "D:/Imports" becomes "D:/Imports/", and a
    // folder that already ends in one is left alone.
    QString folder = cGlobalSettings::instance().ImportFilesFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const Outcome outcome = Validate(txtFilename->text(), txtPassword->text(), txtVerify->text(), folder);
    // An empty path leaves pubFilename as it was. A path can also come with a refusal, as when the
    // name passes but the passwords differ.
    if (!outcome.filename.isEmpty())
        pubFilename = outcome.filename;
    if (outcome.check != Check::Passed) {
        for (const CheckText& text : kCheckTexts) {
            if (text.check != outcome.check)
                continue;
            cTranslator t;
            modFuncs::ShowErrorMessage(t.GetContents(QString::fromLatin1(text.messageKey)),
                                       t.GetContents(QString::fromLatin1(text.titleKey)));
        }
        (outcome.check == Check::VerifyPassword ? txtPassword : txtFilename)->setFocus();
        return;
    }
    using DialogSupport::TrimSpaces;
    // The creation reports its own failures and opens the new file.
    const bool made = cImportFile::instance().CreateNew(
        pubFilename, TrimSpaces(txtFirstName->text()), TrimSpaces(txtLastName->text()),
        TrimSpaces(txtCompany->text()), TrimSpaces(txtCopyrightInfo->text()), TrimSpaces(txtPassword->text()),
        TrimSpaces(txtNotes->toPlainText()));
    // A file that was not made keeps the dialog open with the user's
    // entries, to try again once the cause is gone.
    if (!made && !QFileInfo::exists(pubFilename)) {
        // Reached only when CreateNew answered false and no file stands at the path. A false
        // answer with the file present closes the dialog just as a success does.
        txtFilename->setFocus();
        return;
    }
    // hide() and setResult() emit no rejected signal, so the handler that unloads on a cancel does
    // not run and Unload has to be called here.
    hide();
    setResult(QDialog::Accepted);
    Unload();
}

// Unloads indirectly: reject() emits rejected, and the handler connected in the constructor calls
// Unload.
void frmImpSetup::Cancel()
{
    reject();
}

// Runs when the window gains activation and when it loses it. The IsRegistered test leaves out
// events that come before the constructor has registered the window.
void frmImpSetup::changeEvent(QEvent* event)
{
    // The registration has made the window current by now: Qt sends
    // WindowActivate before ActivationChange.
    if (event->type() == QEvent::ActivationChange && m_registration.IsRegistered())
        updateInterface();
    QDialog::changeEvent(event);
}

