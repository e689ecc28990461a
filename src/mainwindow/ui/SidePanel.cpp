#include "mainwindow/ui/SidePanel.h"

#include "mainwindow/SidePanelLayout.h"
#include "mainwindow/ui/SearchPane.h"
#include "routine/cRoutine.h"
#include "services/cTranslator.h"
#include "services/MainWindowPort.h"
#include "services/ProgramState.h"
#include "services/TrappedSlot.h"
#include "ui/PaneTreeView.h"
#include "tree/ui/TreePane.h"
#include "ui/Background.h"
#include "ui/BgrColor.h"
#include "ui/IconService.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <limits>

namespace {

short toShort(int twips)
{
    return short(std::clamp(twips, 0, int(std::numeric_limits<short>::max())));
}

} // namespace

QFrame* SidePanel::buildPane(const QString& name, QToolButton*& closeButton)
{
    // A pane: its header strip with the caption and the close button over
    // the pane's body, which the pane's own code fills.
    auto* pane = new QFrame(picMain);
    pane->setObjectName(QStringLiteral("pic") + name);
    FillBackground(*pane, ColorFromBgr(0x00C8C8C8));
    auto* layout = new QVBoxLayout(pane);
    const int margin = 10;
    layout->setContentsMargins(margin, margin - 1, margin, margin);
    layout->setSpacing(0);

    auto* header = new QFrame(pane);
    header->setObjectName(QStringLiteral("pic") + name + QStringLiteral("Header"));
    header->setFrameShape(QFrame::StyledPanel);
    header->setFixedHeight(420 / m_port.TwipsPerPixel());
    FillBackground(*header, ColorFromBgr(0x00E0E0E0));
    auto* strip = new QHBoxLayout(header);
    strip->setContentsMargins(6, 0, 2, 0);
    auto* caption = new QLabel(header);
    caption->setObjectName(QStringLiteral("lbl") + name + QStringLiteral("Header"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    // A narrow pane cuts the caption at the buttons rather than letting
    // them cover it.
    caption->setMinimumWidth(0);
    caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    strip->addWidget(caption, 1);
    closeButton = new QToolButton(header);
    closeButton->setObjectName(QStringLiteral("btn") + name + QStringLiteral("Close"));
    closeButton->setAutoRaise(true);
    closeButton->setFixedSize(345 / m_port.TwipsPerPixel(), 345 / m_port.TwipsPerPixel());
    closeButton->setIcon(IconService::instance().CommandIcon(QStringLiteral("window-close")));
    strip->addWidget(closeButton);
    QObject::connect(closeButton, &QToolButton::clicked, closeButton,
                     TrappedSlot("mdiMain - btnTreeClose_Click", [this] { ClosePane(); }));
    layout->addWidget(header);

    auto* body = new QFrame(pane);
    body->setObjectName(QStringLiteral("pic") + name + QStringLiteral("Body"));
    body->setFrameShape(QFrame::StyledPanel);
    FillBackground(*body, ColorFromBgr(0x00FFFFFF));
    layout->addWidget(body, 1);
    pane->hide();
    return pane;
}

SidePanel::SidePanel(QWidget& window, MainWindowPort& port, QSplitter& splitter, std::function<void()> showAbout)
    : bShowTree(ProgramState::current().Panels.ShowTree)
    , intListBarSize(ProgramState::current().Panels.ListBarSize)
    , intTreeViewSize(ProgramState::current().Panels.TreeViewSize)
    , imgTVSplitter(&splitter)
    , m_window(window)
    , m_port(port)
    , m_showAbout(std::move(showAbout))
{
    picMain = new QWidget(imgTVSplitter);
    picMain->setObjectName(QStringLiteral("picMain"));
    FillBackground(*picMain, ColorFromBgr(0x00ABABAB));
    auto* row = new QHBoxLayout(picMain);
    const int tpp = m_port.TwipsPerPixel();
    row->setContentsMargins(SidePanelLayout::ListBarLeft / tpp, 10, 0, 10);
    row->setSpacing(10);

    // The list bar: one large checkable button a pane.
    auto* listBar = new QVBoxLayout;
    listBar->setContentsMargins(0, SidePanelLayout::ListBarTops[0] / tpp - 10, 0, 0);
    listBar->setSpacing(0);
    IconService& icons = IconService::instance();
    const struct {
        QToolButton** button;
        const char* name;
        QIcon icon;
        short pane;
    } buttons[] = {
        {&btnViewTree, "btnViewTree", icons.TreeIcon(QStringLiteral("obj"), IconService::LargeTreeIcon), 1},
        {&btnViewCoach, "btnViewCoach", icons.CommandIcon(QStringLiteral("help-about")), 2},
        {&btnViewSearch, "btnViewSearch", icons.CommandIcon(QStringLiteral("edit-find")), 3},
    };
    for (const auto& b : buttons) {
        auto* button = new QToolButton(picMain);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIcon(b.icon);
        button->setIconSize(QSize(32, 32));
        button->setFixedSize(SidePanelLayout::ListBarButtonWidth / tpp, SidePanelLayout::ListBarButtonHeight / tpp);
        const short pane = b.pane;
        QObject::connect(button, &QToolButton::clicked, button,
                         TrappedSlot("mdiMain - btnViewTree_Click", [this, pane] {
                    ChoosePane(pane);
                    // A click on the shown pane's button changes nothing,
                    // its look included.
                    showListBarSelection();
                }));
        listBar->addWidget(button);
        *b.button = button;
    }
    listBar->addStretch(1);
    row->addLayout(listBar);

    picTree = buildPane(QStringLiteral("Tree"), btnTreeClose);
    picCoach = buildPane(QStringLiteral("Coach"), btnCoachClose);
    picSearch = buildPane(QStringLiteral("Search"), btnSearchClose);
    for (QFrame* pane : {picTree, picCoach, picSearch})
        row->addWidget(pane, 1);
    row->addStretch(0);

    // The bar moves while the splitter is dragged; the panel follows when
    // it is let go.
    imgTVSplitter->setOpaqueResize(false);
    imgTVSplitter->setHandleWidth(10);
    QObject::connect(
        imgTVSplitter, &QSplitter::splitterMoved, imgTVSplitter,
        TrappedSlot("mdiMain - imgTVSplitter_MouseUp", [this](int position, int) { splitterReleased(position); }));

    // The widths reach the routine once the layout has settled, not at
    // every step of a resize.
    m_settle = new QTimer(&m_window);
    m_settle->setSingleShot(true);
    m_settle->setInterval(400);
    QObject::connect(m_settle, &QTimer::timeout, m_settle,
                     [this] { Trap("mdiMain - ResizeXs", [this] { SettleLayout(); }); });
}

SidePanel::~SidePanel()
{
    m_settle->stop();
}

TreePane& SidePanel::Tree()
{
    if (!m_tree) {
        buildTreePane();
        // The open routine's tree, drawn when the pane shows or the tree is
        // read.
        m_tree->DrawTrees();
    }
    return *m_tree;
}

void SidePanel::buildTreePane()
{
    m_tree = new TreePane(*picTree, m_port, *this);
    m_tree->SetTips(pubTipsOptions, pubTipsPrintTree);
}

SearchPane& SidePanel::Search()
{
    if (!m_search) {
        m_search = new SearchPane(*picSearch, m_port, *this, [this](short pane) { ChoosePane(pane); });
        cTranslator t;
        m_search->Translate(t);
    }
    return *m_search;
}

void SidePanel::ChoosePane(short pane)
{
    if (pubCurTab == pane && bShowTree)
        return;
    pubCurTab = pane;
    bShowTree = true;
    m_port.UpdateInterface();
    ResizeXs();
    // The item acted on is the one the shown pane highlights, and the
    // keyboard goes to the pane's tree.
    if (pane == 1 && picTree->isVisibleTo(&m_window)) {
        Tree().ShowSelection();
        Tree().tvwMain->setFocus();
    } else if (pane == 3 && picSearch->isVisibleTo(&m_window)) {
        Search().ShowSelection();
        Search().tvwSearch->setFocus();
    }
}

void SidePanel::ClosePane()
{
    bShowTree = false;
    m_port.UpdateInterface();
    ResizeXs();
}

void SidePanel::DrawTrees()
{
    // A tree never shown has nothing drawn: its first showing draws it,
    // with the appointments and titles of the moment.
    if (m_tree)
        m_tree->DrawTrees();
}

void SidePanel::AddAppointmentToTree(qint32 theEventId)
{
    if (m_tree)
        m_tree->AddAppointmentToTree(theEventId);
}

void SidePanel::UpdateEventTitleInTree(const QString& theEventKey, const QString& theNewTitle)
{
    if (m_tree)
        m_tree->UpdateEventTitleInTree(theEventKey, theNewTitle);
}

void SidePanel::ShowInTree(const QString& treeKey)
{
    if (m_tree)
        m_tree->ShowNode(treeKey);
}

void SidePanel::showListBarSelection()
{
    const std::array<QToolButton*, 3> buttons{btnViewTree, btnViewCoach, btnViewSearch};
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(bShowTree && pubCurTab == short(i + 1));
}

void SidePanel::ResizeXs()
{
    // Each step stands on its own; one that fails is passed over.
    const int tpp = m_port.TwipsPerPixel();
    const int outer = m_window.frameGeometry().width() * tpp;

    // 1. The pane's width within its bounds.
    intTreeViewSize = toShort(
        SidePanelLayout::BoundPaneWidth(intTreeViewSize, outer, intListBarSize, intMarginH, tpp));

    // 2. The pane of pubCurTab, while the panel may be shown.
    const bool shown = bShowTree && bCanShowTree;
    // Each pane's body is built when its pane is first shown.
    const bool treeBuiltNow = shown && pubCurTab == 1 && !m_tree;
    if (treeBuiltNow)
        buildTreePane();
    else if (shown && pubCurTab == 2)
        Coach();
    else if (shown && pubCurTab == 3)
        Search();
    const std::array<QFrame*, 3> panes{picTree, picCoach, picSearch};
    for (size_t i = 0; i < panes.size(); ++i)
        panes[i]->setVisible(shown && pubCurTab == short(i + 1));
    // A tree built for its showing is drawn as a shown tree is redrawn:
    // after the work at hand, unless another pane has taken its place by
    // then (an opening that goes on to show the coach).
    if (treeBuiltNow)
        m_tree->DrawTrees();

    // 3 and 4. The panel's width, and the splitter while a pane is shown.
    QSplitterHandle* handle = imgTVSplitter->handle(1);
    const int total = imgTVSplitter->width();
    if (shown) {
        const int pane = SidePanelLayout::PaneWidthWithinShare(intTreeViewSize, outer, intMarginH, tpp);
        const int width = (SidePanelLayout::PaneLeft(intMarginH) + pane) / tpp;
        const int lower = SidePanelLayout::BoundSplitter(0, outer, intMarginV, tpp);
        const int upper = SidePanelLayout::BoundSplitter(std::numeric_limits<int>::max() / 2, outer, intMarginV, tpp);
        picMain->setMinimumWidth(std::min(lower, width));
        picMain->setMaximumWidth(std::max({upper, width, lower}));
        imgTVSplitter->setHandleWidth(intMarginH / tpp);
        handle->setEnabled(true);
        imgTVSplitter->setSizes({width, std::max(0, total - width - imgTVSplitter->handleWidth())});
    } else {
        const int width = SidePanelLayout::PanelWidth(false, intTreeViewSize, intMarginH) / tpp;
        picMain->setFixedWidth(width);
        // No pane, no splitter.
        imgTVSplitter->setHandleWidth(0);
        handle->setEnabled(false);
        imgTVSplitter->setSizes({width, std::max(0, total - width)});
    }

    // 5. The widths the open routine keeps; written once the layout has
    // settled (and by the routine's closing in any case). A routine whose
    // opening has not finished keeps nothing: its properties are not yet
    // its own, and its password may still be refused.
    cRoutine& routine = cRoutine::instance();
    if (routine.IsLoaded()) {
        routine.ListBarWidth = intListBarSize / tpp;
        routine.TreePanelWidth = intTreeViewSize / tpp;
        m_settle->start();
    } else if (!routine.IsOpen()) {
        // The routine has closed: the next one opened, even the same file,
        // has its checklist tested afresh.
        if (m_coach)
            m_coach->ForgetMarks();
    }

    // 6 and 7. The list bar shows the pane chosen.
    if (!btnViewTree->isEnabled())
        return;
    showListBarSelection();
}

void SidePanel::SettleLayout()
{
    m_settle->stop();
    cRoutine& routine = cRoutine::instance();
    if (!routine.IsLoaded())
        return;
    routine.SaveInterfaceSettings();
    // A coach never shown has no marks to keep.
    if (m_coach)
        m_coach->DrawAfterLayout();
}

void SidePanel::splitterReleased(int position)
{
    const int x = position * m_port.TwipsPerPixel();
    intTreeViewSize = toShort(SidePanelLayout::PaneWidthAtSplitter(x, intMarginH));
    ResizeXs();
}

void SidePanel::StopSettling()
{
    m_settle->stop();
}

CoachPane& SidePanel::Coach()
{
    if (!m_coach) {
        m_coach = new CoachPane(*picCoach, m_port, *this, m_showAbout);
        m_coach->SetCaptions(m_coachCaptions);
        m_coachCaptions.clear();
        // The box as the routine's opening set it; the code ticks it, so it
        // stores nothing.
        const QSignalBlocker quiet(m_coach->chkShowCoach);
        m_coach->chkShowCoach->setCheckState(m_coachChecked ? Qt::Checked : Qt::Unchecked);
    }
    return *m_coach;
}

void SidePanel::DrawCoach()
{
    // A coach never shown has nothing drawn to redraw: its first showing
    // draws it.
    if (m_coach)
        m_coach->Draw();
}

void SidePanel::SetShowCoachChecked(bool checked)
{
    if (m_coach)
        m_coach->chkShowCoach->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    else
        m_coachChecked = checked;
}

bool SidePanel::IsCoachVisible() const
{
    return picCoach && picCoach->isVisible();
}

void SidePanel::Translate(cTranslator& t)
{
    // The tips of the panes' small header buttons. The three close buttons
    // share one key, looked up for each.
    pubTipsOptions = t.GetContents(QStringLiteral("mdiMain.btnOptions.Tips"));
    pubTipsPrintTree = t.GetContents(QStringLiteral("mdiMain.btnPrintTree.Tips"));
    pubTipsTreeClose = t.GetContents(QStringLiteral("mdiMain.btnTreeClose.Tips"));
    pubTipsCoachClose = t.GetContents(QStringLiteral("mdiMain.btnTreeClose.Tips"));
    pubTipsSearchClose = t.GetContents(QStringLiteral("mdiMain.btnTreeClose.Tips"));
    pubTipsSearchProps = t.GetContents(QStringLiteral("mdiMain.btnSearchProps.Tips"));
    pubTipsPrintSearch = t.GetContents(QStringLiteral("mdiMain.btnPrintSearch.Tips"));
    btnTreeClose->setToolTip(pubTipsTreeClose);
    btnCoachClose->setToolTip(pubTipsCoachClose);
    btnSearchClose->setToolTip(pubTipsSearchClose);
    // The tree and search panes not yet built take theirs when they are.
    if (m_tree)
        m_tree->SetTips(pubTipsOptions, pubTipsPrintTree);

    // The list bar's buttons and the panes' headers.
    btnViewTree->setText(t.GetContents(QStringLiteral("tabMain.Tree")));
    btnViewCoach->setText(t.GetContents(QStringLiteral("tabMain.Coach")));
    btnViewSearch->setText(t.GetContents(QStringLiteral("tabMain.Search")));
    picTree->findChild<QLabel*>(QStringLiteral("lblTreeHeader"))->setText(t.GetContents(QStringLiteral("lblTreeHeader.Text")));
    picCoach->findChild<QLabel*>(QStringLiteral("lblCoachHeader"))->setText(t.GetContents(QStringLiteral("lblCoachHeader.Text")));
    picSearch->findChild<QLabel*>(QStringLiteral("lblSearchHeader"))->setText(t.GetContents(QStringLiteral("lblSearchHeader.Text")));

    // The search pane's labels and buttons.
    if (m_search)
        m_search->Translate(t);

    // The coach's buttons, the checklist's first step by the kind of day
    // today is; kept for the coach until it is built.
    if (m_coach)
        m_coach->Translate(t);
    else
        CoachPane::Translate(t, m_coachCaptions);

    // The tree button's tip; the coach and search buttons have none.
    btnViewTree->setToolTip(t.GetContents(QStringLiteral("mdiMain.btnViewTree.ToolTipText")));
}

void SidePanel::ApplyTerms(cTranslator& t)
{
    if (m_coach)
        m_coach->ApplyTerms(t);
    else
        CoachPane::ApplyTerms(t, m_coachCaptions);
}
