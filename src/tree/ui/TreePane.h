#pragma once
// The success tree pane of the main window's side panel: the routine's
// tree with the pane's header buttons (tree options, print, close) and
// "Display When Selected". A click on a node selects its item for the
// menus and the toolbar, a right click opens the item's pop-up menu; each
// goal's and event's expanded or collapsed state is written to its row as
// the user changes it; dragging a node onto another moves it inside the
// routine, and a node dragged from the import window's tree is copied into
// the routine.

#include <QObject>
#include <QString>

#include <memory>

class MainWindowPort;
class PaneTreeView;
class QCheckBox;
class QEvent;
class QFrame;
class QLabel;
class QPoint;
class QToolButton;
class QTreeWidgetItem;
class TreeWidgetSink;
struct SidePanelState;

class TreePane : public QObject {
    Q_OBJECT
public:
    // Fills the pane frame that the side panel built (picTree); the main
    // window refreshes its commands and pops up the nodes' menus, the
    // panel keeps the mouse button of the last press.
    TreePane(QFrame& pane, MainWindowPort& window, SidePanelState& state);
    ~TreePane() override;

    // Rebuilds the tree for the open routine and selects the selected
    // item's node; nothing while no routine is open. The build waits until
    // the tree is needed: anything that reads the tree, its pane being
    // shown, or, when the pane shows already, the end of the work at hand;
    // so an opening that goes on to show the coach builds no tree.
    void DrawTrees();
    // The node of an appointment just stored, as the last child of its
    // parent's node; nothing when that node is not in the tree.
    void AddAppointmentToTree(qint32 theEventId);
    // The text of the first node with the key, on one line; nothing when
    // no node has the key.
    void UpdateEventTitleInTree(const QString& theEventKey, const QString& theNewTitle);
    // The node with the key scrolled into view, the nodes above it expanded
    // (and stored so, as the user's expanding is); the highlighted node
    // stays. Nothing when no node has the key.
    void ShowNode(const QString& key);
    // Every node but the root expanded or collapsed, the rows of the goals
    // and events that changed written.
    void ExpandAll(bool expand);

    // The handlers of the tree, reachable for the tests.
    void MousePressed(Qt::MouseButton button, QTreeWidgetItem* under);
    void NodeClick(QTreeWidgetItem* node);
    // The node's item becomes the selected item for the menus and the
    // toolbar, and the node is highlighted.
    void SelectNode(QTreeWidgetItem* node);
    // The pop-up menu of the node's kind, at a point of the screen.
    void PopupMenu(QTreeWidgetItem* node, const QPoint& globalPos);
    // When the pane is shown, its highlighted node is the selected item:
    // the selected item's node is highlighted, or where the tree does not
    // show the item, the highlighted node's item is selected.
    void ShowSelection();
    void Drop(short origin, const QString& sourceKey, QTreeWidgetItem* target);
    void Options();
    void Print();
    void SetTips(const QString& options, const QString& print);

    PaneTreeView* tvwMain = nullptr;
    QLabel* lblTreeHeader = nullptr;
    QToolButton* btnOptions = nullptr;
    QToolButton* btnPrintTree = nullptr;
    QCheckBox* chkDisplayItem = nullptr;

    // The tree's nodes, built first when a build is waiting.
    TreeWidgetSink& Sink();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The waiting build, if any, done now.
    void buildIfWaiting();
    void storeExpansion(const QString& key, bool expanded);
    void updatePartsEnabled();

    MainWindowPort& m_window;
    SidePanelState& m_state;
    QFrame& m_pane;
    std::unique_ptr<TreeWidgetSink> m_sink;
    // A build asked for and not yet done; one queued for the end of the
    // work at hand.
    bool m_waiting = false;
    bool m_queued = false;
    // While the tree is being drawn, its expansions are the rows' own.
    bool m_drawing = false;
};
