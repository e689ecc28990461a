/*
 * Builds the search widgets inside a frame that already has its header and body, and turns their
 * signals into searches, selections and menus. A search takes the kinds from the shared panel
 * state and the file from the current item, and feeds the groups found to the tree through m_sink.
 * The file and its kind are remembered at that moment, and later clicks resolve node keys against
 * them, not against the item current by then. NodeClick reads the button that MousePressed stored
 * in the panel state, so the press has to be handled first.
 */
#include "mainwindow/ui/SearchPane.h"

#include "items/TreeNodeKey.h"
#include "mainwindow/frmSearchProps.h"
#include "mainwindow/ItemSearch.h"
#include "tree/NodeItemType.h"
#include "ui/SidePanelState.h"
#include "ui/PaneHeaderButton.h"
#include "platform/FeedbackPort.h"
#include "routine/OpenRoutine.h"
#include "items/ItemRef.h"
#include "schema/ItemTypes.h"
#include "selection/cCurItem.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/MainWindowPort.h"
#include "services/OpenRoutinePort.h"
#include "services/ReadOnlyFilePort.h"
#include "services/TrappedSlot.h"
#include "ui/DialogSupport.h"
#include "tree/ui/basTreePrint.h"
#include "ui/PaneTreeView.h"
#include "ui/TreeWidgetSink.h"
#include "ui/Background.h"
#include "ui/IconService.h"

#include <QBoxLayout>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace {

// The parent owns the frame. One grey level serves all three channels: 230 gives QColor(230, 230,
// 230).
QFrame* strip(QWidget* parent, const char* name, int grey)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    FillBackground(*frame, QColor(grey, grey, grey));
    return frame;
}

} // namespace

// Needs picSearchHeader with its QHBoxLayout, and picSearchBody still without a layout, as
// SidePanel::buildPane leaves them. The pane owns this object; window and state are kept by
// reference and must outlive it.
SearchPane::SearchPane(QFrame& pane, MainWindowPort& window, SidePanelState& state,
                       std::function<void(short)> choosePane)
    : QObject(&pane)
    , m_window(window)
    , m_state(state)
    , m_choosePane(std::move(choosePane))
{
    picSearchHeader = pane.findChild<QFrame*>(QStringLiteral("picSearchHeader"));
    auto* headerStrip = static_cast<QHBoxLayout*>(picSearchHeader->layout());
    btnSearchProps = PaneHeaderButton(picSearchHeader, "btnSearchProps", "preferences-other");
    // Goes in before the strip's last item, the close button: with the caption and that button
    // present the count is 2, so the index is 1.
    headerStrip->insertWidget(headerStrip->count() - 1, btnSearchProps);

    auto* body = pane.findChild<QFrame*>(QStringLiteral("picSearchBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QFrame* picSearchTerm = strip(body, "picSearchTerm", 230);
    auto* termColumn = new QVBoxLayout(picSearchTerm);
    termColumn->setContentsMargins(6, 4, 6, 6);
    lblSearch = new QLabel(picSearchTerm);
    lblSearch->setObjectName(QStringLiteral("lblSearch"));
    termColumn->addWidget(lblSearch);
    auto* termRow = new QHBoxLayout;
    txtSearch = new QLineEdit(picSearchTerm);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    QPalette text = txtSearch->palette();
    text.setColor(QPalette::Text, QColor(0, 0, 192));
    txtSearch->setPalette(text);
    // With a buddy set, a mnemonic in the label's text moves the focus to the term.
    lblSearch->setBuddy(txtSearch);
    termRow->addWidget(txtSearch, 1);
    btnSearch = new QPushButton(picSearchTerm);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    termRow->addWidget(btnSearch);
    termColumn->addLayout(termRow);
    column->addWidget(picSearchTerm);

    QFrame* picResultsHeader = strip(body, "picResultsHeader", 224);
    picResultsHeader->setFrameShape(QFrame::StyledPanel);
    auto* resultsRow = new QHBoxLayout(picResultsHeader);
    resultsRow->setContentsMargins(6, 0, 2, 0);
    lblResults = new QLabel(picResultsHeader);
    lblResults->setObjectName(QStringLiteral("lblResults"));
    QFont bold = lblResults->font();
    bold.setBold(true);
    lblResults->setFont(bold);
    resultsRow->addWidget(lblResults, 1);
    btnPrintSearch = PaneHeaderButton(picResultsHeader, "btnPrintSearch", "document-print");
    resultsRow->addWidget(btnPrintSearch);
    column->addWidget(picResultsHeader);

    tvwSearch = new PaneTreeView(body);
    tvwSearch->setObjectName(QStringLiteral("tvwSearch"));
    tvwSearch->setFrameShape(QFrame::NoFrame);
    // The tree alone has a stretch factor here, so it takes the height that the two strips leave.
    column->addWidget(tvwSearch, 1);

    btnClear = new QPushButton(&pane);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    auto* clearRow = new QHBoxLayout;
    clearRow->setContentsMargins(0, 4, 0, 0);
    clearRow->addStretch(1);
    clearRow->addWidget(btnClear);
    // Added to the pane's own layout, not the body's, so the Clear button sits below the body's
    // frame.
    static_cast<QBoxLayout*>(pane.layout())->addLayout(clearRow);

    // A sink exists from the start, so Clear, Print and Sink() have one before the first search.
    // Search() replaces it.
    m_sink = std::make_unique<TreeWidgetSink>(tvwSearch, IconService::SmallTreeIcon);
    txtSearch->installEventFilter(this);

    // Tab runs through the term and the results before the header buttons.
    QWidget::setTabOrder(txtSearch, btnSearch);
    // Each call places its second widget after its first, so the pairs form a chain and have to
    // stay in this order.
    QWidget::setTabOrder(btnSearch, tvwSearch);
    QWidget::setTabOrder(tvwSearch, btnClear);
    QWidget::setTabOrder(btnClear, btnSearchProps);
    QWidget::setTabOrder(btnSearchProps, btnPrintSearch);
    // The side panel made this button, so it is found by its object name.
    if (auto* close = pane.findChild<QToolButton*>(QStringLiteral("btnSearchClose")))
        QWidget::setTabOrder(btnPrintSearch, close);

    connect(btnSearch, &QPushButton::clicked, this, TrappedSlot("mdiMain - btnSearch_Click", [this] { Search(); }));
    connect(btnClear, &QPushButton::clicked, this, TrappedSlot("mdiMain - btnClear_Click", [this] { Clear(); }));
    connect(btnPrintSearch, &QToolButton::clicked, this,
            TrappedSlot("mdiMain - btnPrintSearch_Click", [this] { Print(); }));
    connect(btnSearchProps, &QToolButton::clicked, this,
            TrappedSlot("mdiMain - btnSearchProps_Click", [this] { ShowProperties(); }));
    connect(tvwSearch, &PaneTreeView::nodeMousePressed, this,
            TrappedSlot("mdiMain - tvwSearch_MouseDown",
                        [this](Qt::MouseButton button, QTreeWidgetItem* under) { MousePressed(button, under); }));
    connect(tvwSearch, &PaneTreeView::nodeClicked, this,
            TrappedSlot("mdiMain - tvwSearch_NodeClick", [this](QTreeWidgetItem* node) { NodeClick(node); }));
    connect(tvwSearch, &PaneTreeView::nodeMenuRequested, this,
            TrappedSlot("mdiMain - tvwSearch_MouseUp", [this](QTreeWidgetItem* node, const QPoint& at) {
                // Selected before the menu opens, so that the menu's commands meet this node's
                // item as the current one.
                SelectNode(node);
                PopupMenu(node, at);
            }));
    connect(tvwSearch, &QTreeWidget::itemDoubleClicked, this,
            TrappedSlot("mdiMain - tvwSearch_DblClick", [this](QTreeWidgetItem* node) { ShowInTree(node); }));
}

// Defined here because the header only declares TreeWidgetSink, and unique_ptr needs the complete
// type to delete it.
SearchPane::~SearchPane() = default;

// The two tips come from the panel state, which must be filled first, as SidePanel::Translate
// does. A pane built later gets this call from SidePanel::Search().
void SearchPane::Translate(cTranslator& t)
{
    lblSearch->setText(t.GetContents(QStringLiteral("mdiMain.lblSearch")));
    btnSearch->setText(t.GetContents(QStringLiteral("mdiMain.btnSearch")));
    lblResults->setText(t.GetContents(QStringLiteral("mdiMain.lblResults")));
    btnClear->setText(t.GetContents(QStringLiteral("mdiMain.btnClear")));
    btnSearchProps->setToolTip(m_state.pubTipsSearchProps);
    btnPrintSearch->setToolTip(m_state.pubTipsPrintSearch);
}

bool SearchPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A typed apostrophe adds nothing; Enter runs the search.
        if (key->text() == QLatin1String("'"))
            return true;
        // Key_Return is the main key, Key_Enter the one on the keypad.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // An event filter is not a connected slot, so the search gets its own Trap here in
            // place of the button's TrappedSlot.
            Trap("mdiMain - txtSearch_KeyPress", [this] { Search(); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The checks come first: with no file, no kind chosen or a blank term it returns before the
// remembered file or the tree changes, so the earlier results stay usable.
void SearchPane::Search()
{
    const cCurItem& item = cCurItem::instance();
    const QString file = item.FileName();
    const short kind = item.Filetype();
    // Without a file this ends silently; the two checks further down beep and move the focus to
    // the control that needs attention.
    if (file.trimmed().isEmpty())
        return;
    // Position i here becomes Scope[i], so the order must agree with the request's. ShowProperties
    // lists the flags in the same order.
    std::array<short*, 8> flags = {&m_state.bSearchObjectives, &m_state.bSearchGoals,   &m_state.bSearchTasks,
                                   &m_state.bSearchAppointments, &m_state.bSearchCreeds, &m_state.bSearchQuestions,
                                   &m_state.bSearchStimulants, &m_state.bSearchJournal};
    ItemSearch::Request request;
    bool any = false;
    for (size_t i = 0; i < flags.size(); ++i) {
        // The flags are shorts, and any nonzero value counts as chosen, 1 and -1 alike.
        request.Scope[i] = *flags[i] != 0;
        any = any || request.Scope[i];
    }
    if (!any) {
        FeedbackPort::current().beep();
        btnSearchProps->setFocus();
        return;
    }
    // The request gets the trimmed term while the box keeps what was typed: a term of three spaces
    // becomes empty and stops below.
    request.Term = txtSearch->text().trimmed();
    if (request.Term.isEmpty()) {
        FeedbackPort::current().beep();
        txtSearch->setFocus();
        return;
    }
    // The results about to be shown are those of this file: a click on one
    // selects the item there.
    pubSearchFilename = file;
    pubSearchFiletype = kind;
    const RoutinePreferences& prefs = OpenRoutinePreferences();
    // Emptied before the new sink takes the tree, which it would otherwise
    // index node by node only to remove them.
    m_sink->RemoveAll();
    // The icon size is read afresh, so a changed preference shows at the next search. A reference
    // taken earlier from Sink() ends with the old sink and must be fetched again.
    m_sink = std::make_unique<TreeWidgetSink>(
        tvwSearch, prefs.UseLargeIconsInTree ? IconService::LargeTreeIcon : IconService::SmallTreeIcon);
    // Added before the groups, which name its key as their parent.
    m_sink->Add(QString(), {TreeNodeKey::SearchRoot, QStringLiteral("Search Results"), QStringLiteral("search"), {}, true});
    request.FileName = file;
    request.FileType = kind;
    request.ColorArchived = prefs.ColorArchived;
    cTranslator t;
    request.TopicText = t.GetContents(QStringLiteral("basJournalPrint.TopicText"));
    request.RoutineFirstName = OpenRoutinePort::current().Terms().First;
    // Declared outside the trapped block because it is read after it; one group with hits is
    // enough to make it true.
    bool found = false;
    Trap("cTree - LoadTree", [&] {
        ItemSearch::Run(request, [&](const ItemSearch::Group& group) {
            found = found || !group.Hits.empty();
            // The number of hits ends the caption: three give "  (3)". A group reported without
            // hits still gets its node, with "  (0)".
            const QString text = t.GetTranslatedContents(group.TextKey) + QStringLiteral("  (")
                                 + QString::number(group.Hits.size()) + u')';
            // The group goes in ahead of its hits, since they are added under its key.
            m_sink->Add(TreeNodeKey::SearchRoot, {group.Key, text, group.IconKey, {}, true});
            for (const ItemSearch::Hit& hit : group.Hits)
                m_sink->Add(group.Key, {hit.Key, hit.Text, hit.IconKey, hit.Color, false});
        });
    });
    // A search without hits says so, rather than leaving the results empty.
    if (!found)
        m_sink->Add(TreeNodeKey::SearchRoot,
                    {QStringLiteral("H0None"), t.GetContents(QStringLiteral("mdiMain.SearchNoResults")), QString(), {}, false});
}

// Only the tree is emptied; the typed term and the remembered file and kind stay until they are
// replaced.
void SearchPane::Clear()
{
    m_sink->RemoveAll();
}

// Works from what the sink holds, without searching again, and passes the results label's text in
// its current translation.
void SearchPane::Print()
{
    basTreePrint::PrintWithDialog(picSearchHeader->window(), *m_sink, lblResults->text());
}

// The dialog receives pointers to the panel's own flags, not copies. The results are not refreshed
// here, so a changed choice counts from the next search.
void SearchPane::ShowProperties()
{
    frmSearchProps dialog({&m_state.bSearchObjectives, &m_state.bSearchGoals, &m_state.bSearchTasks,
                           &m_state.bSearchAppointments, &m_state.bSearchCreeds, &m_state.bSearchQuestions,
                           &m_state.bSearchStimulants, &m_state.bSearchJournal},
                          picSearchHeader->window());
    // At the button's right edge, below the header strip.
    const QPoint at(btnSearchProps->mapToGlobal(QPoint(btnSearchProps->width(), 0)).x(),
                    picSearchHeader->mapToGlobal(QPoint(0, picSearchHeader->height())).y());
    // Where the window has no screen to report, an area of 1280 by 800 at the origin is used.
    QScreen* screen = picSearchHeader->window()->screen();
    dialog.PlaceAt(at, screen ? screen->geometry() : QRect(0, 0, 1280, 800));
    DialogSupport::RunModal(dialog);
}

void SearchPane::MousePressed(Qt::MouseButton button, QTreeWidgetItem* under)
{
    // Left is kept as 1, right as 2 and any other button as 4; NodeClick tests for the 2.
    m_state.intTreeMouseButton = button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4;
    // This moves the highlight alone; the item is selected in SelectNode. A press on empty space
    // leaves the highlight where it was.
    if (button == Qt::LeftButton && under)
        tvwSearch->setCurrentItem(under);
}

void SearchPane::SelectNode(QTreeWidgetItem* node)
{
    tvwSearch->setCurrentItem(node);
    const QString key = PaneTreeView::KeyOf(node);
    const short type = short(NodeItemType(key));
    // Type 0 gets the id 0 without its key being read for one; for other types the id comes from
    // the key. The file is the one searched, so a result still selects its own item after another
    // file has become current.
    cCurItem::instance().Select({pubSearchFilename, type, type == 0 ? 0 : TreeNodeKey::Read(key).Id()},
                                pubSearchFiletype);
    // Comes last, so the window refreshes for the item just selected.
    m_window.UpdateInterface();
}

void SearchPane::PopupMenu(QTreeWidgetItem* node, const QPoint& globalPos)
{
    const short type = short(NodeItemType(PaneTreeView::KeyOf(node)));
    // The file is tested only for kind 2; for kind 1 the test is skipped and readOnly is false.
    const bool readOnly = pubSearchFiletype == 2 && ReadOnlyFilePort::IsFileReadOnly(pubSearchFilename);
    // Kind 1 and a writable kind 2 get the menu of the node's type. Before the first search the
    // kind is 0, which matches neither branch, so no menu opens.
    if (pubSearchFiletype == 1 || (pubSearchFiletype == 2 && !readOnly)) {
        // The results' items and journal entries have their kinds' menus;
        // the routine's menu belongs to the success tree.
        if (type != ItemTypeCode::Routine)
            m_window.ShowItemPopup(type, globalPos);
    } else if (readOnly && type >= ItemTypeCode::Objective && type <= ItemTypeCode::Stimulant) {
        m_window.ShowPopupMenu(QStringLiteral("mnuReadOnly"), globalPos);
    }
}

// If the tree can highlight the selected item, that item stays selected. Otherwise the roles turn
// round and the node already highlighted becomes the selected item; with no current node nothing
// changes.
void SearchPane::ShowSelection()
{
    if (tvwSearch->HighlightSelectedItem(pubSearchFilename, pubSearchFiletype))
        return;
    if (QTreeWidgetItem* highlighted = tvwSearch->currentItem())
        SelectNode(highlighted);
}

void SearchPane::ShowInTree(QTreeWidgetItem* node)
{
    const qint32 type = NodeItemType(PaneTreeView::KeyOf(node));
    if (pubSearchFiletype != 1 || type < ItemTypeCode::Objective || type > ItemTypeCode::Stimulant)
        return;
    // Has to precede the change of pane: SidePanel::ChoosePane(1) calls the tree pane's
    // ShowSelection, which should find this item already selected.
    SelectNode(node);
    m_choosePane(1);
}

// The item is selected for either button, and a right click then opens the menu at the pointer.
void SearchPane::NodeClick(QTreeWidgetItem* node)
{
    SelectNode(node);
    if (m_state.intTreeMouseButton == 2)
        PopupMenu(node, QCursor::pos());
    // Back to left once used, so a later call with no press before it does not open the menu
    // again.
    m_state.intTreeMouseButton = 1;
}
