/*
 * Adds to the shared viewer dialog a button for unscheduled contributions and the handling of
 * clicks in the report grid, and puts the dialog behind the item viewer port. Both ways of
 * changing a contribution pass on m_policy's file name and rebuild the report only when the change
 * returns true. Each Show builds a new window, gives it the item's id and type, loads it and runs
 * it modally.
 */
#include "reports/frmViewer.h"

#include "items/ContributionFlows.h"
#include "items/ItemViewerPort.h"
#include "services/MainWindowParts.h"
#include "reports/AttachmentPlayer.h"
#include "reports/ReportAttachments.h"
#include "ui/ReportView.h"
#include "selection/cCurItem.h"
#include "services/TrappedSlot.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "ui/DialogSupport.h"
#include "ui/ToolTips.h"

#include <QBoxLayout>
#include <QFrame>
#include <QPushButton>

namespace {

constexpr ItemViewerDialog::Frame kFrame{
    "frmViewer",
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
    10620,
    6930,
    false,
    "frmViewer - btnClose_Click",
    "frmViewer - btnPrint_Click",
    "frmViewer - Form_KeyDown",
    {"frmViewer - btnSound_Click", "frmViewer - btnVideo_Click", "frmViewer - btnLink_Click",
     "frmViewer - hypWebLink_Click"}};

} // namespace

// The base constructor has to create picBtnBar with a box layout, btnClose and ssReport, since the
// body uses them and the layout cast is unchecked.
frmViewer::frmViewer(QWidget* parent)
    : ItemViewerDialog(kFrame, parent)
{
    btnAddUnscheduled = new QPushButton(picBtnBar);
    btnAddUnscheduled->setObjectName(QStringLiteral("btnAddUnscheduled"));
    btnAddUnscheduled->setMinimumSize(DialogSupport::TwipsToPixels(1785, 480));
    btnAddUnscheduled->setAutoDefault(false);
    // Between the bar's stretch and the attachments box, and next after
    // Close in the tab order.
    static_cast<QBoxLayout*>(picBtnBar->layout())->insertWidget(2, btnAddUnscheduled, 0, Qt::AlignBottom);
    setTabOrder(btnClose, btnAddUnscheduled);

    connect(btnAddUnscheduled, &QPushButton::clicked, this,
            TrappedSlot("frmViewer - btnAddUnscheduled_Click", [this] { AddUnscheduled(); }));
    connect(ssReport, &ReportView::CellClicked, this,
            TrappedSlot("frmViewer - ssReport_Click", [this](const ReportHit& hit) { PlayAttachmentAtCell(hit); }));
    connect(ssReport, &ReportView::CellDoubleClicked, this,
            TrappedSlot("frmViewer - ssReport_DblClick", [this](const ReportHit& hit) { EditContributionAt(hit); }));
}

frmViewer::~frmViewer() = default;

void frmViewer::LoadBarTexts(cTranslator& words)
{
    btnAddUnscheduled->setText(words.GetContents(QStringLiteral("frmReport.btnAddUnscheduled")));
    SetToolTips(words, {{&pubTipsAddUnscheduled, btnAddUnscheduled, "frmReport.btnAddUnscheduled.Tips"}});
}

// Undoes ShowAddUnscheduled, so the button stays hidden and disabled unless that is called again
// afterwards.
void frmViewer::BeforeItemSection()
{
    btnAddUnscheduled->hide();
    btnAddUnscheduled->setEnabled(false);
}

void frmViewer::AddUnscheduled()
{
    if (AddUnscheduledContribution(m_policy.FileName(), pubItemId))
        BuildIndividualItemReport();
}

void frmViewer::EditContributionAt(const ReportHit& hit)
{
    // Only a performance record below row 0 gets further, so ItemId is not used from other kinds
    // of row.
    if (hit.Row <= 0 || hit.Kind != ReportRowKind::PerformanceRecord)
        return;
    if (ChangeRecordedContribution(m_policy.FileName(), hit.ItemId))
        BuildIndividualItemReport();
}

void frmViewer::PlayAttachmentAtCell(const ReportHit& hit)
{
    if (hit.Row <= 0)
        return;
    // The row's marker gives the indent, and the column is then read against it. An indent of 0
    // passes, because the test is for an empty optional.
    const std::optional<int> indent = ReportAttachments::MarkerIndent(hit.Marker);
    if (!indent)
        return;
    const std::optional<ReportAttachments::Marker> marker = ReportAttachments::MarkerAt(hit.Column, *indent);
    if (!marker)
        return;
    // What is played comes from the current item, not from the hit, which only tells which marker
    // was clicked.
    const cCurItem& item = cCurItem::instance();
    switch (*marker) {
    case ReportAttachments::Marker::Sound: m_player->PlaySound(item.Sound); break;
    case ReportAttachments::Marker::Video: m_player->PlayVideo(item.Video); break;
    // Both link markers share a branch: the content of Link, not the marker clicked, decides how
    // it is opened.
    case ReportAttachments::Marker::FileLink:
    case ReportAttachments::Marker::WebLink:
        if (ReportAttachments::IsWebLink(item.Link))
            modFuncs::OpenDocument(AttachmentsBox::WebAddress(item.Link));
        else
            m_player->PlayLink(item.Link);
        break;
    }
}

void frmViewer::ShowAddUnscheduled()
{
    btnAddUnscheduled->show();
    btnAddUnscheduled->setEnabled(true);
}

namespace {

class ItemViewerWindow : public ItemViewerPort {
public:
    void Show(qint32 itemId, short itemType) override
    {
        // The window lives on the stack and is destroyed when Show returns; id and type are set
        // before Load runs.
        frmViewer window;
        window.pubItemId = itemId;
        window.pubItemType = itemType;
        window.Load();
        DialogSupport::RunModal(window);
    }
};

} // namespace

void InstallItemViewer()
{
    // Static, so that the address given to the port stays valid after the function returns.
    static ItemViewerWindow window;
    ItemViewerPort::install(&window);
    // The menus reach the same port as the calendar, so both always agree
    // on whether there is a viewer; a part a test put in place stays.
    auto& part = MainWindowParts::current().ItemViewer;
    if (!part)
        part = [](qint32 id, short itemType) { ItemViewerPort::current().Show(id, itemType); };
}
