#include "reports/frmViewer.h"

#include "items/ContributionFlows.h"
#include "items/ItemViewerPort.h"
#include "mainwindow/MainCommands.h"
#include "reports/AttachmentPlayer.h"
#include "reports/ReportAttachments.h"
#include "reports/ui/AttachmentsBoxFrame.h"
#include "reports/ui/ReportPrint.h"
#include "reports/ui/ReportView.h"
#include "routine/OpenRoutine.h"
#include "schema/ItemTypes.h"
#include "selection/cCurItem.h"
#include "services/HelpTopics.h"
#include "services/TrappedSlot.h"
#include "services/cKVError.h"
#include "ui/HelpKey.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "services/ui/DialogSupport.h"
#include "ui/IconService.h"
#include "ui/PrintButton.h"
#include "ui/ToolTips.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char* const HelpTopic = "Vantrel6/Item_Viewer.htm";

QString Text(cTranslator& words, const char* key)
{
    return words.GetContents(QString::fromLatin1(key));
}

} // namespace

int frmViewer::MinimumSidePixels()
{
    // Rounded up, so that no side comes out below 4000 twips.
    return DialogSupport::TwipsToPixels(4000 + DialogSupport::TwipsPerPixel - 1);
}

frmViewer::frmViewer(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_player(std::make_unique<AttachmentPlayer>(this))
{
    setObjectName(QStringLiteral("frmViewer"));
    setModal(true);

    // The white button bar across the top, with its raised edge.
    picBtnBar = new QFrame(this);
    picBtnBar->setObjectName(QStringLiteral("picBtnBar"));
    picBtnBar->setFrameShape(QFrame::Panel);
    picBtnBar->setFrameShadow(QFrame::Raised);
    picBtnBar->setLineWidth(2);
    picBtnBar->setAutoFillBackground(true);
    QPalette white = picBtnBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    picBtnBar->setPalette(white);

    btnClose = new QPushButton(picBtnBar);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setIcon(IconService::instance().CommandIcon(QStringLiteral("window-close"),
                                                          style()->standardIcon(QStyle::SP_DialogCloseButton)));
    btnClose->setMinimumSize(DialogSupport::TwipsToPixels(1545, 855 / 2));
    btnClose->setDefault(true);

    btnAddUnscheduled = new QPushButton(picBtnBar);
    btnAddUnscheduled->setObjectName(QStringLiteral("btnAddUnscheduled"));
    btnAddUnscheduled->setMinimumSize(DialogSupport::TwipsToPixels(1785, 480));
    btnAddUnscheduled->setAutoDefault(false);

    // The attachments box of the selected item.
    picAttachments = new AttachmentsBoxFrame(picBtnBar);
    btnSound = picAttachments->btnSound;
    btnVideo = picAttachments->btnVideo;
    btnLink = picAttachments->btnLink;
    hypWebLink = picAttachments->hypWebLink;

    picPrintBtn = new QFrame(picBtnBar);
    picPrintBtn->setObjectName(QStringLiteral("picPrintBtn"));
    btnPrint = NewPrintButton(picPrintBtn);
    btnPrint->setFixedSize(DialogSupport::TwipsToPixels(795, 795));
    auto* printLayout = new QHBoxLayout(picPrintBtn);
    printLayout->setContentsMargins(0, 0, 0, 0);
    printLayout->addWidget(btnPrint);

    auto* bar = new QHBoxLayout(picBtnBar);
    bar->addWidget(btnClose);
    bar->addStretch(1);
    bar->addWidget(btnAddUnscheduled, 0, Qt::AlignBottom);
    bar->addWidget(picAttachments);
    bar->addWidget(picPrintBtn);

    ssReport = new ReportView(this);
    ssReport->setObjectName(QStringLiteral("ssReport"));
    ssReport->SetDocument(&m_document);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(picBtnBar);
    auto* gridMargins = new QVBoxLayout;
    gridMargins->addWidget(ssReport);
    layout->addLayout(gridMargins, 1);

    const int least = MinimumSidePixels();
    setMinimumSize(least, least);
    resize(DialogSupport::TwipsToPixels(10620, 6930));

    connect(btnClose, &QPushButton::clicked, this, TrappedSlot("frmViewer - btnClose_Click", [this] { accept(); }));
    picAttachments->PlayThrough(*m_player, {"frmViewer - btnSound_Click", "frmViewer - btnVideo_Click",
                                             "frmViewer - btnLink_Click", "frmViewer - hypWebLink_Click"});
    connect(btnAddUnscheduled, &QPushButton::clicked, this,
            TrappedSlot("frmViewer - btnAddUnscheduled_Click", [this] { AddUnscheduled(); }));
    connect(btnPrint, &QToolButton::clicked, this, TrappedSlot("frmViewer - btnPrint_Click", [this] { Print(); }));
    connect(ssReport, &ReportView::CellClicked, this,
            TrappedSlot("frmViewer - ssReport_Click", [this](const ReportHit& hit) { PlayAttachmentAtCell(hit); }));
    connect(ssReport, &ReportView::CellDoubleClicked, this,
            TrappedSlot("frmViewer - ssReport_DblClick", [this](const ReportHit& hit) { EditContributionAt(hit); }));
}

frmViewer::~frmViewer() = default;

void frmViewer::Load()
{
    cTranslator words;
    setWindowTitle(Text(words, "frmViewer.Caption"));
    intMarginV = short(7 * DialogSupport::TwipsPerPixel);
    intMarginH = short(7 * DialogSupport::TwipsPerPixel);
    btnClose->setText(Text(words, "frmViewer.btnClose"));
    btnPrint->setText(Text(words, "frmViewer.btnPrint"));
    btnAddUnscheduled->setText(Text(words, "frmReport.btnAddUnscheduled"));

    pubTips.clear();
    // The bar and the box have no tip of their own.
    SetToolTips(words, {{&pubTipsAddUnscheduled, btnAddUnscheduled, "frmReport.btnAddUnscheduled.Tips"},
                        {&pubTipsPlaySound, btnSound, "frmImpViewer.btnSound.Tips"},
                        {&pubTipsPlayVideo, btnVideo, "frmImpViewer.btnVideo.Tips"},
                        {&pubTipsPlayLink, btnLink, "frmImpViewer.btnLink.Tips"},
                        {&pubTipsPlayWebLink, hypWebLink, "frmImpViewer.hypWebLink.Tips"},
                        {&pubTipsPrint, btnPrint, "frmImpViewer.btnPrint.Tips"}});

    ResizeXs();
    BuildIndividualItemReport();
    const cCurItem& item = cCurItem::instance();
    m_player->PlayAfterItemReport(item.Sound, item.Video);
    btnClose->setFocus();
}

void frmViewer::ClearReport()
{
    m_sections.BeginReport();
    m_composer.ClearReport();
}

void frmViewer::BuildIndividualItemReport()
{
    // The grid is shown again however the build ends; a failure inside a
    // section has been reported, with the rows written so far kept.
    struct Shown {
        ReportView& grid;
        ~Shown() { grid.Refresh(); }
    } shown{*ssReport};
    ClearReport();
    btnAddUnscheduled->hide();
    btnAddUnscheduled->setEnabled(false);
    // A type outside 1 to 7 leaves the grid empty.
    m_sections.AddIndividualItem(pubItemType, pubItemId);
    UpdateAttachmentsFrame();
}

AttachmentsBox::State frmViewer::AttachmentsState() const
{
    return picAttachments->State();
}

void frmViewer::UpdateAttachmentsFrame()
{
    picAttachments->Update();
}

void frmViewer::ResizeXs()
{
    const int h = DialogSupport::TwipsToPixels(intMarginH);
    const int v = DialogSupport::TwipsToPixels(intMarginV);
    // The bar takes the whole width; the grid stands a margin below it and
    // inside the window's sides and bottom.
    layout()->setContentsMargins(0, 0, 0, 0);
    if (QLayout* grid = layout()->itemAt(1)->layout())
        grid->setContentsMargins(h, v, h, v);
    picBtnBar->layout()->setContentsMargins(DialogSupport::TwipsToPixels(1020), 4, h, 4);
}

void frmViewer::AddUnscheduled()
{
    if (AddUnscheduledContribution(m_policy.FileName(), pubItemId))
        BuildIndividualItemReport();
}

void frmViewer::EditContributionAt(const ReportHit& hit)
{
    if (hit.Row <= 0 || hit.Kind != ReportRowKind::PerformanceRecord)
        return;
    if (ChangeRecordedContribution(m_policy.FileName(), hit.ItemId))
        BuildIndividualItemReport();
}

void frmViewer::PlayAttachmentAtCell(const ReportHit& hit)
{
    if (hit.Row <= 0)
        return;
    const std::optional<int> indent = ReportAttachments::MarkerIndent(hit.Marker);
    if (!indent)
        return;
    const std::optional<ReportAttachments::Marker> marker = ReportAttachments::MarkerAt(hit.Column, *indent);
    if (!marker)
        return;
    const cCurItem& item = cCurItem::instance();
    switch (*marker) {
    case ReportAttachments::Marker::Sound: m_player->PlaySound(item.Sound); break;
    case ReportAttachments::Marker::Video: m_player->PlayVideo(item.Video); break;
    case ReportAttachments::Marker::FileLink:
    case ReportAttachments::Marker::WebLink:
        if (ReportAttachments::IsWebLink(item.Link))
            modFuncs::OpenDocument(AttachmentsBox::WebAddress(item.Link));
        else
            m_player->PlayLink(item.Link);
        break;
    }
}

void frmViewer::Print()
{
    ReportPrint::PrintWithDialog(this, m_document, windowTitle());
    btnPrint->setDown(false);
}

void frmViewer::ShowHelp()
{
    HelpTopics::Show(QString::fromLatin1(HelpTopic));
}

void frmViewer::ShowAddUnscheduled()
{
    btnAddUnscheduled->show();
    btnAddUnscheduled->setEnabled(true);
}

void frmViewer::keyPressEvent(QKeyEvent* event)
{
    if (HelpKey::OpenOnKey(*event, "frmViewer - Form_KeyDown", [this] { ShowHelp(); }))
        return;
    QDialog::keyPressEvent(event);
}

namespace {

class ItemViewerWindow : public ItemViewerPort {
public:
    void Show(qint32 itemId, short itemType) override
    {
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
    static ItemViewerWindow window;
    ItemViewerPort::install(&window);
    // The menus reach the same port as the calendar, so both always agree
    // on whether there is a viewer; a part a test put in place stays.
    auto& part = MainWindowParts::current().ItemViewer;
    if (!part)
        part = [](qint32 id, short itemType) { ItemViewerPort::current().Show(id, itemType); };
}
