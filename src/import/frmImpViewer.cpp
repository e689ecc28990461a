/*
 * Supplies the import viewer's frame settings and help topic to ItemViewerDialog, and registers
 * the function that opens it for an item id and type.
 */
#include "import/frmImpViewer.h"

#include "services/MainWindowParts.h"
#include "services/cKVError.h"
#include "ui/DialogSupport.h"
#include "ui/HelpKey.h"

namespace {

constexpr ItemViewerDialog::Frame kFrame{
    "frmImpViewer",
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
    10725,
    7080,
    true,
    "frmImpViewer - btnClose_Click",
    "frmImpViewer - btnPrint_Click",
    "frmImpViewer - Form_KeyDown",
    {"frmImpViewer - btnSound_Click", "frmImpViewer - btnVideo_Click", "frmImpViewer - btnLink_Click",
     "frmImpViewer - hypWebLink_Click"}};

} // namespace

frmImpViewer::frmImpViewer(QWidget* parent)
    : ItemViewerDialog(kFrame, parent)
{
    HelpKey::SetTopic(*this, QString::fromLatin1(kHelpTopic));
}

frmImpViewer::~frmImpViewer() = default;

void frmImpViewer::InstallOpener()
{
    // An opener already in place stays, so a second call changes nothing.
    MainWindowParts& parts = MainWindowParts::current();
    if (parts.ImportViewer)
        return;
    parts.ImportViewer = [](qint32 id, short itemType) {
        Trap("frmImpViewer - Form_Load", [&] {
            // The window lives on the stack and is gone once RunModal returns. The id and type are
            // set before Load.
            frmImpViewer window(DialogSupport::ActiveWindow());
            window.pubItemId = id;
            window.pubItemType = itemType;
            window.Load();
            DialogSupport::RunModal(window);
        });
    };
}
