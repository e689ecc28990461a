/*
 * Builds the contribution dialog and carries its two entries back to the caller's occurrence.
 * ContributionEntry supplies the starting date, amount and date range, and later writes the
 * confirmed values into a copy of the occurrence. That copy goes to the store and replaces the
 * caller's object only if the store succeeds, or if there is none. The port object at the end runs
 * the window modally and turns pubWasCancelled into its answer.
 */
#include "items/frmContribution.h"

#include "ui/ButtonBarStyle.h"
#include "ui/DayDateEdit.h"
#include "items/cOccurrence.h"
#include "items/ContributionDialogPort.h"
#include "ui/AmountValidator.h"
#include "services/cTranslator.h"
#include "services/ProgramState.h"
#include "services/TrappedSlot.h"
#include "ui/DialogSupport.h"
#include "ui/IconService.h"

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QPushButton* barButton(const QString& caption, const char* iconName, QStyle::StandardPixmap fallback,
                       QWidget* bar)
{
    auto* button = new QPushButton(caption, bar);
    button->setIcon(
        IconService::instance().CommandIcon(QString::fromLatin1(iconName), *bar->style(), fallback));
    // A twip is 1/1440 inch, so 1200 of them make 80 pixels at 96 dots per inch.
    button->setMinimumWidth(DialogSupport::TwipsToPixels(1200));
    return button;
}

} // namespace

// Keeps a reference to the occurrence, which must therefore outlive the window. The controls are
// built first and filled last, since the amount's text needs the validator's characters.
frmContribution::frmContribution(cOccurrence& occurrence, EditorMode mode, DayNumber sDate, QWidget* parent,
                                 ContributionDialogPort::Store store)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , pubMode(mode)
    , pubOcc(occurrence)
    , pubSDate(sDate)
    , pubStore(std::move(store))
{
    cTranslator words;
    setWindowTitle(words.GetContents(QStringLiteral("frmContribution.Caption")));

    // The white button bar across the top, with its raised edge.
    auto* bar = new QFrame(this);
    StyleAsButtonBar(*bar);
    picBtnBar = bar;
    btnOK = barButton(words.GetContents(QStringLiteral("btnOK")), "dialog-ok", QStyle::SP_DialogOkButton, bar);
    btnCancel = barButton(words.GetContents(QStringLiteral("btnCancel")), "dialog-cancel",
                          QStyle::SP_DialogCancelButton, bar);
    btnOK->setDefault(true);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->addWidget(btnOK);
    barLayout->addWidget(btnCancel);
    barLayout->addStretch(1);

    fraUnscheduled = new QGroupBox(words.GetContents(QStringLiteral("frmContribution.fraUnscheduled")), this);
    // The frame's caption in dark red; its fields keep the usual colours.
    const QPalette usual = fraUnscheduled->palette();
    // Child widgets inherit the group box's palette and font, so the usual palette is saved here
    // and given back to the fields further down.
    QPalette red = usual;
    red.setColor(QPalette::WindowText, QColor(128, 0, 0));
    fraUnscheduled->setPalette(red);
    QFont captionFont = fraUnscheduled->font();
    // Enlarges the caption in proportion to the current font: 8.25 points become 9.75, and 11
    // become 13.
    captionFont.setPointSizeF(captionFont.pointSizeF() * 9.75 / 8.25);
    fraUnscheduled->setFont(captionFont);

    lblDate = new QLabel(words.GetContents(QStringLiteral("frmContribution.lblDate")), fraUnscheduled);
    dtpADate = new DayDateEdit(fraUnscheduled);
    words.TranslateDropDownDate(*dtpADate);
    lblActual = new QLabel(words.GetContents(QStringLiteral("frmContribution.lblActual")), fraUnscheduled);
    txtActual = new QLineEdit(fraUnscheduled);
    // Amounts are written with the routine's characters, as the calendar's
    // amount box takes them.
    auto* validator = new AmountValidator(txtActual);
    // The same characters write the starting amount below and read the entry back in amount(), so
    // the two cannot disagree on the format.
    validator->SetChars(AmountChars::OfOpenRoutine());
    txtActual->setValidator(validator);
    lblDate->setBuddy(dtpADate);
    lblActual->setBuddy(txtActual);
    // Undoes what the four fields inherited from the frame: the saved palette replaces the red
    // one, and the dialog's own font the enlarged one.
    for (QWidget* w : std::initializer_list<QWidget*>{lblDate, dtpADate, lblActual, txtActual}) {
        w->setPalette(usual);
        w->setFont(font());
    }

    auto* fields = new QFormLayout(fraUnscheduled);
    fields->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fields->addRow(lblDate, dtpADate);
    fields->addRow(lblActual, txtActual);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, DialogSupport::TwipsToPixels(150));
    layout->addWidget(bar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(DialogSupport::TwipsToPixels(150), 0, DialogSupport::TwipsToPixels(150), 0);
    body->addWidget(fraUnscheduled);
    layout->addLayout(body);
    setMinimumWidth(DialogSupport::TwipsToPixels(5130));

    const ContributionEntry start =
        ContributionEntry::Start(pubOcc, pubMode, pubSDate, ProgramState::current().TodayDate);
    // The range goes in before the day, so the starting day is not set against whatever range the
    // control had before.
    dtpADate->setDayRange(start.Earliest, start.Latest);
    dtpADate->setDay(start.Date);
    txtActual->setText(ContributionEntry::AmountText(start.Amount, validator->Chars()));
    // Stays true until accept() has stored the entries, so closing the window in another way
    // counts as cancelled.
    pubWasCancelled = true;

    connect(btnOK, &QPushButton::clicked, this, TrappedSlot("frmContribution - btnOK_Click", [this] { accept(); }));
    connect(btnCancel, &QPushButton::clicked, this,
            TrappedSlot("frmContribution - btnCancel_Click", [this] { reject(); }));
    dtpADate->setFocus();
}

DayNumber frmContribution::date() const
{
    return dtpADate->day();
}

// The cast relies on the constructor having given txtActual an AmountValidator; a validator of
// another type there would break it.
float frmContribution::amount() const
{
    // An amount that does not read as a number counts as none.
    const auto* validator = static_cast<const AmountValidator*>(txtActual->validator());
    return float(AmountFormat::Parse(txtActual->text(), validator->Chars()).value_or(0));
}

void frmContribution::accept()
{
    // When the dates do not pass, the dialog stays open and nothing has been changed or stored.
    if (!DialogSupport::DatesRead(*this))
        return;
    // The occurrence takes the entries only once they are stored: a store
    // that failed has said so, and the user's entries stay for another try.
    cOccurrence confirmed = pubOcc;
    ContributionEntry::Confirm(confirmed, date(), amount());
    // An empty store counts as success, so the entries are then only confirmed into the
    // occurrence.
    if (pubStore && !pubStore(confirmed))
        return;
    // pubOcc is a reference, so this assignment changes the caller's own object.
    pubOcc = confirmed;
    pubWasCancelled = false;
    QDialog::done(QDialog::Accepted);
}

void frmContribution::reject()
{
    // Cancel, Escape and the close box: the occurrence stays as it was.
    pubWasCancelled = true;
    QDialog::done(QDialog::Rejected);
}

namespace {

class frmContributionDialog : public ContributionDialogPort {
public:
    bool Show(cOccurrence& occurrence, EditorMode mode, DayNumber startDate, const Store& store) override
    {
        // A new window is made for each call, so no entries carry over from an earlier one. It has
        // no parent widget.
        frmContribution window(occurrence, mode, startDate, nullptr, store);
        DialogSupport::RunModal(window);
        // Read after the modal run has ended, while the window still exists on the stack.
        return !window.pubWasCancelled;
    }
};

} // namespace

void InstallContributionDialog()
{
    // Static because the port is handed its address and uses it after this function has returned.
    // This must run before the dialog is first asked for through the port.
    static frmContributionDialog dialog;
    ContributionDialogPort::install(&dialog);
}
