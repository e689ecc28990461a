/*
 * Turns the mouse, keyboard and drag events of a tree widget into signals that name nodes, and
 * finds nodes by the key stored in each. A drag carries its origin and key as a byte stream from
 * startDrag to the receiving tree, where dragMoveEvent consults the drop rule and dropEvent emits
 * the result. Both move one persistent index through setDropHighlight, and drawRow paints that row
 * as selected without touching the selection. Dragging and dropping stay off until SetDragOrigin
 * and SetAcceptsNodeDrops turn them on.
 */
#include "ui/PaneTreeView.h"

#include "items/TreeNodeKey.h"
#include "tree/NodeItemType.h"
#include "schema/ItemTypes.h"
#include "services/ProgramState.h"
#include "ui/TreeWidgetSink.h"
#include "ui/PlainText.h"

#include <QDataStream>
#include <QTreeWidgetItemIterator>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <QHelpEvent>

const QString PaneTreeView::DragMimeType = QStringLiteral("application/x-vantrel-tree-node");

// The order and types written here must match what DecodeDrag reads. The caller owns the result,
// which startDrag hands to its QDrag.
QMimeData* PaneTreeView::EncodeDrag(short origin, const QString& key)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << origin << key;
    auto* data = new QMimeData;
    data->setData(DragMimeType, bytes);
    return data;
}

// Without the format the outputs stay untouched; when the bytes end too early the stream's status
// fails, but the outputs may already be overwritten.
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

QTreeWidgetItem* PaneTreeView::NodeOfItem(qint32 type, qint32 id) const
{
    if (type == ItemTypeCode::Objective)
        type = ItemTypeCode::Goal;
    // Refused before the walk, or a node whose key gives no type would count as a match.
    if (type == ItemTypeCode::None)
        return nullptr;
    for (QTreeWidgetItemIterator it(const_cast<PaneTreeView*>(this)); *it; ++it) {
        const QString key = KeyOf(*it);
        if (NodeItemType(key) != type)
            continue;
        // A routine matches by type alone, so its id is ignored.
        if (type == ItemTypeCode::Routine || TreeNodeKey::Read(key).Id() == id)
            return *it;
    }
    return nullptr;
}

bool PaneTreeView::HighlightSelectedItem(const QString& file, short fileType)
{
    const ItemSelection& selected = ProgramState::current().SelectedItem;
    if (file.isEmpty() || selected.FileName != file || selected.FileType != fileType)
        return false;
    QTreeWidgetItem* node = NodeOfItem(selected.CurType, selected.Id);
    if (!node)
        return false;
    // Emits no nodeClicked: that signal comes only from the mouse release and key handlers.
    setCurrentItem(node);
    scrollToItem(node);
    return true;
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
    // Drag events reach a scroll area through its viewport, so that widget must accept drops too.
    viewport()->setAcceptDrops(accepts);
}

bool PaneTreeView::IsTextCutOff(const QTreeWidgetItem* node) const
{
    if (!node)
        return false;
    const QModelIndex index = indexFromItem(node);
    const QRect row = visualRect(index);
    // A node under a collapsed parent has no rectangle, so it does not count as cut off.
    if (row.isEmpty())
        return false;
    // Where the text ends: after the icon and the view's own margins.
    const int margins = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    // With the row at 40, a 16 pixel icon, margins of 12 and 120 pixels of text, the end is 188:
    // cut off in a viewport 180 wide, not in one of 200.
    const int textEnd = row.left() + iconSize().width() + margins
                        + QFontMetrics(node->font(0)).horizontalAdvance(node->text(0));
    return row.left() < 0 || textEnd > viewport()->width();
}

bool PaneTreeView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QTreeWidgetItem* node = itemAt(help->pos());
        // A node with a tool tip of its own is left to the base class.
        if (node && node->toolTip(0).isEmpty()) {
            if (IsTextCutOff(node))
                QToolTip::showText(help->globalPos(), PlainText::Tip(node->text(0)),
                                   viewport(), visualItemRect(node));
            else
                QToolTip::hideText();
            return true;
        }
    }
    return QTreeWidget::viewportEvent(event);
}

void PaneTreeView::SetDropRule(DropRule rule)
{
    m_dropRule = std::move(rule);
}

QTreeWidgetItem* PaneTreeView::DropHighlight() const
{
    return m_dropHighlight.isValid() ? itemFromIndex(m_dropHighlight) : nullptr;
}

void PaneTreeView::mousePressEvent(QMouseEvent* event)
{
    QTreeWidgetItem* under = itemAt(event->position().toPoint());
    // Emitted before the base class handles the press, so a directly connected slot still sees the
    // old current node.
    emit nodeMousePressed(event->button(), under);
    m_pressed = under;
    QTreeWidget::mousePressEvent(event);
}

void PaneTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    QTreeWidgetItem* under = itemAt(event->position().toPoint());
    // Testing under first keeps a press and release on empty space, both nullptr, from passing as
    // a click.
    const bool click = under && under == m_pressed
                       && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton);
    m_pressed = nullptr;
    if (click)
        emit nodeClicked(under);
}

void PaneTreeView::keyPressEvent(QKeyEvent* event)
{
    const bool menuKey = event->key() == Qt::Key_Menu
                         || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        event->accept();
        if (QTreeWidgetItem* node = currentItem()) {
            // Scrolled first, because the rectangle below depends on the scroll position. A row at
            // left 40, top 100 and 18 high gives the viewport point (58, 117).
            scrollToItem(node);
            const QRect row = visualItemRect(node);
            emit nodeMenuRequested(node, viewport()->mapToGlobal(QPoint(row.left() + row.height(), row.bottom())));
        }
        return;
    }
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem* after = currentItem();
    // A key that leaves the current node as it was reports nothing.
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
    // Only a copy is offered, whatever actions the view supports, and the result is ignored.
    drag->exec(Qt::CopyAction);
}

void PaneTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    // Checks the format only; the drop rule needs a target and is asked on each move.
    if (m_acceptsDrops && event->mimeData()->hasFormat(DragMimeType))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PaneTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    short origin = 0;
    QString key;
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // The order matters: DecodeDrag fills origin and key before the rule reads them.
    if (!m_acceptsDrops || !DecodeDrag(*event->mimeData(), origin, key)
        || (m_dropRule && !m_dropRule(origin, key, target))) {
        setDropHighlight(nullptr);
        event->ignore();
        return;
    }
    setDropHighlight(target);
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
    // Set before the signal so that a directly connected slot can read DropHighlight, and cleared
    // once the signal returns.
    setDropHighlight(target);
    emit nodeDropped(origin, key, target);
    setDropHighlight(nullptr);
}

void PaneTreeView::setDropHighlight(QTreeWidgetItem* node)
{
    const QModelIndex index = node ? indexFromItem(node) : QModelIndex();
    // Moves within one row end here without a repaint.
    if (index == m_dropHighlight)
        return;
    m_dropHighlight = index;
    // Repaints the whole viewport, which covers both the row losing the highlight and the one
    // gaining it.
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
