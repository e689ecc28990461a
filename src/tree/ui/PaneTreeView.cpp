#include "tree/ui/PaneTreeView.h"

#include "tree/ui/TreeWidgetSink.h"

#include <QDataStream>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

const QString PaneTreeView::DragMimeType = QStringLiteral("application/x-vantrel-tree-node");

QMimeData* PaneTreeView::EncodeDrag(short origin, const QString& key)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << origin << key;
    auto* data = new QMimeData;
    data->setData(DragMimeType, bytes);
    return data;
}

bool PaneTreeView::DecodeDrag(const QMimeData& data, short& origin, QString& key)
{
    if (!data.hasFormat(DragMimeType))
        return false;
    QDataStream in(data.data(DragMimeType));
    in >> origin >> key;
    return in.status() == QDataStream::Ok;
}

PaneTreeView::PaneTreeView(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDropIndicatorShown(false);
}

QString PaneTreeView::KeyOf(const QTreeWidgetItem* node)
{
    return node ? node->data(0, TreeWidgetSink::KeyRole).toString() : QString();
}

void PaneTreeView::SetDragOrigin(short origin)
{
    m_dragOrigin = origin;
    setDragEnabled(origin != 0);
}

void PaneTreeView::SetAcceptsNodeDrops(bool accepts)
{
    m_acceptsDrops = accepts;
    setAcceptDrops(accepts);
    viewport()->setAcceptDrops(accepts);
}

QTreeWidgetItem* PaneTreeView::DropHighlight() const
{
    return m_dropHighlight.isValid() ? itemFromIndex(m_dropHighlight) : nullptr;
}

void PaneTreeView::mousePressEvent(QMouseEvent* event)
{
    QTreeWidgetItem* under = itemAt(event->position().toPoint());
    emit nodeMousePressed(event->button(), under);
    m_pressed = under;
    QTreeWidget::mousePressEvent(event);
}

void PaneTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    QTreeWidgetItem* under = itemAt(event->position().toPoint());
    const bool click = under && under == m_pressed
                       && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton);
    m_pressed = nullptr;
    if (click)
        emit nodeClicked(under);
}

void PaneTreeView::keyPressEvent(QKeyEvent* event)
{
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem* after = currentItem();
    if (after && after != before)
        emit nodeClicked(after);
}

void PaneTreeView::startDrag(Qt::DropActions /*supportedActions*/)
{
    // Only the key travels; the tree keeps its nodes whatever the drop did.
    QTreeWidgetItem* node = currentItem();
    if (!node || m_dragOrigin == 0)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(EncodeDrag(m_dragOrigin, KeyOf(node)));
    drag->setPixmap(node->icon(0).pixmap(iconSize()));
    drag->exec(Qt::CopyAction);
}

void PaneTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_acceptsDrops && event->mimeData()->hasFormat(DragMimeType))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PaneTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!m_acceptsDrops || !event->mimeData()->hasFormat(DragMimeType)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void PaneTreeView::dragLeaveEvent(QDragLeaveEvent* event)
{
    setDropHighlight(nullptr);
    QTreeWidget::dragLeaveEvent(event);
}

void PaneTreeView::dropEvent(QDropEvent* event)
{
    short origin = 0;
    QString key;
    if (!m_acceptsDrops || !DecodeDrag(*event->mimeData(), origin, key)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    setDropHighlight(target);
    emit nodeDropped(origin, key, target);
    setDropHighlight(nullptr);
}

void PaneTreeView::setDropHighlight(QTreeWidgetItem* node)
{
    const QModelIndex index = node ? indexFromItem(node) : QModelIndex();
    if (index == m_dropHighlight)
        return;
    m_dropHighlight = index;
    viewport()->update();
}

void PaneTreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (m_dropHighlight.isValid() && index == m_dropHighlight) {
        QStyleOptionViewItem highlighted = option;
        highlighted.state |= QStyle::State_Selected;
        QTreeWidget::drawRow(painter, highlighted, index);
        return;
    }
    QTreeWidget::drawRow(painter, option, index);
}
