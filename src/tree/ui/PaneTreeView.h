#pragma once
// The tree control of the side panel's panes (the success tree and the
// search results). It reports a node click for a left or right click on a
// node and for a change of the selected node made with the keyboard, tells
// each mouse press before handling it, and, where it takes part in drags,
// drags the selected node's key with the tree it came from and reports a
// drop with the node under the drop point, which it highlights while the
// drop is handled.

#include <QPersistentModelIndex>
#include <QTreeWidget>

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

    // The node a drop is being handled on; nullptr outside a drop.
    QTreeWidgetItem* DropHighlight() const;

    static QString KeyOf(const QTreeWidgetItem* node);

signals:
    void nodeMousePressed(Qt::MouseButton button, QTreeWidgetItem* under);
    void nodeClicked(QTreeWidgetItem* node);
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
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void setDropHighlight(QTreeWidgetItem* node);

    short m_dragOrigin = 0;
    bool m_acceptsDrops = false;
    QTreeWidgetItem* m_pressed = nullptr;
    QPersistentModelIndex m_dropHighlight;
};
