// The main window's side panel: the list bar's three pane buttons, the
// panes with their header strips and close buttons, the splitter, and the
// layout that sizes them and keeps the pane's width within its bounds.

#include "mainwindow/mdiMain.h"

#include "mainwindow/SidePanelLayout.h"
#include "mainwindow/ui/CoachPane.h"
#include "mainwindow/ui/SearchPane.h"
#include "routine/cRoutine.h"
#include "services/cTranslator.h"
#include "services/TrappedSlot.h"
#include "tree/ui/PaneTreeView.h"
#include "tree/ui/TreePane.h"
#include "ui/IconService.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

QColor bgr(unsigned colour)
{
    return QColor(int(colour & 0xff), int((colour >> 8) & 0xff), int((colour >> 16) & 0xff));
}

void paint(QWidget& widget, unsigned colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, bgr(colour));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

short toShort(int twips)
{
    return short(std::clamp(twips, 0, int(std::numeric_limits<short>::max())));
}

} // namespace

QFrame* mdiMain::buildPane(const QString& name, QToolButton*& closeButton)
{
    // A pane: its header strip with the caption and the close button over
    // the pane's body, which the pane's own code fills.
    auto* pane = new QFrame(picMain);
    pane->setObjectName(QStringLiteral("pic") + name);
    paint(*pane, 0x00C8C8C8);
    auto* layout = new QVBoxLayout(pane);
    const int margin = 10;
    layout->setContentsMargins(margin, margin - 1, margin, margin);
    layout->setSpacing(0);

    auto* header = new QFrame(pane);
    header->setObjectName(QStringLiteral("pic") + name + QStringLiteral("Header"));
    header->setFrameShape(QFrame::StyledPanel);
    header->setFixedHeight(420 / twipsPerPixel());
    paint(*header, 0x00E0E0E0);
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
    closeButton->setFixedSize(345 / twipsPerPixel(), 345 / twipsPerPixel());
    closeButton->setIcon(IconService::instance().CommandIcon(QStringLiteral("window-close")));
    strip->addWidget(closeButton);
    connect(closeButton, &QToolButton::clicked, this,
            TrappedSlot("mdiMain - btnTreeClose_Click", [this] { ClosePane(); }));
    layout->addWidget(header);

    auto* body = new QFrame(pane);
    body->setObjectName(QStringLiteral("pic") + name + QStringLiteral("Body"));
    body->setFrameShape(QFrame::StyledPanel);
    paint(*body, 0x00FFFFFF);
    layout->addWidget(body, 1);
    pane->hide();
    return pane;
}

void mdiMain::buildSidePanel()
{
    picMain = new QWidget(imgTVSplitter);
    picMain->setObjectName(QStringLiteral("picMain"));
    paint(*picMain, 0x00ABABAB);
    auto* row = new QHBoxLayout(picMain);
    const int tpp = twipsPerPixel();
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
        connect(button, &QToolButton::clicked, this,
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
    connect(imgTVSplitter, &QSplitter::splitterMoved, this,
            TrappedSlot("mdiMain - imgTVSplitter_MouseUp", [this](int position, int) { splitterReleased(position); }));
}

TreePane& mdiMain::Tree()
{
    if (!m_tree) {
        buildTreePane();
        // The open routine's tree, drawn when the pane shows or the tree is
        // read.
        m_tree->DrawTrees();
    }
    return *m_tree;
}

void mdiMain::buildTreePane()
{
    m_tree = new TreePane(*this, *picTree);
    m_tree->SetTips(pubTipsOptions, pubTipsPrintTree);
}

SearchPane& mdiMain::Search()
{
    if (!m_search) {
        m_search = new SearchPane(*this, *picSearch);
        cTranslator t;
        m_search->Translate(t);
    }
    return *m_search;
}

void mdiMain::ChoosePane(short pane)
{
    if (pubCurTab == pane && bShowTree)
        return;
    pubCurTab = pane;
    bShowTree = true;
    UpdateInterface();
    ResizeXs();
    // The item acted on is the one the shown pane highlights, and the
    // keyboard goes to the pane's tree.
    if (pane == 1 && picTree->isVisibleTo(this)) {
        Tree().ShowSelection();
        Tree().tvwMain->setFocus();
    } else if (pane == 3 && picSearch->isVisibleTo(this)) {
        Search().ShowSelection();
        Search().tvwSearch->setFocus();
    }
}

void mdiMain::ClosePane()
{
    bShowTree = false;
    UpdateInterface();
    ResizeXs();
}

void mdiMain::DrawTrees()
{
    // A tree never shown has nothing drawn: its first showing draws it,
    // with the appointments and titles of the moment.
    if (m_tree)
        m_tree->DrawTrees();
}

void mdiMain::AddAppointmentToTree(qint32 theEventId)
{
    if (m_tree)
        m_tree->AddAppointmentToTree(theEventId);
}

void mdiMain::UpdateEventTitleInTree(const QString& theEventKey, const QString& theNewTitle)
{
    if (m_tree)
        m_tree->UpdateEventTitleInTree(theEventKey, theNewTitle);
}

void mdiMain::DrawButton(QWidget* /*objPicture*/, short /*intButtonMode*/)
{
}

void mdiMain::showListBarSelection()
{
    const std::array<QToolButton*, 3> buttons{btnViewTree, btnViewCoach, btnViewSearch};
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(bShowTree && pubCurTab == short(i + 1));
}

void mdiMain::ResizeXs()
{
    // Each step stands on its own; one that fails is passed over.
    const int tpp = twipsPerPixel();
    const int outer = frameGeometry().width() * tpp;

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
        const int width = (SidePanelLayout::PaneLeft(intMarginH) + intTreeViewSize) / tpp;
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

void mdiMain::SettleLayout()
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

void mdiMain::splitterReleased(int position)
{
    const int x = position * twipsPerPixel();
    intTreeViewSize = toShort(SidePanelLayout::PaneWidthAtSplitter(x, intMarginH));
    ResizeXs();
}
