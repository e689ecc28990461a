#include "journal/frmScratchPadTitle.h"

#include "journal/ScratchPadTitlePort.h"
#include "journal/cScratchPad.h"
#include "services/cTranslator.h"
#include "services/ui/DialogSupport.h"

#include <QLineEdit>

namespace {

NamingDialog::Setup titleSetup()
{
    cTranslator words;
    // The box takes no more than the Title column holds, so a longer title
    // cannot be typed only to fail when it is stored.
    NamingDialog::Setup setup{"frmScratchPadTitle - btnOK_Click", "frmScratchPadTitle - btnCancel_Click",
                              "frmScratchPadTitle - btnHelp_Click", "frmScratchPadTitle - Form_KeyDown",
                              words.GetContents(QStringLiteral("frmScratchPadTitle.Caption")),
                              words.GetContents(QStringLiteral("frmScratchPadTitle.lblTitle")),
                              QStringLiteral("Vantrel6/Understanding_ScratchPad_Topics.htm"),
                              cScratchPad::TitleLength, 6780};
    return setup;
}

} // namespace

frmScratchPadTitle::frmScratchPadTitle(cScratchPad& page, EditorMode mode, QWidget* parent)
    : NamingDialog(titleSetup(), parent)
    , pubScratchPad(page)
    , pubMode(mode)
{
    setObjectName(QStringLiteral("frmScratchPadTitle"));
    lblTitle = m_label;
    txtTitle = m_box;
    // Any way of closing but a confirmed store counts as cancelling.
    pubScratchPad.WasCancelled = true;
    txtTitle->setText(pubScratchPad.Title);
}

NamingDialogRules::Confirmation frmScratchPadTitle::Confirm(const QString& typed)
{
    return NamingDialogRules::ConfirmPageTitle(pubScratchPad, pubMode, typed);
}

void frmScratchPadTitle::SetCancelled(bool cancelled)
{
    pubScratchPad.WasCancelled = cancelled;
}

void InstallScratchPadTitleDialog()
{
    DialogSupport::InstallModalEditor<ScratchPadTitlePort, frmScratchPadTitle, cScratchPad, EditorMode>();
}
