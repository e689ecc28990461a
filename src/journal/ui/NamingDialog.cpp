/*
 * Builds a fixed-size window with a button bar over one labelled text box, and decides whether an
 * OK or a cancel may close it. The storing is left to the derived class: accept() passes the box's
 * text to Confirm and closes only on Stored, while reject() first settles through m_inDoubt
 * whether an earlier OK was stored after all. Both either end in QDialog::done or leave the window
 * open with the focus in the box.
 */
#include "journal/ui/NamingDialog.h"

#include "platform/MessagePort.h"
#include "services/HelpTopics.h"
#include "services/TrappedSlot.h"
#include "services/cTranslator.h"
#include "ui/DialogSupport.h"
#include "ui/Mnemonics.h"
#include "ui/Background.h"
#include "ui/ButtonBarStyle.h"
#include "ui/HelpKey.h"
#include "ui/IconService.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The button is a child of the bar, which deletes it. The bar's style supplies the fallback
// picture passed along with the icon's name.
QPushButton* barButton(const QString& caption, const char* iconName, QStyle::StandardPixmap fallback, QWidget* bar)
{
    auto* button = new QPushButton(caption, bar);
    button->setIcon(
        IconService::instance().CommandIcon(QString::fromLatin1(iconName), *bar->style(), fallback));
    button->setMinimumWidth(DialogSupport::TwipsToPixels(1200));
    return button;
}

QFrame* raisedPanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

} // namespace

// Confirm, SetCancelled and TakeStored are pure virtual here, so nothing in this constructor may
// call them; the slots reach them only on a click, once the derived object is built.
NamingDialog::NamingDialog(const Setup& setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_helpTopic(QString::fromLatin1(setup.helpTopic))
    , m_keyLabel(setup.keyLabel)
{
    cTranslator words;
    setWindowTitle(words.GetContents(QString::fromLatin1(setup.captionKey)));

    picBtnBar = raisedPanel(this);
    picBtnBar->setObjectName(QStringLiteral("picBtnBar"));
    FillBackground(*picBtnBar, Qt::white);
    btnOK = barButton(words.GetContents(QStringLiteral("btnOK")), "dialog-ok", QStyle::SP_DialogOkButton, picBtnBar);
    btnCancel = barButton(words.GetContents(QStringLiteral("btnCancel")), "dialog-cancel",
                          QStyle::SP_DialogCancelButton, picBtnBar);
    btnHelp = barButton(words.GetContents(QStringLiteral("btnHelp")), "help-contents", QStyle::SP_DialogHelpButton,
                        picBtnBar);
    // Enter presses OK; Escape cancels, as in every Qt dialog.
    LayOutDialogButtons(*picBtnBar, *btnOK, *btnCancel, *btnHelp);

    picContainer = raisedPanel(this);
    picContainer->setObjectName(QStringLiteral("picContainer"));
    m_label = new QLabel(words.GetContents(QString::fromLatin1(setup.labelKey)), picContainer);
    m_box = new QLineEdit(picContainer);
    m_box->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
    // Holds for typed and pasted text and for the name ShowName sets: QLineEdit cuts whatever is
    // longer.
    m_box->setMaxLength(setup.boxLength);
    m_label->setBuddy(m_box);
    auto* fields = new QVBoxLayout(picContainer);
    // A twip is 1/1440 inch, so at 96 dpi 300 twips are 20 pixels and 180 are 12.
    const int margin = DialogSupport::TwipsToPixels(300);
    fields->setContentsMargins(margin, DialogSupport::TwipsToPixels(180), margin, DialogSupport::TwipsToPixels(180));
    fields->setSpacing(2);
    fields->addWidget(m_label);
    fields->addWidget(m_box);

    auto* layout = new QVBoxLayout(this);
    // No margin at the top and sides, so the bar reaches the window's edges; the panel gets its
    // side margins from the body layout below.
    layout->setContentsMargins(0, 0, 0, DialogSupport::TwipsToPixels(180));
    layout->setSpacing(DialogSupport::TwipsToPixels(255));
    layout->addWidget(picBtnBar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(DialogSupport::TwipsToPixels(180), 0, DialogSupport::TwipsToPixels(165), 0);
    body->addWidget(picContainer);
    layout->addLayout(body);

    connect(btnOK, &QPushButton::clicked, this, TrappedSlot(setup.okLabel, [this] { accept(); }));
    connect(btnCancel, &QPushButton::clicked, this, TrappedSlot(setup.cancelLabel, [this] { reject(); }));
    connect(btnHelp, &QPushButton::clicked, this, TrappedSlot(setup.helpLabel, [this] { ShowHelp(); }));

    HelpKey::SetTopic(*this, m_helpTopic);
    Mnemonics::Give(*this);
    // Comes after the layouts are filled, as the size hint is taken from them. The setup's width
    // only widens the window, and the height of 0 leaves the hint's height as it is.
    setFixedSize(sizeHint().expandedTo(QSize(DialogSupport::TwipsToPixels(setup.widthTwips), 0)));
    m_box->setFocus();
}

void NamingDialog::ShowName(const QString& name)
{
    m_box->setText(name);
}

void NamingDialog::accept()
{
    switch (Confirm(m_box->text())) {
    case NamingDialogRules::Confirmation::Blank:
    case NamingDialogRules::Confirmation::TooLong:
        m_box->setFocus();
        return;
    case NamingDialogRules::Confirmation::NotStored:
        // The failure has been told; the typed name stays for another try.
        m_box->setFocus();
        return;
    case NamingDialogRules::Confirmation::Stored:
        break;
    }
    // Recorded before done(), which ends exec() and sends the finished signal, so that whoever is
    // waiting already finds the outcome on the object.
    SetCancelled(false);
    QDialog::done(QDialog::Accepted);
}

// The answer about earlier OKs picks the ending: StaysOpen keeps the window, a store found and
// taken over closes it as Accepted, and anything else as Rejected. TakeStored is asked only when
// StoredUntold is true; if it returns false, the dialog still ends as cancelled.
void NamingDialog::reject()
{
    if (m_inDoubt.FindOut() == UnsureStoreCheck::Outcome::StaysOpen) {
        // The file cannot tell yet, and said so: the name typed stays.
        m_box->setFocus();
        return;
    }
    // What that OK stored is what the user asked for; Escape cannot take
    // it back. The caller lists it as after an OK, and the user is told
    // why, so it is not entered again.
    if (m_inDoubt.StoredUntold() && TakeStored()) {
        cTranslator t;
        MessagePort::current().show(MsgIcon::Information, m_inDoubt.TakeStoredMessage(),
                                    t.GetContents(QStringLiteral("UnsavedChangesGuard.StoredTitle")));
        QDialog::done(QDialog::Accepted);
        return;
    }
    SetCancelled(true);
    QDialog::done(QDialog::Rejected);
}

void NamingDialog::keyPressEvent(QKeyEvent* event)
{
    // A key that HelpKey has handled stops here; the others go on to QDialog, which turns Enter
    // and Escape into the default button and reject().
    if (HelpKey::OpenOnKey(*event, m_keyLabel, [this] { ShowHelp(); }))
        return;
    QDialog::keyPressEvent(event);
}

void NamingDialog::ShowHelp()
{
    HelpTopics::Show(m_helpTopic);
}
