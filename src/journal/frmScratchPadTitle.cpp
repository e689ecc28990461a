#include "journal/frmScratchPadTitle.h"

#include "journal/ScratchPadTitlePort.h"
#include "ui/DialogSupport.h"

namespace {

// The box takes no more than the Title column holds, so a longer title
// cannot be typed only to fail when it is stored.
constexpr NamingDialog::Setup kSetup{"frmScratchPadTitle - btnOK_Click",
                                     "frmScratchPadTitle - btnCancel_Click",
                                     "frmScratchPadTitle - btnHelp_Click",
                                     "frmScratchPadTitle - Form_KeyDown",
                                     "frmScratchPadTitle.Caption",
                                     "frmScratchPadTitle.lblTitle",
                                     "Vantrel6/Understanding_ScratchPad_Topics.htm",
                                     cScratchPad::TitleLength,
                                     6780};

} // namespace

frmScratchPadTitle::frmScratchPadTitle(cScratchPad& page, EditorMode mode, QWidget* parent)
    : NamingDialogOver(kSetup, page, &cScratchPad::Title, mode, NamingDialogRules::ConfirmPageTitle, parent)
    , pubScratchPad(page)
    , pubMode(mode)
{
    setObjectName(QStringLiteral("frmScratchPadTitle"));
    lblTitle = m_label;
    txtTitle = m_box;
}

void InstallScratchPadTitleDialog()
{
    DialogSupport::InstallModalEditor<ScratchPadTitlePort, frmScratchPadTitle, cScratchPad, EditorMode>();
}
