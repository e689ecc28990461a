#include "import/frmImpViewer.h"

#include "mainwindow/MainCommands.h"
#include "reports/AttachmentPlayer.h"
#include "reports/frmViewer.h"
#include "reports/ui/AttachmentsBoxFrame.h"
#include "reports/ui/ReportPrint.h"
#include "reports/ui/ReportView.h"
#include "selection/cCurItem.h"
#include "services/HelpTopics.h"
#include "services/TrappedSlot.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/ui/DialogSupport.h"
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

namespace {

QString Text(cTranslator& words, const char* key)
{
    return words.GetContents(QString::fromLatin1(key));
}

} // namespace

frmImpViewer::frmImpViewer(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_player(std::make_unique<AttachmentPlayer>(this))
{
    setObjectName(QStringLiteral("frmImpViewer"));
    setModal(true);
    HelpKey::SetTopic(*this, QString::fromLatin1(kHelpTopic));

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

    // Close at the left; the attachments box beside the print button at
    // the right.
    auto* bar = new QHBoxLayout(picBtnBar);
    bar->addWidget(btnClose);
    bar->addStretch(1);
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

    const int least = frmViewer::MinimumSidePixels();
    setMinimumSize(least, least);
    resize(DialogSupport::TwipsToPixels(10725, 7080));

    connect(btnClose, &QPushButton::clicked, this, TrappedSlot("frmImpViewer - btnClose_Click", [this] { accept(); }));
    // The buttons play as the item viewer's do.
    picAttachments->PlayThrough(*m_player, {"frmImpViewer - btnSound_Click", "frmImpViewer - btnVideo_Click",
                                             "frmImpViewer - btnLink_Click", "frmImpViewer - hypWebLink_Click"});
    connect(btnPrint, &QToolButton::clicked, this, TrappedSlot("frmImpViewer - btnPrint_Click", [this] { Print(); }));
}

frmImpViewer::~frmImpViewer() = default;

void frmImpViewer::Load()
{
    cTranslator words;
    setWindowTitle(Text(words, "frmImpViewer.Caption"));
    intMarginV = short(7 * DialogSupport::TwipsPerPixel);
    intMarginH = short(7 * DialogSupport::TwipsPerPixel);
    btnClose->setText(Text(words, "frmImpViewer.btnClose"));
    btnPrint->setText(Text(words, "frmImpViewer.btnPrint"));

    pubTips.clear();
    // The bar and the box have no tip of their own.
    SetToolTips(words, {{&pubTipsPlaySound, btnSound, "frmImpViewer.btnSound.Tips"},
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

void frmImpViewer::ClearReport()
{
    m_sections.BeginReport();
    m_composer.ClearReport();
}

void frmImpViewer::BuildIndividualItemReport()
{
    // The grid is shown again however the build ends; a failure inside a
    // section has been reported, with the rows written so far kept.
    struct Shown {
        ReportView& grid;
        ~Shown() { grid.Refresh(); }
    } shown{*ssReport};
    ClearReport();
    m_sections.AddIndividualItem(pubItemType, pubItemId);
    UpdateAttachmentsFrame();
}

AttachmentsBox::State frmImpViewer::AttachmentsState() const
{
    return picAttachments->State();
}

void frmImpViewer::UpdateAttachmentsFrame()
{
    picAttachments->Update();
}

void frmImpViewer::ResizeXs()
{
    const int h = DialogSupport::TwipsToPixels(intMarginH);
    const int v = DialogSupport::TwipsToPixels(intMarginV);
    // The bar takes the whole width; the grid stands a margin below it and
    // inside the window's sides and bottom.
    layout()->setContentsMargins(0, 0, 0, 0);
    if (QLayout* grid = layout()->itemAt(1)->layout())
        grid->setContentsMargins(h, v, h, v);
    picBtnBar->layout()->setContentsMargins(DialogSupport::TwipsToPixels(1020), 4, h, 4);
    picBtnBar->layout()->setSpacing(h);
}

void frmImpViewer::Print()
{
    ReportPrint::PrintWithDialog(this, m_document, windowTitle());
    btnPrint->setDown(false);
}

void frmImpViewer::ShowHelp()
{
    HelpTopics::Show(QString::fromLatin1(kHelpTopic));
}

void frmImpViewer::keyPressEvent(QKeyEvent* event)
{
    if (HelpKey::OpenOnKey(*event, "frmImpViewer - Form_KeyDown", [this] { ShowHelp(); }))
        return;
    QDialog::keyPressEvent(event);
}

void frmImpViewer::InstallOpener()
{
    MainWindowParts& parts = MainWindowParts::current();
    if (parts.ImportViewer)
        return;
    parts.ImportViewer = [](qint32 id, short itemType) {
        Trap("frmImpViewer - Form_Load", [&] {
            frmImpViewer window(DialogSupport::ActiveWindow());
            window.pubItemId = id;
            window.pubItemType = itemType;
            window.Load();
            DialogSupport::RunModal(window);
        });
    };
}
