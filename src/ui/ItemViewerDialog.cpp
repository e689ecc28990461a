/*
 * Builds the modal window shared by the item viewers and runs the report of one item in it. The
 * constructor makes the controls from a Frame record and leaves the texts and the report to Load,
 * which needs pubItemId and pubItemType set first. Load reads the texts, sets the margins, then
 * builds the report through the derived viewer's Sections and Composer. The report follows those
 * two fields, while the attachments box and the playing follow cCurItem.
 */
#include "ui/ItemViewerDialog.h"

#include "ui/ButtonBarStyle.h"
#include "reports/AttachmentPlayer.h"
#include "reports/ReportComposer.h"
#include "reports/ReportSections.h"
#include "ui/ReportPrint.h"
#include "ui/ReportView.h"
#include "selection/cCurItem.h"
#include "services/HelpTopics.h"
#include "services/TrappedSlot.h"
#include "services/cTranslator.h"
#include "ui/DialogSupport.h"
#include "ui/HelpKey.h"
#include "ui/IconService.h"
#include "ui/PrintButton.h"
#include "ui/ToolTips.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// Were a pixel 15 twips, 4000 cut to whole pixels would give 266, only 3990 twips; 4014 gives 267,
// or 4005 twips.
int ItemViewerDialog::MinimumSidePixels()
{
    // Rounded up, so that no side comes out below 4000 twips.
    return DialogSupport::TwipsToPixels(4000 + DialogSupport::TwipsPerPixel - 1);
}

ItemViewerDialog::ItemViewerDialog(const Frame& frame, QWidget* parent)
    : QDialog(parent, frame.Flags)
    , m_player(std::make_unique<AttachmentPlayer>(this))
    , m_frame(frame)
{
    setObjectName(QString::fromLatin1(frame.Name));
    setModal(true);

    // The white button bar across the top, with its raised edge.
    picBtnBar = new QFrame(this);
    picBtnBar->setObjectName(QStringLiteral("picBtnBar"));
    StyleAsButtonBar(*picBtnBar);

    btnClose = new QPushButton(picBtnBar);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setIcon(IconService::instance().CommandIcon(QStringLiteral("window-close"),
                                                          *style(), QStyle::SP_DialogCloseButton));
    btnClose->setMinimumSize(DialogSupport::TwipsToPixels(1545, 855 / 2));
    btnClose->setDefault(true);

    // The attachments box of the selected item.
    picAttachments = new AttachmentsBoxFrame(picBtnBar);
    // These four point at the box's own buttons, so that Load can set their tips directly.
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

    // Close at the left; the attachments box beside the print button at
    // the right.
    auto* bar = new QHBoxLayout(picBtnBar);
    bar->addWidget(btnClose);
    bar->addStretch(1);
    bar->addWidget(picAttachments);
    bar->addWidget(picPrintBtn);

    ssReport = new ReportView(this);
    ssReport->setObjectName(QStringLiteral("ssReport"));
    // The view gets the address of the same document that Print hands on, so the grid and the
    // paper come from one report.
    ssReport->SetDocument(&m_document);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(picBtnBar);
    // ResizeXs finds this layout as item 1 of the window's layout, after the bar; adding anything
    // before it would send the grid's margins elsewhere.
    auto* gridMargins = new QVBoxLayout;
    gridMargins->addWidget(ssReport);
    layout->addLayout(gridMargins, 1);

    const int least = MinimumSidePixels();
    setMinimumSize(least, least);
    resize(DialogSupport::TwipsToPixels(frame.WidthTwips, frame.HeightTwips));

    connect(btnClose, &QPushButton::clicked, this, TrappedSlot(frame.CloseClick, [this] { accept(); }));
    picAttachments->PlayThrough(*m_player, frame.PlayClicks);
    connect(btnPrint, &QToolButton::clicked, this, TrappedSlot(frame.PrintClick, [this] { Print(); }));
}

// Defined here because the header only declares AttachmentPlayer, and unique_ptr needs the whole
// type to delete it.
ItemViewerDialog::~ItemViewerDialog() = default;

void ItemViewerDialog::Load()
{
    cTranslator words;
    const QString name = QString::fromLatin1(m_frame.Name);
    setWindowTitle(words.GetContents(name + QStringLiteral(".Caption")));
    // Kept in twips, so ResizeXs converts them back to pixels; they must be set before it runs, or
    // the grid gets no margins.
    intMarginV = short(7 * DialogSupport::TwipsPerPixel);
    intMarginH = short(7 * DialogSupport::TwipsPerPixel);
    btnClose->setText(words.GetContents(name + QStringLiteral(".btnClose")));
    btnPrint->setText(words.GetContents(name + QStringLiteral(".btnPrint")));

    // The tips below are read under the frmImpViewer keys whatever m_frame.Name is, unlike the
    // caption and the button texts.
    pubTips.clear();
    // The bar and the box have no tip of their own.
    SetToolTips(words, {{&pubTipsPlaySound, btnSound, "frmImpViewer.btnSound.Tips"},
                        {&pubTipsPlayVideo, btnVideo, "frmImpViewer.btnVideo.Tips"},
                        {&pubTipsPlayLink, btnLink, "frmImpViewer.btnLink.Tips"},
                        {&pubTipsPlayWebLink, hypWebLink, "frmImpViewer.hypWebLink.Tips"},
                        {&pubTipsPrint, btnPrint, "frmImpViewer.btnPrint.Tips"}});
    LoadBarTexts(words);

    ResizeXs();
    BuildIndividualItemReport();
    const cCurItem& item = cCurItem::instance();
    m_player->PlayAfterItemReport(item.Sound, item.Video);
    btnClose->setFocus();
}

// Sections and Composer are pure virtual here, so neither this nor the report's build may be
// called from the base constructor.
void ItemViewerDialog::ClearReport()
{
    Sections().BeginReport();
    Composer().ClearReport();
}

void ItemViewerDialog::BuildIndividualItemReport()
{
    // The grid is shown again however the build ends; a failure inside a
    // section has been reported, with the rows written so far kept.
    struct Shown {
        ReportView& grid;
        ~Shown() { grid.Refresh(); }
    } shown{*ssReport};
    // Emptied first, so that a second build replaces the rows instead of adding to them.
    ClearReport();
    BeforeItemSection();
    // A type outside 1 to 7 leaves the grid empty.
    Sections().AddIndividualItem(pubItemType, pubItemId);
    // Reached for a type outside 1 to 7 too, so the box can show attachments beside an empty grid.
    // The grid's refresh still comes after it, when shown is destroyed.
    UpdateAttachmentsFrame();
}

AttachmentsBox::State ItemViewerDialog::AttachmentsState() const
{
    return picAttachments->State();
}

void ItemViewerDialog::UpdateAttachmentsFrame()
{
    picAttachments->Update();
}

void ItemViewerDialog::ResizeXs()
{
    const int h = DialogSupport::TwipsToPixels(intMarginH);
    const int v = DialogSupport::TwipsToPixels(intMarginV);
    // The bar takes the whole width; the grid stands a margin below it and
    // inside the window's sides and bottom.
    layout()->setContentsMargins(0, 0, 0, 0);
    if (QLayout* grid = layout()->itemAt(1)->layout())
        grid->setContentsMargins(h, v, h, v);
    picBtnBar->layout()->setContentsMargins(DialogSupport::TwipsToPixels(1020), 4, h, 4);
    // Without the flag the bar keeps the spacing its style gives.
    if (m_frame.BarSpacedByMargin)
        picBtnBar->layout()->setSpacing(h);
}

void ItemViewerDialog::Print()
{
    ReportPrint::PrintWithDialog(this, m_document, windowTitle());
    btnPrint->setDown(false);
}

void ItemViewerDialog::ShowHelp()
{
    HelpTopics::Show(QString::fromLatin1(kHelpTopic));
}

void ItemViewerDialog::keyPressEvent(QKeyEvent* event)
{
    if (HelpKey::OpenOnKey(*event, m_frame.KeyDown, [this] { ShowHelp(); }))
        return;
    // Escape ends here in reject(), while Close calls accept(), so exec() returns a different
    // result for each.
    QDialog::keyPressEvent(event);
}
