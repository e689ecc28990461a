/*
 * Asks for a file's password in a wizard of two stacked pages. The constructor builds both pages
 * once; OnOK hands the typed text to m_tries, which judges it and sets the step, and
 * PrepareWizardStep then shows the page of that step. The dialog ends by accept() when OkClicked
 * answers true, or through OnCancel. The verdict is kept in m_tries and read through
 * pubIsPasswordGood, not from the dialog's result code. InstallAsPrompt puts a small adapter
 * behind PasswordPromptPort that runs one such dialog per question.
 */
#include "routine/frmPassword.h"

#include "routine/PasswordPromptPort.h"
#include "services/cTranslator.h"
#include "services/TrappedSlot.h"
#include "ui/DialogSupport.h"
#include "ui/IconService.h"
#include "ui/PlainText.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QLabel* pageTitle()
{
    auto* label = new QLabel;
    QFont font = label->font();
    font.setPointSizeF(13.5);
    label->setFont(font);
    return label;
}

} // namespace

frmPassword::frmPassword(const QString& theStored, const QString& theFileName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_tries(theStored)
{
    setModal(true);

    Picture1 = new QLabel;
    IconService& icons = IconService::instance();
    Picture1->setPixmap(
        icons.CommandIcon(QStringLiteral("dialog-password"), icons.CommandIcon(QStringLiteral("security-high")))
            .pixmap(64, 64));
    Picture1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    picPassword = new QWidget;
    lblPasswordTitle = pageTitle();
    // The file asked for, by its name; the whole path shows on hover.
    lblFileName = new QLabel(QFileInfo(theFileName).fileName());
    // A QLabel guesses by default whether its text is markup; plain format shows a file name
    // holding such characters as it is.
    lblFileName->setTextFormat(Qt::PlainText);
    lblFileName->setToolTip(PlainText::Tip(theFileName));
    lblFileName->setVisible(!theFileName.isEmpty());
    QFont bold = lblFileName->font();
    bold.setBold(true);
    lblFileName->setFont(bold);
    lblPasswordMsg = new QLabel;
    txtPassword = new QLineEdit;
    txtPassword->setEchoMode(QLineEdit::Password);
    // A mnemonic in the label's text then moves the focus to the entry field.
    lblPasswordMsg->setBuddy(txtPassword);
    auto* entry = new QVBoxLayout(picPassword);
    entry->addWidget(lblPasswordTitle);
    entry->addWidget(lblFileName);
    entry->addSpacing(12);
    entry->addWidget(lblPasswordMsg);
    entry->addWidget(txtPassword);
    entry->addStretch();

    picNoGood = new QWidget;
    lblIncorrectTitle = pageTitle();
    lblIncorrectMsg = new QLabel;
    lblIncorrectMsg->setWordWrap(true);
    auto* incorrect = new QVBoxLayout(picNoGood);
    incorrect->addWidget(lblIncorrectTitle);
    incorrect->addSpacing(12);
    incorrect->addWidget(lblIncorrectMsg);
    incorrect->addStretch();

    tabWizard = new QStackedWidget;
    tabWizard->addWidget(picPassword);
    tabWizard->addWidget(picNoGood);

    // OK is the default button, so Enter in the entry field presses it and
    // the field never takes a line break.
    btnOK = new QPushButton;
    btnOK->setDefault(true);
    btnCancel = new QPushButton;
    // Without this, Cancel would take over Enter while it has the focus; so Enter stays with OK.
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this,
            TrappedSlot("frmPassword - btnOK_Click", [this] { OnOK(); }));
    connect(btnCancel, &QPushButton::clicked, this,
            TrappedSlot("frmPassword - btnCancel_Click", [this] { OnCancel(); }));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* right = new QVBoxLayout;
    right->addWidget(tabWizard);
    right->addLayout(buttons);
    auto* main = new QHBoxLayout(this);
    main->addWidget(Picture1);
    main->addLayout(right, 1);

    // The texts go in before the step is prepared, because translate() sets lblIncorrectMsg to its
    // ordinary wording and would overwrite the one chosen there. They also have to be in place
    // before the size is taken from sizeHint().
    translate();
    PrepareWizardStep();
    // The larger of the design and the size hint is taken for width and height separately, so
    // longer translated texts still fit.
    setFixedSize(DialogSupport::TwipsToPixels(6300, 2400).expandedTo(sizeHint()));
}

void frmPassword::translate()
{
    cTranslator t;
    setWindowTitle(t.GetContents(QStringLiteral("frmPassword.Caption")));
    lblPasswordTitle->setText(t.GetContents(QStringLiteral("frmPassword.lblPasswordTitle")));
    lblPasswordMsg->setText(t.GetContents(QStringLiteral("frmPassword.lblPasswordMsg")));
    lblIncorrectTitle->setText(t.GetContents(QStringLiteral("frmPassword.lblIncorrectTitle")));
    lblIncorrectMsg->setText(t.GetContents(QStringLiteral("frmPassword.lblIncorrectMsg")));
    btnOK->setText(t.GetContents(QStringLiteral("btnOK")));
    btnCancel->setText(t.GetContents(QStringLiteral("btnCancel")));
}

void frmPassword::PrepareWizardStep()
{
    switch (m_tries.pubCurWizStep) {
    case PasswordTries::EntryPage:
        tabWizard->setCurrentWidget(picPassword);
        // The text typed before stays, selected, so the next try replaces
        // it rather than adds to it.
        txtPassword->selectAll();
        txtPassword->setFocus();
        break;
    case PasswordTries::IncorrectPage: {
        tabWizard->setCurrentWidget(picNoGood);
        // With the three tries the header names, one or two strikes show the ordinary message and
        // the third shows that no tries are left.
        const bool triesLeft = m_tries.pubStrikes < PasswordTries::MaxStrikes;
        lblIncorrectMsg->setText(cTranslator().GetContents(triesLeft ? QStringLiteral("frmPassword.lblIncorrectMsg")
                                                                     : QStringLiteral("frmPassword.lblNoTriesLeftMsg")));
        // The entry field is on the hidden page now, so the focus moves to a button that can be
        // seen.
        btnOK->setFocus();
        break;
    }
    default:
        break;
    }
}

// Serves both pages: m_tries knows from its own step what OK means. When it answers false the
// dialog stays open and is drawn again for the step that m_tries now holds.
void frmPassword::OnOK()
{
    // The entry keeps what was typed when the entry page comes back.
    if (m_tries.OkClicked(txtPassword->text())) {
        accept();
        return;
    }
    PrepareWizardStep();
}

// The rule is told before the dialog closes. The base class is named in the call because our own
// reject() comes back here; a plain reject() would recurse without end.
void frmPassword::OnCancel()
{
    m_tries.CancelClicked();
    QDialog::reject();
}

void frmPassword::reject()
{
    OnCancel();
}

void frmPassword::InstallAsPrompt()
{
    class DialogPrompt : public PasswordPromptPort {
    public:
        bool Ask(const QString& theStored, const QString& theFileName) override
        {
            // A new dialog for each question starts with a new PasswordTries, so strikes do not
            // carry over from one question to the next.
            frmPassword dialog(theStored, theFileName);
            DialogSupport::RunModal(dialog);
            return dialog.pubIsPasswordGood();
        }
    };
    // Static, so the pointer given to the port outlives this call; installing again passes the
    // same object.
    static DialogPrompt prompt;
    PasswordPromptPort::install(&prompt);
}
