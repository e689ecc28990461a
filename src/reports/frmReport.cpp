// The reports window (frmReport.h).

#include "reports/frmReport.h"

#include "items/ContributionFlows.h"
#include "services/CoachWindows.h"
#include "services/MainWindowParts.h"
#include "services/MainWindowParts.h"
#include "platform/FeedbackPort.h"
#include "ui/HelpKey.h"
#include "reports/AttachmentPlayer.h"
#include "reports/ReportWindowRules.h"
#include "reports/cGraph.h"
#include "ui/AttachmentsBoxFrame.h"
#include "reports/ui/GraphChart.h"
#include "reports/ui/GraphPrint.h"
#include "ui/ReportPrint.h"
#include "ui/ReportView.h"
#include "review/cDRManager.h"
#include "routine/OpenRoutine.h"
#include "routine/cRoutine.h"
#include "schema/RoutinePreferences.h"
#include "items/ItemRef.h"
#include "selection/cCurItem.h"
#include "services/HelpTopics.h"
#include "services/MainWindowPort.h"
#include "services/TrappedSlot.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "ui/DialogSupport.h"
#include "ui/Background.h"
#include "ui/BgrColor.h"
#include "ui/ChildWindow.h"
#include "ui/IconService.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QCursor>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using namespace ReportWindowRules;

// Used in two places: the constructor ties it to the widget through HelpKey, and keyPressEvent
// opens it when the key press reaches this window itself.
const char* const HelpTopic = "Vantrel6/Reports_Window.htm";
// How long one slice of a build runs before the window goes back to the
// event loop: short enough that a slice with the drawing of its rows stays
// well under what a user feels as held input.
constexpr qint64 BuildSliceMilliseconds = 25;
// Stands in the title bar until a build puts the report's own name there.
const char* const DefaultCaption = "Report and Graphs";

// The window that registered last; the openers find it here.
QPointer<frmReport> s_openWindow;

// The parent owns the button, so the caller keeps a plain pointer and does not delete it. The
// parent also lends its style, from which the fallback picture is taken.
QToolButton* NewToolButton(QWidget* parent, const char* name, const QString& themeIcon, QStyle::StandardPixmap fallback)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(IconService::instance().CommandIcon(themeIcon, *parent->style(), fallback));
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    return button;
}

} // namespace

// For example, at 15 twips to the pixel and with the fraction dropped, 4000 / 15 gives 266 pixels,
// which is just 3990 twips; 4014 / 15 gives 267 pixels, or 4005 twips.
int frmReport::MinimumSidePixels()
{
    // Rounded up, so that no side comes out below 4000 twips.
    return DialogSupport::TwipsToPixels(4000 + DialogSupport::TwipsPerPixel - 1);
}

// Makes the controls and connects them, but reads no session, no captions and no report. Until
// Prepare has made m_run, BuildReport returns at once, so a window that is merely constructed
// stays empty. The controls are owned by their Qt parents; the members are plain pointers to them.
frmReport::frmReport(QWidget* parent)
    : QWidget(parent)
    , m_player(std::make_unique<AttachmentPlayer>(this))
{
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QString::fromLatin1(DefaultCaption));
    // F1 inside the main window opens this window's topic.
    HelpKey::SetTopic(*this, QString::fromLatin1(HelpTopic));
    FillBackground(*this, WindowGrey());

    // The white button bar across the top.
    picBtnBar = new QFrame(this);
    picBtnBar->setObjectName(QStringLiteral("picBtnBar"));
    picBtnBar->setFrameShape(QFrame::Panel);
    picBtnBar->setFrameShadow(QFrame::Raised);
    // As high as what it shows: one row of controls over a report, the
    // session's name over its steps during a session; never a band left
    // empty above the report.
    picBtnBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    FillBackground(*picBtnBar, Qt::white);

    // The report menu and the session bar take the same place.
    auto* menuPlace = new QWidget(picBtnBar);
    auto* place = new QGridLayout(menuPlace);
    place->setContentsMargins(0, 0, 0, 0);
    picReportMenu = new QWidget(menuPlace);
    picReportMenu->setObjectName(QStringLiteral("picReportMenu"));
    lblReportList = new QLabel(picReportMenu);
    lblReportList->setObjectName(QStringLiteral("lblReportList"));
    cboReports = new QComboBox(picReportMenu);
    cboReports->setObjectName(QStringLiteral("cboReports"));
    // The entries come later, from LoadReportCombo, and the box then widens to fit them; the least
    // width below keeps it usable while it is empty.
    cboReports->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cboReports->setMinimumWidth(DialogSupport::TwipsToPixels(3200));
    lblReportList->setBuddy(cboReports);
    btnOptions = new QPushButton(picReportMenu);
    btnOptions->setObjectName(QStringLiteral("btnOptions"));
    btnOptions->setIcon(IconService::instance().CommandIcon(QStringLiteral("preferences-system"), *style(),
                                                            QStyle::SP_FileDialogDetailedView));
    auto* menu = new QHBoxLayout(picReportMenu);
    menu->setContentsMargins(0, 0, 0, 0);
    menu->addWidget(lblReportList);
    menu->addWidget(cboReports);
    menu->addWidget(btnOptions);

    picDR = new QWidget(menuPlace);
    picDR->setObjectName(QStringLiteral("picDR"));
    lblSessionName = new QLabel(picDR);
    lblSessionName->setObjectName(QStringLiteral("lblSessionName"));
    // The session's name comes in from outside the window through SetSessionName. As plain text, a
    // name with angle brackets in it shows as written and is not taken for markup.
    lblSessionName->setTextFormat(Qt::PlainText);
    QFont bold = lblSessionName->font();
    bold.setBold(true);
    lblSessionName->setFont(bold);
    staDR = new QProgressBar(picDR);
    staDR->setObjectName(QStringLiteral("staDR"));
    staDR->setTextVisible(false);
    staDR->setMinimumWidth(DialogSupport::TwipsToPixels(1800));
    btnDRBack = NewToolButton(picDR, "btnDRBack", QStringLiteral("go-previous"), QStyle::SP_ArrowBack);
    btnDRNext = NewToolButton(picDR, "btnDRNext", QStringLiteral("go-next"), QStyle::SP_ArrowForward);
    btnCancelDR = new QPushButton(QStringLiteral("Cancel"), picDR);
    btnCancelDR->setObjectName(QStringLiteral("btnCancelDR"));
    btnFinishDR = new QPushButton(QStringLiteral("Done"), picDR);
    btnFinishDR->setObjectName(QStringLiteral("btnFinishDR"));
    // Cancel shows first; ShowDone later swaps the two, and hides one whenever it shows the other.
    btnFinishDR->hide();
    auto* steps = new QHBoxLayout;
    steps->setContentsMargins(0, 0, 0, 0);
    steps->addWidget(btnDRBack);
    // The stretch of 1 gives the progress bar the spare width, while the buttons beside it keep
    // their own size.
    steps->addWidget(staDR, 1);
    steps->addWidget(btnDRNext);
    // Done lies where Cancel lies; one of them shows.
    auto* endPlace = new QGridLayout;
    endPlace->addWidget(btnCancelDR, 0, 0);
    endPlace->addWidget(btnFinishDR, 0, 0);
    steps->addLayout(endPlace);
    auto* session = new QVBoxLayout(picDR);
    session->setContentsMargins(0, 0, 0, 0);
    session->setSpacing(2);
    session->addWidget(lblSessionName);
    session->addLayout(steps);
    // Hidden from the start so that the report list shows; ShowSessionBar swaps the two when a
    // session begins or ends.
    picDR->hide();
    place->addWidget(picReportMenu, 0, 0);
    place->addWidget(picDR, 0, 0);
    menuPlace->setMinimumWidth(DialogSupport::TwipsToPixels(4250));

    btnAddUnscheduled = new QPushButton(picBtnBar);
    btnAddUnscheduled->setObjectName(QStringLiteral("btnAddUnscheduled"));
    // Stays hidden until the writing of a report asks for it through ShowAddUnscheduled.
    btnAddUnscheduled->hide();

    picAttachments = new AttachmentsBoxFrame(picBtnBar);
    // These four are the frame's own buttons, held here as well so that the window can set their
    // tips and watch the mouse over them.
    btnSound = picAttachments->btnSound;
    btnVideo = picAttachments->btnVideo;
    btnLink = picAttachments->btnLink;
    hypWebLink = picAttachments->hypWebLink;
    picAttachments->hide();

    picPrintBtn = new QWidget(picBtnBar);
    picPrintBtn->setObjectName(QStringLiteral("picPrintBtn"));
    btnPrint = NewToolButton(picPrintBtn, "btnPrint", QStringLiteral("document-print"), QStyle::SP_FileIcon);
    btnPrint->setIconSize(QSize(24, 24));
    auto* print = new QHBoxLayout(picPrintBtn);
    print->setContentsMargins(0, 0, 0, 0);
    print->addWidget(btnPrint);

    auto* bar = new QHBoxLayout(picBtnBar);
    bar->setContentsMargins(DialogSupport::TwipsToPixels(1050), 2, 7, 2);
    bar->addWidget(menuPlace);
    bar->addStretch(1);
    bar->addWidget(btnAddUnscheduled, 0, Qt::AlignBottom);
    bar->addWidget(picAttachments);
    bar->addWidget(picPrintBtn);

    // One report area for the grid, the chart and the image.
    auto* area = new QWidget(this);
    auto* areaLayout = new QGridLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    ssReport = new ReportView(area);
    ssReport->setObjectName(QStringLiteral("ssReport"));
    // The grid is tied once to the member that m_composer writes into. Builds afterwards change
    // the document and then call Refresh or Extend to have the grid lay it out.
    ssReport->SetDocument(&m_document);
    chtGraph = new GraphChart(area);
    chtGraph->setObjectName(QStringLiteral("chtGraph"));
    chtGraph->hide();
    picMotImageBack = new QWidget(area);
    picMotImageBack->setObjectName(QStringLiteral("picMotImageBack"));
    // Watched for its Resize events, on which eventFilter places the picture anew.
    picMotImageBack->installEventFilter(this);
    picMotImageBack->hide();
    // In no layout on purpose: its size is set to the picture's by BuildMotivatingImageReport and
    // its position by ResizeXs. A layout would stretch it over the whole area.
    picMotImage = new QLabel(picMotImageBack);
    picMotImage->setObjectName(QStringLiteral("picMotImage"));
    // All three share one cell, so whichever ShowArea makes visible gets the whole area.
    areaLayout->addWidget(ssReport, 0, 0);
    areaLayout->addWidget(chtGraph, 0, 0);
    areaLayout->addWidget(picMotImageBack, 0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picBtnBar);
    auto* areaMargins = new QVBoxLayout;
    areaMargins->setContentsMargins(7, 7, 7, 7);
    areaMargins->addWidget(area, 1);
    layout->addLayout(areaMargins, 1);

    const int least = MinimumSidePixels();
    setMinimumSize(least, least);
    resize(900, 600);

    // Only a choice the user makes starts a build; the window's own
    // settings of the current entry do not.
    connect(cboReports, &QComboBox::activated, this,
            TrappedSlot("frmReport - cboReports_Click", [this](int position) { ChooseReport(position); }));
    connect(btnOptions, &QPushButton::clicked, this,
            TrappedSlot("frmReport - btnOptions_Click", [this] { Options(); }));
    connect(btnDRNext, &QToolButton::clicked, this, TrappedSlot("frmReport - btnDRNext_Click", [this] { DRNext(); }));
    connect(btnDRBack, &QToolButton::clicked, this, TrappedSlot("frmReport - btnDRBack_Click", [this] { DRBack(); }));
    connect(btnCancelDR, &QPushButton::clicked, this,
            TrappedSlot("frmReport - btnCancelDR_Click", [this] { CancelDR(); }));
    connect(btnFinishDR, &QPushButton::clicked, this,
            TrappedSlot("frmReport - btnFinishDR_Click", [this] { FinishDR(); }));
    connect(btnPrint, &QToolButton::clicked, this, TrappedSlot("frmReport - btnPrint_Click", [this] { Print(); }));
    m_buildTimer = new QTimer(this);
    // Single shot, so a slice is followed by another just when RunBuildSlice asks for it; a build
    // that is done or has failed leaves no timer running.
    m_buildTimer->setSingleShot(true);
    // An interval of 0 fires as soon as the events already waiting have been handled, so clicks
    // and repaints get their turn between two slices.
    m_buildTimer->setInterval(0);
    connect(m_buildTimer, &QTimer::timeout, this, TrappedSlot("frmReport - BuildReport", [this] { RunBuildSlice(); }));
    picAttachments->PlayThrough(*m_player, {"frmReport - btnSound_Click", "frmReport - btnVideo_Click",
                                             "frmReport - btnLink_Click", "frmReport - hypWebLink_Click"});
    connect(btnAddUnscheduled, &QPushButton::clicked, this,
            TrappedSlot("frmReport - btnAddUnscheduled_Click", [this] { AddUnscheduled(); }));
    connect(ssReport, &ReportView::CellClicked, this,
            TrappedSlot("frmReport - ssReport_Click", [this](const ReportHit& hit) { SelectRow(hit); }));
    connect(ssReport, &ReportView::CellRightClicked, this,
            TrappedSlot("frmReport - ssReport_RightClick",
                        [this](const ReportHit& hit) { PopupRow(hit, QCursor::pos()); }));
    connect(ssReport, &ReportView::CellDoubleClicked, this,
            TrappedSlot("frmReport - ssReport_DblClick", [this](const ReportHit& hit) { EditContributionAt(hit); }));

    // The buttons are watched for their tips. The bars and boxes around them are in the list too:
    // they have no tip of their own, and eventFilter empties pubTips when the mouse enters one of
    // them.
    for (QWidget* w : {static_cast<QWidget*>(picBtnBar), picReportMenu, picDR, static_cast<QWidget*>(btnOptions),
                       static_cast<QWidget*>(btnDRBack), static_cast<QWidget*>(btnDRNext),
                       static_cast<QWidget*>(btnCancelDR), static_cast<QWidget*>(btnFinishDR),
                       static_cast<QWidget*>(picAttachments), static_cast<QWidget*>(btnSound),
                       static_cast<QWidget*>(btnVideo), static_cast<QWidget*>(btnLink),
                       static_cast<QWidget*>(hypWebLink), static_cast<QWidget*>(btnAddUnscheduled),
                       static_cast<QWidget*>(btnPrint)})
        w->installEventFilter(this);
    // The openers call setFocus on the window; through the proxy the keyboard goes to the report
    // list.
    setFocusProxy(cboReports);
}

// Defined here and not in the header, because the header merely declares AttachmentPlayer and
// cDRManager, and a unique_ptr needs the full type to delete what it holds.
frmReport::~frmReport() = default;

// The order matters: Prepare makes the m_run without which BuildReport does nothing, and Register
// comes last. The opener must have set the public variables before the call, since both the
// session and the first build read them.
void frmReport::Load()
{
    Prepare();
    // 5. The first build, then the list: a window opened on a report that
    // no entry names (the item report) shows no entry.
    BuildReport();
    // The build may have changed pubReportType, as BuiltType or a session step can, so a list
    // filled now picks the entry of the report really shown.
    LoadReportCombo();
    Register();
}

// Everything a build needs besides the opener's variables. It makes a new session manager, so the
// session run and the drivers, which work with that manager, are supplied with the new one in the
// same pass.
void frmReport::Prepare()
{
    // 1. The window's session: the one the opener asked for, when it is one
    // of the three.
    pubDRManager = std::make_unique<cDRManager>();
    pubDRManager->Clear();
    // Set before LoadSession, which takes no argument and so has the Id alone to tell it which
    // session is meant.
    pubDRManager->Id = pubDRSession;
    // Trapped by itself: when the session cannot be loaded, the lines below still make m_run, and
    // the ordinary reports still build.
    Trap("frmReport - Form_Load", [this] { pubDRManager->LoadSession(); });
    // The casts are needed because both bases are private: the conversion is allowed here, inside
    // the class, but would not compile inside make_unique.
    m_run = std::make_unique<DRSessionRun>(*pubDRManager, pubReportType, pubLastReportType,
                                           static_cast<DRSessionBar&>(*this), static_cast<DRSessionWindow&>(*this));
    m_drivers.SetSession(pubDRManager.get());

    // 2. and 3. The tips and the captions.
    Trap("frmReport - Form_Load", [this] {
        cTranslator t;
        const auto text = [&t](const char* key) { return t.GetContents(TranslationKey(key)); };
        pubTips.clear();
        pubTipsProperties = text("frmReport.btnOptions.Tips");
        pubTipsAddUnscheduled = text("frmReport.btnAddUnscheduled.Tips");
        // The keys of the two step buttons say btnPrevStep and btnNextStep, while the controls are
        // btnDRBack and btnDRNext. The keys must match the translation table, so renaming a
        // control does not change them.
        pubTipsPrevStep = text("frmReport.btnPrevStep.Tips");
        pubTipsNextStep = text("frmReport.btnNextStep.Tips");
        pubTipsCancel = text("frmReport.btnCancel.Tips");
        pubTipsDone = text("frmReport.btnFinishDR.Tips");
        pubTipsPlaySound = text("frmImpViewer.btnSound.Tips");
        pubTipsPlayVideo = text("frmImpViewer.btnVideo.Tips");
        pubTipsPlayLink = text("frmImpViewer.btnLink.Tips");
        pubTipsPlayWebLink = text("frmImpViewer.hypWebLink.Tips");
        pubTipsPrint = text("frmImpViewer.btnPrint.Tips");
        lblReportList->setText(text("frmReport.ReportList"));
        btnOptions->setText(text("frmReport.btnOptions"));
        btnAddUnscheduled->setText(text("frmReport.btnAddUnscheduled"));
        // Qt shows each button's own tip while the mouse rests on it.
        btnOptions->setToolTip(pubTipsProperties);
        btnDRBack->setToolTip(pubTipsPrevStep);
        btnDRNext->setToolTip(pubTipsNextStep);
        btnCancelDR->setToolTip(pubTipsCancel);
        btnFinishDR->setToolTip(pubTipsDone);
        btnAddUnscheduled->setToolTip(pubTipsAddUnscheduled);
        btnSound->setToolTip(pubTipsPlaySound);
        btnVideo->setToolTip(pubTipsPlayVideo);
        btnLink->setToolTip(pubTipsPlayLink);
        hypWebLink->setToolTip(pubTipsPlayWebLink);
        btnPrint->setToolTip(pubTipsPrint);
    });

    // 4. The margins, 7 pixels each.
    intMarginH = short(7 * DialogSupport::TwipsPerPixel);
    intMarginV = short(7 * DialogSupport::TwipsPerPixel);
    ResizeXs();
}

void frmReport::Register()
{
    // Registered only once loaded, so no refresh reaches a window half loaded.
    m_registration.Register(QString::fromLatin1(ChildWindowKeys::Report), cWindow::DataWindow);
    // The pointer is a QPointer, so it turns null by itself when the window is deleted, and
    // OpenWindow then returns nullptr rather than a dangling address.
    s_openWindow = this;
}

// The one way to fill the window: the list, the options, a refresh through Redraw, a session step
// through Rebuild and the openers all come here. It drops the unfinished build, resets the bar,
// builds for pubReportType, then brings the attachments box and the list into line. A failure
// skips whatever is left of this.
void frmReport::BuildReport()
{
    // No session run means that Prepare has not been through yet.
    if (!m_run)
        return;
    // What the last build had left to write is no longer wanted.
    m_steps.Clear();
    // A slice already asked for belongs to the dropped build; the new one starts the timer itself
    // if it needs it.
    m_buildTimer->stop();
    Trap("frmReport - BuildReport", [this] {
        m_run->UpdateBar();
        // Must come before the switch: the report being built may call ShowAddUnscheduled, and
        // hiding the button afterwards would undo that.
        btnAddUnscheduled->hide();
        btnAddUnscheduled->setEnabled(false);
        const MainWindowParts* parts = MainWindowParts::installed();
        // Options makes the same test before it opens the dialog, so the button is live just when
        // a click can do something.
        btnOptions->setEnabled(parts && parts->PreferencesOnPage);
        cRoutine::instance().UpdateReportTimeFrameDates();

        // The type really built is written back, because the switch, the list entry, the options
        // page and pubLastReportType all go by it later.
        pubReportType = BuiltType(pubReportType);
        // The session case draws nothing here: it hands over to DRSessionRun, whose way back to
        // the window is Rebuild, which is this method again. The code after the switch therefore
        // must cope with a pubReportType that is no longer the session's.
        switch (pubReportType) {
        case ReportType::SuccessIndicatorsGraph: BuildSuccessIndicatorsGraph(); break;
        case ReportType::SuccessIndicatorsHistoryGraph: BuildSuccessIndicatorsHistoryGraph(); break;
        case ReportType::DRSession: m_run->Start(); break;
        case ReportType::MotivatingImage: BuildMotivatingImageReport(); break;
        case ReportType::IndividualItem: {
            BuildIndividualItemReport();
            if (m_autoPlayPending) {
                // Lowered before the playing starts, so that a failure in the player, or a rebuild
                // that comes meanwhile, does not play the item a second time.
                m_autoPlayPending = false;
                // Sound and video come from the current selection and not from pubItemId, so an
                // opener that wants them played has the item selected beforehand.
                const cCurItem& item = cCurItem::instance();
                m_player->PlayAfterItemReport(item.Sound, item.Video);
            }
            break;
        }
        default: BuildGridReport(pubReportType); break;
        }
        // Goes by whether the grid is hidden, so it has to follow the switch, in which ShowArea
        // settles that.
        UpdateAttachmentsFrame();
        // Setting the entry in code does not emit activated, so this starts no further build.
        cboReports->setCurrentIndex(ListPosition(pubReportType));
    });
}

// The driver writes the start of the report at once and leaves the rest in m_steps as steps to be
// run later. The first slice runs here; RunBuildSlice then keeps itself going through the timer.
void frmReport::BuildGridReport(qint32 type)
{
    ShowArea(Area::Grid);
    // The caption and the rows written so far show also when a body fails.
    struct Shown {
        frmReport& w;
        bool laidOut = false;
        ~Shown()
        {
            // Read at the very end, since the driver settles the caption while it builds. Being in
            // a destructor, it also runs when Build throws.
            w.setWindowTitle(w.m_drivers.Caption());
            if (!laidOut)
                w.ssReport->Refresh();
        }
    } shown{*this};
    const bool built = m_drivers.Build(type, &m_steps);
    // The document begun anew is laid out from its first row here, while
    // it holds only what the driver wrote at once; each slice then lays
    // out only the rows it added.
    ssReport->Refresh();
    // From here on the destructor must not call Refresh: the slice below adds its rows with
    // Extend, and a full layout would do all that work again.
    shown.laidOut = true;
    if (built)
        RunBuildSlice();
}

// Runs once straight from BuildGridReport and after that from the timer. A step is not
// interrupted, so a slice can overrun its 25 milliseconds by the length of its last step and
// layout.
void frmReport::RunBuildSlice()
{
    // The rows written show also when a step fails.
    struct Shown {
        ReportView& grid;
        ~Shown() { grid.Extend(); }
    } shown{*ssReport};
    // Laying the rows out on the screen costs more than writing them: the
    // slice lays out what it wrote every few milliseconds and counts that
    // time in, so writing and layout together hold the user no longer
    // than a slice.
    QElapsedTimer slice;
    slice.start();
    bool more = true;
    while (more && slice.elapsed() < BuildSliceMilliseconds) {
        // A fifth of 25 is 5. The first pass writes until 5 ms and lays out; if that ends at 8 ms,
        // the next writes until 13, and so on until the clock passes 25 or the steps run out.
        const qint64 written = slice.elapsed() + BuildSliceMilliseconds / 5;
        // RunNext stands first in the condition, so a pass runs at least one step before it looks
        // at the clock, and even slow steps move the build on.
        while ((more = m_steps.RunNext()) && slice.elapsed() < written) {
        }
        ssReport->Extend();
    }
    // A step that throws leaves before this line, so no further slice is asked for and the report
    // stays as far as it got.
    if (!m_steps.Done())
        m_buildTimer->start();
}

void frmReport::FinishBuild()
{
    // With all steps run below, a slice still waiting would have nothing to do.
    m_buildTimer->stop();
    Trap("frmReport - BuildReport", [this] {
        // Shows the rows written up to a failure as well; Extend suffices, because the document
        // was laid out from its first row when the build began.
        struct Shown {
            ReportView& grid;
            ~Shown() { grid.Extend(); }
        } shown{*ssReport};
        // Takes no account of the clock: the window is held until the last row is written, which
        // printing needs.
        m_steps.RunAll();
    });
}

// Unlike the grid reports, this one is written in one go and leaves nothing in m_steps, so
// Building is false as soon as it returns.
void frmReport::BuildIndividualItemReport()
{
    ShowArea(Area::Grid);
    struct Shown {
        ReportView& grid;
        // Refresh and not Extend, because the report is cleared below and the rows of the last one
        // must go from the screen.
        ~Shown() { grid.Refresh(); }
    } shown{*ssReport};
    m_sections.BeginReport();
    setWindowTitle(m_sections.Words().GetTranslatedContents(QStringLiteral("IndividualItemReport")));
    m_composer.ClearReport();
    // A type outside 1 to 7 leaves the grid empty.
    m_sections.AddIndividualItem(pubItemType, pubItemId);
}

void frmReport::BuildMotivatingImageReport()
{
    // Every report names itself in the caption, as its list entry does.
    setWindowTitle(cTranslator().GetTranslatedContents(TranslationKey("MotivatingImageReport")));
    ShowArea(Area::Image);
    FillBackground(*picMotImageBack, ColorFromBgr(OpenRoutinePreferences().GlimmoraBGColor));
    // Drawn anew on every build, so a refresh of the open windows may change the picture.
    const MotivationalImages::Choice choice = cRoutine::instance().GetRandomImage();
    // With no image to choose, or a file that cannot be read, the pixmap is null: the label shows
    // nothing and ResizeXs leaves it where it is.
    const QPixmap picture = choice.isNull() ? QPixmap() : QPixmap(choice.path);
    picMotImage->setPixmap(picture);
    // Must come before ResizeXs, which works out the position from the label's size.
    picMotImage->resize(picture.size());
    ResizeXs();
}

void frmReport::BuildSuccessIndicatorsGraph()
{
    BuildGraph("SuccessIndicatorsGraph");
}

void frmReport::BuildSuccessIndicatorsHistoryGraph()
{
    BuildGraph("SuccessIndicatorsHistoryGraph");
}

// Shared by both graphs; the key gives the window's caption as well as the name drawn with the
// graph.
void frmReport::BuildGraph(const char* nameKey)
{
    setWindowTitle(cTranslator().GetTranslatedContents(TranslationKey(nameKey)));
    // The indicators as of now, computed in their order, then the graph,
    // drawn before the chart is shown.
    cRoutine& routine = cRoutine::instance();
    routine.CalcLoginStatistics();
    routine.CalcPerformanceStatistics(0);
    routine.CalcSIStats();
    // Needed just while drawing: it draws into chtGraph and goes at the end of the method, while
    // the chart stays with the window.
    cGraph graph;
    graph.SetCurGraph(chtGraph);
    graph.Name = cTranslator().GetContents(TranslationKey(nameKey));
    graph.Make3D = OpenRoutinePreferences().Show3DGraphs;
    graph.Build();
    // When the figures or the drawing fail, this line is not reached and the area shown before
    // stays up.
    ShowArea(Area::Chart);
}

// Shows one area and hides the other two. Which one is hidden also serves as the record of what is
// on display: Print and UpdateAttachmentsFrame ask the widgets and keep no flag of their own.
void frmReport::ShowArea(Area area)
{
    ssReport->setVisible(area == Area::Grid);
    chtGraph->setVisible(area == Area::Chart);
    picMotImageBack->setVisible(area == Area::Image);
}

void frmReport::UpdateAttachmentsFrame()
{
    // isHidden asks whether the grid itself was hidden. isVisible would also be false while the
    // window around it is not on the screen, and the box would vanish for the wrong reason.
    picAttachments->Update(!ssReport->isHidden());
}

void frmReport::Print()
{
    // The display shown decides: the grid, else the graph; the motivating
    // image prints nothing. A report still being written prints whole.
    FinishBuild();
    if (!ssReport->isHidden())
        ReportPrint::PrintWithDialog(this, m_document, windowTitle());
    else if (!chtGraph->isHidden())
        GraphPrint::PrintWithDialog(this, *chtGraph);
    btnPrint->setDown(false);
    btnPrint->update();
}

void frmReport::AddUnscheduled()
{
    if (AddUnscheduledContribution(m_policy.FileName(), pubItemId))
        BuildReport();
}

// Makes the row's item the program's current item. Both clicks go through here first, since what
// follows them reads the selection from cCurItem and not from the row.
bool frmReport::SelectItemOfRow(const ReportHit& hit)
{
    // Rows that carry items count from 1; 0 and below is a point outside them, and the selection
    // stays as it was.
    if (hit.Row <= 0)
        return false;
    const RowSelection selected = SelectionOfRow(hit.Kind, hit.ItemId);
    cCurItem::instance().Select({m_policy.FileName(), short(selected.CurType), selected.Id});
    return true;
}

void frmReport::SelectRow(const ReportHit& hit)
{
    if (!SelectItemOfRow(hit))
        return;
    // After the selection, because the box shows the attachments of the current item.
    UpdateAttachmentsFrame();
    if (MainWindowPort* main = MainWindowPort::installed())
        main->UpdateInterface();
}

// With no main window installed the row is still selected, but no menu comes up.
void frmReport::PopupRow(const ReportHit& hit, const QPoint& globalPos)
{
    if (!SelectItemOfRow(hit))
        return;
    MainWindowPort* main = MainWindowPort::installed();
    if (!main)
        return;
    // The commands are brought up to date with the new selection before the menu opens on it.
    main->UpdateInterface();
    main->ShowItemPopup(short(cCurItem::instance().CurType()), globalPos);
}

void frmReport::EditContributionAt(const ReportHit& hit)
{
    // Other kinds of row are passed over here, because the id of the row is used below as that of
    // a recorded contribution.
    if (hit.Row <= 0 || hit.Kind != ReportRowKind::PerformanceRecord)
        return;
    // The rebuild writes the rows anew, so the hit no longer describes what is on the grid
    // afterwards and must not be used again.
    if (ChangeRecordedContribution(m_policy.FileName(), hit.ItemId))
        BuildReport();
}

// Called after a new picture is set and whenever the area around it changes size.
void frmReport::ResizeXs()
{
    if (picMotImage->pixmap().isNull())
        return;
    picMotImage->move(ImagePosition(picMotImageBack->size(), picMotImage->size()));
}

void frmReport::LoadReportCombo()
{
    cTranslator t;
    // A session may ask for the list again through ReloadReportList, so the old entries go first;
    // otherwise they would stand twice.
    cboReports->clear();
    // The type travels with its entry as item data, which ChooseReport reads back. Entries must be
    // added in the order of ReportList, because ListPosition is used as an index into the box.
    for (const ListEntry& entry : ReportList())
        cboReports->addItem(t.GetTranslatedContents(TranslationKey(entry.key)), entry.type);
    cboReports->setCurrentIndex(ListPosition(pubReportType));
}

void frmReport::ChooseReport(int position)
{
    if (position < 0 || position >= cboReports->count())
        return;
    // Saved before it is overwritten. With report 4 on display and the session, type 15, chosen,
    // this becomes 4 and pubReportType 15, and a cancelled session goes back to 4.
    pubLastReportType = pubReportType;
    pubReportType = cboReports->itemData(position).toInt();
    // The list's session is the AM session whatever the day; the manager
    // lets the user switch.
    if (pubReportType == ReportType::DRSession && pubDRManager)
        pubDRManager->Id = cDRManager::AMSessionId;
    // Also reached when the user picks the entry that is already current, which simply builds the
    // report afresh.
    BuildReport();
}

// Sets the variables and builds nothing; the caller follows it with Load or BuildReport.
void frmReport::ChooseItem(qint32 itemId, qint32 itemType)
{
    pubReportType = ReportType::IndividualItem;
    pubItemId = itemId;
    pubItemType = itemType;
    // Lowered in the item branch of BuildReport, so a build of another report in between leaves it
    // standing.
    m_autoPlayPending = true;
}

void frmReport::Options()
{
    const MainWindowParts* parts = MainWindowParts::installed();
    if (!parts || !parts->PreferencesOnPage)
        return;
    // True means that the preferences were accepted; a dialog that is cancelled leaves the report
    // untouched.
    if (parts->PreferencesOnPage(OptionsPageFor(pubReportType)))
        BuildReport();
    btnOptions->update();
}

void frmReport::DRNext()
{
    // The same guard stands in all four session buttons: m_run is null until Prepare, and outside
    // a running session there is no step to move from, so the click is dropped.
    if (m_run && m_run->Running())
        m_run->Next();
}

void frmReport::DRBack()
{
    if (m_run && m_run->Running())
        m_run->Back();
}

void frmReport::CancelDR()
{
    if (m_run && m_run->Running())
        m_run->Cancel();
}

void frmReport::FinishDR()
{
    if (m_run && m_run->Running())
        m_run->Done();
}

// Reached during a build, by way of the ReportHost that m_sections was given; the next build hides
// the button again.
void frmReport::ShowAddUnscheduled()
{
    btnAddUnscheduled->show();
    btnAddUnscheduled->setEnabled(true);
}

void frmReport::ShowSessionBar(bool shown)
{
    picDR->setVisible(shown);
    picDR->setEnabled(shown);
    picReportMenu->setVisible(!shown);
    picReportMenu->setEnabled(!shown);
}

void frmReport::SetSessionName(const QString& title)
{
    lblSessionName->setText(title);
}

void frmReport::SetProgress(int steps, int step)
{
    staDR->setRange(0, std::max(steps, 0));
    // QProgressBar ignores a value outside its range, so the step is brought inside it first: step
    // 7 of 5 shows as 5, step -1 as 0. A negative count of steps is taken as 0 in both lines.
    staDR->setValue(std::clamp(step, 0, std::max(steps, 0)));
}

void frmReport::SetBackEnabled(bool enabled)
{
    btnDRBack->setEnabled(enabled);
}

void frmReport::SetNextEnabled(bool enabled)
{
    btnDRNext->setEnabled(enabled);
}

void frmReport::ShowDone(bool shown)
{
    btnFinishDR->setVisible(shown);
    btnFinishDR->setEnabled(shown);
    btnCancelDR->setVisible(!shown);
    btnCancelDR->setEnabled(!shown);
}

void frmReport::RedrawCoach()
{
    if (MainWindowPort* main = MainWindowPort::installed())
        main->DrawCoach();
}

void frmReport::SetTip(const QString& tip)
{
    if (tip == pubTips)
        return;
    pubTips = tip;
}

bool frmReport::eventFilter(QObject* watched, QEvent* event)
{
    // No return here: the event goes on to the checks below and then to the base.
    if (watched == picMotImageBack && event->type() == QEvent::Resize)
        ResizeXs();
    if (event->type() == QEvent::Enter) {
        if (watched == btnOptions)
            SetTip(pubTipsProperties);
        else if (watched == btnDRBack)
            SetTip(pubTipsPrevStep);
        else if (watched == btnDRNext)
            SetTip(pubTipsNextStep);
        else if (watched == btnCancelDR)
            SetTip(pubTipsCancel);
        else if (watched == btnFinishDR)
            SetTip(pubTipsDone);
        else if (watched == btnSound)
            SetTip(pubTipsPlaySound);
        else if (watched == btnVideo)
            SetTip(pubTipsPlayVideo);
        else if (watched == btnLink)
            SetTip(pubTipsPlayLink);
        else if (watched == hypWebLink)
            SetTip(pubTipsPlayWebLink);
        else if (watched == btnAddUnscheduled)
            SetTip(pubTipsAddUnscheduled);
        else if (watched == btnPrint)
            SetTip(pubTipsPrint);
        else
            SetTip(QString());
    }
    // The base returns false, so a watched control still gets its own events; the filter just
    // looks on.
    return QWidget::eventFilter(watched, event);
}

void frmReport::keyPressEvent(QKeyEvent* event)
{
    if (HelpKey::OpenOnKey(*event, "frmReport - Form_KeyDown", [] { HelpTopics::Show(QString::fromLatin1(HelpTopic)); }))
        return;
    QWidget::keyPressEvent(event);
}

// Asks the register of open windows first; a negative answer means none. A window still loading
// has not registered yet, so it is not found here.
frmReport* frmReport::OpenWindow()
{
    if (cWindow::instance().IsWindowOpen(QString::fromLatin1(ChildWindowKeys::Report)) < 0)
        return nullptr;
    return s_openWindow.data();
}

// Does the steps of Load in another order: shown, prepared, listed and registered first, built
// last. BuildReport sets the list entry again at its end, so it is right even when the type built
// differs from the one asked for.
frmReport* frmReport::Open(qint32 reportType)
{
    auto* window = new frmReport;
    window->pubReportType = reportType;
    ChildWindow::Show(*window, true);
    window->Prepare();
    window->LoadReportCombo();
    window->Register();
    window->setFocus();
    // The report's first slice is written before the window is first
    // drawn, so it opens with its first screen; the rest follows in slices.
    window->BuildReport();
    return window;
}

frmReport* frmReport::ShowItemReport(qint32 itemId, qint32 itemType)
{
    frmReport* window = OpenWindow();
    if (!window) {
        window = new frmReport;
        // Before Load, because Load makes the first build and that must already find the item.
        window->ChooseItem(itemId, itemType);
        ChildWindow::Show(*window, true);
        window->Load();
    } else {
        window->ChooseItem(itemId, itemType);
        window->BuildReport();
    }
    window->setFocus();
    return window;
}

frmReport* frmReport::StartSession(short session)
{
    frmReport* window = OpenWindow();
    if (!window) {
        window = new frmReport;
        window->pubReportType = ReportType::DRSession;
        // Must be set before Load: Prepare copies it into the manager's Id.
        window->pubDRSession = session;
        ChildWindow::Show(*window, true);
        window->Load();
        window->BuildReport();
    } else {
        window->pubReportType = ReportType::DRSession;
        window->pubDRSession = session;
        // An open window does not go through Prepare again, so the Id is set directly. The manager
        // is there, since a window registers after Prepare has made it.
        window->pubDRManager->Id = session;
        window->BuildReport();
    }
    window->setFocus();
    return window;
}

// Each place is filled when it is still empty, so a second call changes nothing and an opener put
// there earlier stays.
void frmReport::InstallOpeners()
{
    MainWindowParts& parts = MainWindowParts::current();
    // The lookup adds an empty entry when there is none, and the reference lets the opener be
    // stored straight into it.
    auto& opener = parts.ChildWindows[QString::fromLatin1(ChildWindowKeys::Report)];
    if (!opener)
        opener = [](std::optional<short> startUpContents) {
            Trap("frmReport - Form_Load", [&] {
                // Without a start-up report handed in, the one named in the preferences opens.
                Open(startUpContents ? *startUpContents : OpenRoutinePreferences().DefaultReport);
            });
        };
    if (!parts.ItemReport)
        parts.ItemReport = [](qint32 id, short itemType) {
            Trap("frmReport - Form_Load", [&] { ShowItemReport(id, itemType); });
        };
    auto& session = CoachWindows::current().DailyReviewSession;
    if (!session)
        session = [](short theSession) { Trap("frmReport - Form_Load", [&] { StartSession(theSession); }); };
}
