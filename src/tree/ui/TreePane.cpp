#include "tree/ui/TreePane.h"

#include "items/ItemKinds.h"
#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "items/TreeNodeKey.h"
#include "services/MainWindowParts.h"
#include "tree/NodeItemType.h"
#include "ui/SidePanelState.h"
#include "ui/PaneHeaderButton.h"
#include "options/OptionsPages.h"
#include "platform/db/Database.h"
#include "routine/OpenRoutine.h"
#include "schema/ItemTypes.h"
#include "selection/cCurItem.h"
#include "services/cWindow.h"
#include "services/MainWindowPort.h"
#include "services/modFuncs.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/TrappedSlot.h"
#include "tree/cTree.h"
#include "tree/TreeDrop.h"
#include "tree/TreeExpansion.h"
#include "tree/TreePopupMenu.h"
#include "tree/ui/basTreePrint.h"
#include "ui/PaneTreeView.h"
#include "ui/TreeWidgetSink.h"
#include "ui/IconService.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QScopedValueRollback>
#include <QToolButton>

namespace {

QString routineFile()
{
    return OpenRoutinePort::current().FileName();
}

} // namespace

TreePane::TreePane(QFrame& pane, MainWindowPort& window, SidePanelState& state)
    : QObject(&pane)
    , m_window(window)
    , m_state(state)
    , m_pane(pane)
{
    auto* header = pane.findChild<QFrame*>(QStringLiteral("picTreeHeader"));
    lblTreeHeader = pane.findChild<QLabel*>(QStringLiteral("lblTreeHeader"));
    auto* strip = static_cast<QHBoxLayout*>(header->layout());
    btnOptions = PaneHeaderButton(header, "btnOptions", "preferences-system");
    btnPrintTree = PaneHeaderButton(header, "btnPrintTree", "document-print");
    // Before the close button, which stays last.
    strip->insertWidget(strip->count() - 1, btnOptions);
    strip->insertWidget(strip->count() - 1, btnPrintTree);

    auto* body = pane.findChild<QFrame*>(QStringLiteral("picTreeBody"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    tvwMain = new PaneTreeView(body);
    tvwMain->setObjectName(QStringLiteral("tvwMain"));
    tvwMain->setFrameShape(QFrame::NoFrame);
    tvwMain->SetDragOrigin(TreeDrop::SuccessTree);
    tvwMain->SetAcceptsNodeDrops(true);
    tvwMain->SetDropRule([](short origin, const QString& key, QTreeWidgetItem* target) {
        const TreeDrop::Action what = TreeDrop::Decide(origin, key, PaneTreeView::KeyOf(target)).What;
        return what != TreeDrop::Action::Beep && what != TreeDrop::Action::Nothing;
    });
    bodyLayout->addWidget(tvwMain);

    chkDisplayItem = new QCheckBox(QStringLiteral("Display When Selected"), &pane);
    chkDisplayItem->setObjectName(QStringLiteral("chkDisplayItem"));
    pane.layout()->addWidget(chkDisplayItem);

    m_sink = std::make_unique<TreeWidgetSink>(tvwMain, IconService::SmallTreeIcon);

    // Tab reaches the tree first, then the pane's own controls.
    QWidget::setTabOrder(tvwMain, chkDisplayItem);
    QWidget::setTabOrder(chkDisplayItem, btnOptions);
    QWidget::setTabOrder(btnOptions, btnPrintTree);
    if (auto* close = pane.findChild<QToolButton*>(QStringLiteral("btnTreeClose")))
        QWidget::setTabOrder(btnPrintTree, close);

    connect(tvwMain, &PaneTreeView::nodeMousePressed, this,
            TrappedSlot("mdiMain - tvwMain_MouseDown",
                        [this](Qt::MouseButton button, QTreeWidgetItem* under) { MousePressed(button, under); }));
    connect(tvwMain, &PaneTreeView::nodeClicked, this,
            TrappedSlot("mdiMain - tvwMain_NodeClick", [this](QTreeWidgetItem* node) { NodeClick(node); }));
    connect(tvwMain, &PaneTreeView::nodeMenuRequested, this,
            TrappedSlot("mdiMain - tvwMain_MouseUp", [this](QTreeWidgetItem* node, const QPoint& at) {
                SelectNode(node);
                PopupMenu(node, at);
            }));
    connect(tvwMain, &PaneTreeView::nodeDropped, this,
            TrappedSlot("mdiMain - tvwMain_OLEDragDrop",
                        [this](short origin, const QString& key, QTreeWidgetItem* target) { Drop(origin, key, target); }));
    connect(tvwMain, &QTreeWidget::itemExpanded, this,
            TrappedSlot("mdiMain - tvwMain_Expand",
                        [this](QTreeWidgetItem* node) { storeExpansion(PaneTreeView::KeyOf(node), true); }));
    connect(tvwMain, &QTreeWidget::itemCollapsed, this,
            TrappedSlot("mdiMain - tvwMain_Collapse",
                        [this](QTreeWidgetItem* node) { storeExpansion(PaneTreeView::KeyOf(node), false); }));
    connect(btnOptions, &QToolButton::clicked, this, TrappedSlot("mdiMain - btnOptions_Click", [this] { Options(); }));
    connect(btnPrintTree, &QToolButton::clicked, this,
            TrappedSlot("mdiMain - btnPrintTree_Click", [this] { Print(); }));
    updatePartsEnabled();
    pane.installEventFilter(this);
}

TreePane::~TreePane() = default;

bool TreePane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_pane && event->type() == QEvent::Show)
        buildIfWaiting();
    return QObject::eventFilter(watched, event);
}

TreeWidgetSink& TreePane::Sink()
{
    buildIfWaiting();
    return *m_sink;
}

void TreePane::SetTips(const QString& options, const QString& print)
{
    btnOptions->setToolTip(options);
    btnPrintTree->setToolTip(print);
}

void TreePane::updatePartsEnabled()
{
    // The preferences dialog and the reports window come with their own
    // code; until then their controls are off.
    const MainWindowParts& parts = MainWindowParts::current();
    btnOptions->setEnabled(bool(parts.PreferencesOnPage));
    chkDisplayItem->setEnabled(bool(parts.ItemReport));
}

void TreePane::DrawTrees()
{
    updatePartsEnabled();
    if (routineFile().isEmpty())
        return;
    m_waiting = true;
    if (m_pane.isVisible() && !m_queued) {
        m_queued = true;
        QMetaObject::invokeMethod(
            this,
            TrappedSlot("mdiMain - DrawTrees",
                        [this] {
                            m_queued = false;
                            if (m_pane.isVisible())
                                buildIfWaiting();
                        }),
            Qt::QueuedConnection);
    }
}

void TreePane::buildIfWaiting()
{
    if (!m_waiting)
        return;
    m_waiting = false;
    const QString file = routineFile();
    if (file.isEmpty())
        return;
    const int iconSize =
        OpenRoutinePreferences().UseLargeIconsInTree ? IconService::LargeTreeIcon : IconService::SmallTreeIcon;
    m_sink = std::make_unique<TreeWidgetSink>(tvwMain, iconSize);
    const QScopedValueRollback drawing(m_drawing, true);
    cTree tree;
    tree.TreeControl = m_sink.get();
    tree.FileName = file;
    tree.LoadTree();
    tree.HighlightCurrentItem();
}

void TreePane::AddAppointmentToTree(qint32 theEventId)
{
    // A waiting build reads the appointment with the rest.
    if (m_waiting)
        return;
    const cEvent event = LoadItem<cEvent>(routineFile(), theEventId);
    // A parent that is no goal or event is the routine's root.
    const bool underItem = event.ParentType >= ItemTypeCode::Objective && event.ParentType <= ItemTypeCode::Appointment;
    const QChar letter = underItem ? ItemKinds::LetterOf(event.ParentType) : QChar(ItemKinds::RootLetter);
    TreeNodeSpec node;
    node.Key = TreeNodeKey::Of(TreeNodeLetter::Appointment, event.Id);
    node.Text = modFuncs::MakeSingleLine(event.Contents.left(255));
    node.IconKey = ItemKinds::IconKey(ItemTypeCode::Appointment, event.Status, false);
    node.Expanded = event.ExpandInGoalTree;
    const QScopedValueRollback drawing(m_drawing, true);
    m_sink->Add(QString(letter) + QString::number(event.ParentId), node);
}

void TreePane::UpdateEventTitleInTree(const QString& theEventKey, const QString& theNewTitle)
{
    buildIfWaiting();
    for (int i = 1; i <= m_sink->NodeCount(); ++i) {
        if (m_sink->KeyAt(i) == theEventKey) {
            m_sink->ItemAt(i)->setText(0, modFuncs::MakeSingleLine(theNewTitle));
            return;
        }
    }
}

void TreePane::ShowNode(const QString& key)
{
    buildIfWaiting();
    QTreeWidgetItem* node = m_sink ? m_sink->ItemByKey(key) : nullptr;
    if (!node)
        return;
    for (QTreeWidgetItem* above = node->parent(); above; above = above->parent())
        above->setExpanded(true);
    tvwMain->scrollToItem(node);
}

void TreePane::storeExpansion(const QString& key, bool expanded)
{
    if (m_drawing || key.isEmpty())
        return;
    TreeExpansion::Store(routineFile(), key, expanded);
}

void TreePane::ExpandAll(bool expand)
{
    buildIfWaiting();
    const int count = m_sink->NodeCount();
    if (count < 2 || routineFile().isEmpty())
        return;
    // One opening of the routine for all the rows written.
    db::Database batch = db::Database::open(routineFile());
    for (int i = 2; i <= count; ++i) {
        if (m_sink->ExpandedAt(i) == expand)
            continue;
        m_sink->SetExpandedAt(i, expand);
        storeExpansion(m_sink->KeyAt(i), expand);
    }
}

void TreePane::MousePressed(Qt::MouseButton button, QTreeWidgetItem* under)
{
    m_state.intTreeMouseButton = button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4;
    cCurItem::instance().StartDragFrom = TreeDrop::SuccessTree;
    if (button == Qt::LeftButton && under)
        tvwMain->setCurrentItem(under);
}

void TreePane::SelectNode(QTreeWidgetItem* node)
{
    tvwMain->setCurrentItem(node);
    const QString key = PaneTreeView::KeyOf(node);
    const short type = short(NodeItemType(key));
    const qint32 id = type == 0 || type == ItemTypeCode::Routine ? 0 : TreeNodeKey::Read(key).Id();
    cCurItem::instance().Select({routineFile(), type, id});
    m_window.UpdateInterface();
}

void TreePane::PopupMenu(QTreeWidgetItem* node, const QPoint& globalPos)
{
    // The tree pops up the menus of its items and of the routine; a journal
    // entry has none here.
    const QString menu = TreePopupMenu::For(1, false, NodeItemType(PaneTreeView::KeyOf(node)));
    if (!menu.isEmpty())
        m_window.ShowPopupMenu(menu, globalPos);
}

void TreePane::ShowSelection()
{
    buildIfWaiting();
    if (tvwMain->HighlightSelectedItem(routineFile(), 1))
        return;
    if (QTreeWidgetItem* highlighted = tvwMain->currentItem())
        SelectNode(highlighted);
}

void TreePane::NodeClick(QTreeWidgetItem* node)
{
    SelectNode(node);
    cCurItem& item = cCurItem::instance();
    const qint32 type = item.CurType();

    if (m_state.intTreeMouseButton == 2) {
        PopupMenu(node, QCursor::pos());
        // "Close Routine" was chosen: nothing is left to select.
        if (type == ItemTypeCode::Routine && routineFile().isEmpty())
            return;
    } else if (chkDisplayItem->isChecked() && type != 0 && type != ItemTypeCode::Routine && type != 9
               && type != ItemTypeCode::JournalEntry) {
        const MainWindowParts& parts = MainWindowParts::current();
        if (parts.ItemReport) {
            parts.ItemReport(item.Id(), ItemKinds::ViewerItemType(type, item.ParentId));
            // The keyboard stays in the tree while the report follows.
            tvwMain->setFocus();
        }
    }
    m_state.intTreeMouseButton = 1;
}

void TreePane::Drop(short origin, const QString& sourceKey, QTreeWidgetItem* target)
{
    const TreeDrop::Decision decision = TreeDrop::Decide(origin, sourceKey, PaneTreeView::KeyOf(target));
    switch (TreeDrop::Run(decision, sourceKey, routineFile(), ProgramState::current().ImportFileName)) {
    case TreeDrop::After::Nothing: break;
    case TreeDrop::After::DrawTree:
        DrawTrees();
        // The moved item is highlighted where it now stands.
        if (origin == TreeDrop::SuccessTree) {
            if (QTreeWidgetItem* moved = Sink().ItemByKey(sourceKey)) {
                SelectNode(moved);
                tvwMain->scrollToItem(moved);
            }
        }
        break;
    case TreeDrop::After::RefreshAllWindows: cWindow::instance().RefreshAllWindows(cWindow::AllWindows); break;
    }
}

void TreePane::Options()
{
    const MainWindowParts& parts = MainWindowParts::current();
    // The page of what the tree includes.
    if (parts.PreferencesOnPage && parts.PreferencesOnPage(OptionsPage::IncludeInTree))
        cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
}

void TreePane::Print()
{
    buildIfWaiting();
    basTreePrint::PrintWithDialog(m_pane.window(), *m_sink, lblTreeHeader->text());
}
