#pragma once
// The search pane of the main window's side panel: a term, the search over
// the file of the selected item, and the results grouped by kind in a tree
// whose nodes select their items as the success tree's do; the results can
// be cleared and printed, and "Search Properties" chooses the kinds.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class MainWindowPort;
class PaneTreeView;
class QFrame;
class QLabel;
class QLineEdit;
class QPoint;
class QPushButton;
class QToolButton;
class QTreeWidgetItem;
class TreeWidgetSink;
class cTranslator;
struct SidePanelState;

class SearchPane : public QObject {
    Q_OBJECT
public:
    // Fills the pane frame that the side panel built (picSearch). The main
    // window refreshes its commands and pops up the results' menus; the
    // panel keeps the kinds searched, the tips and the mouse button of the
    // last press, and shows its success tree pane (choosePane(1)).
    SearchPane(QFrame& pane, MainWindowPort& window, SidePanelState& state, std::function<void(short)> choosePane);
    ~SearchPane() override;

    void Search();
    void Clear();
    void Print();
    void ShowProperties();
    void MousePressed(Qt::MouseButton button, QTreeWidgetItem* under);
    void NodeClick(QTreeWidgetItem* node);
    // The node's item becomes the selected item, and the node is
    // highlighted.
    void SelectNode(QTreeWidgetItem* node);
    // The pop-up menu of the node's kind, at a point of the screen.
    void PopupMenu(QTreeWidgetItem* node, const QPoint& globalPos);
    // When the pane is shown, its highlighted node is the selected item
    // (as the success tree pane's ShowSelection).
    void ShowSelection();
    // A double click: a result of the routine that the success tree shows
    // is selected and shown there.
    void ShowInTree(QTreeWidgetItem* node);
    // The captions and the tips of the panel's pubTipsSearchProps and
    // pubTipsPrintSearch.
    void Translate(cTranslator& t);

    // The file and its kind of the results shown (1 routine, 2 import file).
    QString pubSearchFilename;
    short pubSearchFiletype = 0;

    QFrame* picSearchHeader = nullptr;
    QToolButton* btnSearchProps = nullptr;
    QLabel* lblSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* btnSearch = nullptr;
    QLabel* lblResults = nullptr;
    QToolButton* btnPrintSearch = nullptr;
    PaneTreeView* tvwSearch = nullptr;
    QPushButton* btnClear = nullptr;

    TreeWidgetSink& Sink() { return *m_sink; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainWindowPort& m_window;
    SidePanelState& m_state;
    std::function<void(short)> m_choosePane;
    std::unique_ptr<TreeWidgetSink> m_sink;
};
