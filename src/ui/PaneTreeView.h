#pragma once
// The tree control of the side panel's panes (the success tree and the
// search results). It reports a node click for a left or right click on a
// node and for a change of the selected node made with the keyboard, tells
// each mouse press before handling it, and, where it takes part in drags,
// drags the selected node's key with the tree it came from and reports a
// drop with the node under the drop point, which it highlights while the
// drop is handled. Shift+F10 and the Menu key ask for the highlighted
// node's pop-up menu.

#include <QPersistentModelIndex>
#include <QTreeWidget>

#include <functional>

class QMimeData;

class PaneTreeView : public QTreeWidget {
    Q_OBJECT
public:
    // The private type a dragged node travels under.
    static const QString DragMimeType;
    // A dragged node: the tree it came from (1 the success tree, 2 the
    // import window's tree) and its key.
    static QMimeData* EncodeDrag(short origin, const QString& key);
    // false when the data holds no dragged node.
    static bool DecodeDrag(const QMimeData& data, short& origin, QString& key);

    explicit PaneTreeView(QWidget* parent = nullptr);

    // Nodes of this tree may be dragged out of it (dragOrigin 1 or 2), and
    // dragged nodes dropped onto it.
    void SetDragOrigin(short origin);
    void SetAcceptsNodeDrops(bool accepts);
    // Whether a dragged node (the tree it came from, its key) may be
    // dropped on a node (nullptr: where no node is). Asked while the drag
    // moves over the tree, so a refused target shows the forbidden pointer
    // and a taken one is highlighted; without a rule every drop is taken.
    using DropRule = std::function<bool(short origin, const QString& key, QTreeWidgetItem* target)>;
    void SetDropRule(DropRule rule);

    // The node a drop is being handled on; nullptr outside a drop.
    QTreeWidgetItem* DropHighlight() const;

    static QString KeyOf(const QTreeWidgetItem* node);
    // Whether the node's text runs past the visible part of the tree; such
    // a node shows its whole text as its tool tip.
    bool IsTextCutOff(const QTreeWidgetItem* node) const;
    // The first node that shows the item of a kind (ItemTypeCode, an
    // objective as a goal; the routine for the success tree's root) and Id;
    // nullptr when the tree does not show it.
    QTreeWidgetItem* NodeOfItem(qint32 type, qint32 id) const;
    // Highlights the selected item's node when the selection is an item of
    // file (fileType 1 a routine, 2 an import file) that the tree shows;
    // false, with the highlight left alone, otherwise.
    bool HighlightSelectedItem(const QString& file, short fileType);

signals:
    void nodeMousePressed(Qt::MouseButton button, QTreeWidgetItem* under);
    void nodeClicked(QTreeWidgetItem* node);
    // Shift+F10 or the Menu key on the highlighted node: its pop-up menu,
    // at a point of the screen beside the node.
    void nodeMenuRequested(QTreeWidgetItem* node, const QPoint& globalPos);
    void nodeDropped(short origin, const QString& sourceKey, QTreeWidgetItem* target);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void setDropHighlight(QTreeWidgetItem* node);

    DropRule m_dropRule;
    short m_dragOrigin = 0;
    bool m_acceptsDrops = false;
    QTreeWidgetItem* m_pressed = nullptr;
    QPersistentModelIndex m_dropHighlight;
};
