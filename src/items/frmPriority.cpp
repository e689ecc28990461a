/*
 * Lets the user pick one priority from a combo box in a modal window and returns the outcome as a
 * PriorityChoice. The constructor builds the widgets, fills the list and selects the entry of the
 * given id. accept and reject record the outcome in the public members, which Choose reads after
 * the modal run has ended. Callers reach the window only through the port that
 * InstallPriorityDialog fills.
 */
#include "items/frmPriority.h"

#include "ui/HelpKey.h"
#include "services/cTranslator.h"
#include "services/HelpTopics.h"
#include "services/PriorityDialogPort.h"
#include "services/TrappedSlot.h"
#include "ui/ComboFill.h"
#include "ui/DialogSupport.h"
#include "ui/Mnemonics.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmPriority::frmPriority(const QString& filename, qint32 priorityId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , pubFilename(filename)
    , pubPriorityId(priorityId)
{
    cTranslator words;
    const auto text = [&](const char* key) { return words.GetContents(QString::fromLatin1(key)); };
    setWindowTitle(text("frmPriority.Caption"));

    fraPriority = new QGroupBox(text("frmPriority.fraPriority.Caption"), this);
    lblPriority = new QLabel(text("frmGoal.lblPriority.Caption"), fraPriority);
    lblPriority->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboPriority = new QComboBox(fraPriority);
    cboPriority->setMinimumWidth(DialogSupport::TwipsToPixels(1500));
    lblPriority->setBuddy(cboPriority);
    auto* row = new QHBoxLayout(fraPriority);
    row->addWidget(lblPriority, 1);
    row->addWidget(cboPriority, 1);

    btnOk = new QPushButton(text("btnOK"), this);
    btnCancel = new QPushButton(text("btnCancel"), this);
    btnHelp = new QPushButton(text("btnHelp"), this);
    // Enter presses OK; Escape cancels, as in every Qt dialog.
    btnOk->setDefault(true);
    btnCancel->setAutoDefault(false);
    btnHelp->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraPriority);
    layout->addLayout(buttons);

    pubWasCancelled = true;
    modFuncs::LoadPriorityCombo(*cboPriority, pubFilename);
    // The list must be filled first, because the index set here is a position among the loaded
    // entries.
    cboPriority->setCurrentIndex(modFuncs::FindIndex(pubPriorityId, *cboPriority));
    // With no entry selected there is nothing to confirm.
    btnOk->setEnabled(cboPriority->currentIndex() >= 0);

    // Connected after the fill and the first selection, so this handler sees only later changes;
    // the line above sets the button's starting state.
    connect(cboPriority, &QComboBox::currentIndexChanged, this,
            [this](int index) { btnOk->setEnabled(index >= 0); });
    connect(btnOk, &QPushButton::clicked, this, TrappedSlot("frmPriority - btnOk_Click", [this] { accept(); }));
    connect(btnCancel, &QPushButton::clicked, this,
            TrappedSlot("frmPriority - btnCancel_Click", [this] { reject(); }));
    connect(btnHelp, &QPushButton::clicked, this, TrappedSlot("frmPriority - btnHelp_Click", [] {
                HelpTopics::Show(QStringLiteral("Vantrel6/Priority_Editor.htm"));
            }));

    HelpKey::SetTopic(*this, QStringLiteral("Vantrel6/Priority_Editor.htm"));
    Mnemonics::Give(*this);
    // The size is fixed last, once captions and list entries are in place, because sizeHint() is
    // computed from them.
    setFixedSize(sizeHint());
    cboPriority->setFocus();
}

// With no entry selected the window stays open and still counts as cancelled. Otherwise the id
// comes from the entry's item data and not from its position, so the order of the list has no
// effect on the result.
void frmPriority::accept()
{
    const int index = cboPriority->currentIndex();
    if (index < 0)
        return;
    pubPriorityId = cboPriority->itemData(index).toInt();
    pubWasCancelled = false;
    QDialog::done(QDialog::Accepted);
}

// QDialog sends Escape and the close box here too. pubPriorityId is left alone, so a cancelled
// window still holds the id it was opened with.
void frmPriority::reject()
{
    pubWasCancelled = true;
    QDialog::done(QDialog::Rejected);
}

namespace {

class frmPriorityDialog : public PriorityDialogPort {
public:
    PriorityChoice Choose(const QString& filename, qint32 priorityId) override
    {
        frmPriority window(filename, priorityId);
        DialogSupport::RunModal(window);
        // The window is a local object, so the result is copied out of it before it is destroyed
        // on return.
        return {window.pubWasCancelled, window.pubPriorityId};
    }
};

} // namespace

void InstallPriorityDialog()
{
    // The port is given this object's address, so it is static to outlive the call.
    static frmPriorityDialog dialog;
    PriorityDialogPort::install(&dialog);
}
