#include "ui/TreeWidgetSink.h"

#include "ui/BgrColor.h"
#include "ui/IconService.h"

#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// A node of the sink. Its text, icon, colour, key and image key are held in
// members rather than in the item's own list of roles, which is allocated
// anew at every role set: a fill of tens of thousands of nodes then makes a
// fraction of the allocations, and the allocator, which slows down as the
// blocks freed by the last fill pile up, no longer makes the fill grow
// faster than the nodes; a large routine's tree, every node of which is
// made at once, also holds less. Every other role and column is the item's
// own.
class SinkItem : public QTreeWidgetItem {
public:
    QVariant data(int column, int role) const override
    {
        if (const QVariant* held = heldFor(column, role))
            return *held;
        return QTreeWidgetItem::data(column, role);
    }

    void setData(int column, int role, const QVariant& value) override
    {
        QVariant* held = heldFor(column, role);
        if (!held) {
            QTreeWidgetItem::setData(column, role, value);
            return;
        }
        // An unchanged value tells the view nothing, as the item does.
        if (*held == value)
            return;
        *held = value;
        emitDataChanged();
    }

private:
    QVariant* heldFor(int column, int role) const
    {
        if (column != 0)
            return nullptr;
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return &m_text;
        case Qt::DecorationRole:
            return &m_icon;
        case Qt::ForegroundRole:
            return &m_foreground;
        case TreeWidgetSink::KeyRole:
            return &m_key;
        case TreeWidgetSink::ImageKeyRole:
            return &m_imageKey;
        default:
            return nullptr;
        }
    }

    mutable QVariant m_text;
    mutable QVariant m_icon;
    mutable QVariant m_foreground;
    mutable QVariant m_key;
    mutable QVariant m_imageKey;
};

} // namespace

TreeWidgetSink::TreeWidgetSink(QTreeWidget* tree, int iconSize)
    : m_tree(tree)
    , m_iconSize(iconSize)
{
    m_tree->setIconSize(QSize(iconSize, iconSize));
    // A tree filled before (by an earlier sink) is indexed in pre-order,
    // which is the order the builders add their nodes in.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        std::vector<QTreeWidgetItem*> stack{m_tree->topLevelItem(i)};
        while (!stack.empty()) {
            QTreeWidgetItem* item = stack.back();
            stack.pop_back();
            m_items.push_back(item);
            m_byKey.insert(item->data(0, KeyRole).toString(), item);
            for (int c = item->childCount() - 1; c >= 0; --c)
                stack.push_back(item->child(c));
        }
    }
}

void TreeWidgetSink::RemoveAll()
{
    const QSignalBlocker quiet(m_tree);
    m_tree->clear();
    m_items.clear();
    m_byKey.clear();
}

bool TreeWidgetSink::Add(const QString& parentKey, const TreeNodeSpec& node)
{
    QTreeWidgetItem* parent = nullptr;
    if (!parentKey.isEmpty()) {
        parent = m_byKey.value(parentKey);
        if (!parent)
            return false;
    }
    auto* item = new SinkItem;
    item->setText(0, node.Text);
    item->setData(0, KeyRole, node.Key);
    item->setData(0, ImageKeyRole, node.IconKey);
    item->setIcon(0, IconFor(node.IconKey));
    if (node.Color)
        item->setForeground(0, BrushFor(*node.Color));

    const QSignalBlocker quiet(m_tree);
    if (parent)
        parent->addChild(item);
    else
        m_tree->addTopLevelItem(item);
    // A new item is collapsed already; collapsing it again makes the view
    // look it up among all its rows, which grew the fill with the square of
    // the nodes.
    if (node.Expanded)
        item->setExpanded(true);
    m_items.push_back(item);
    m_byKey.insert(node.Key, item);
    return true;
}

QString TreeWidgetSink::KeyAt(int index) const
{
    return ItemAt(index)->data(0, KeyRole).toString();
}

bool TreeWidgetSink::ExpandedAt(int index) const
{
    return ItemAt(index)->isExpanded();
}

void TreeWidgetSink::SetExpandedAt(int index, bool expanded)
{
    const QSignalBlocker quiet(m_tree);
    ItemAt(index)->setExpanded(expanded);
}

void TreeWidgetSink::SelectAndShow(int index)
{
    QTreeWidgetItem* item = ItemAt(index);
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    m_tree->setCurrentItem(item);
    m_tree->scrollToItem(item);
}

QIcon TreeWidgetSink::IconFor(const QString& iconKey)
{
    // Most nodes of a fill share a handful of icons: each is looked up once.
    auto it = m_icons.constFind(iconKey);
    if (it == m_icons.constEnd())
        it = m_icons.insert(iconKey, IconService::instance().TreeIcon(iconKey, m_iconSize));
    return *it;
}

QBrush TreeWidgetSink::BrushFor(qint32 bgr)
{
    // A brush made from a colour is a block of its own; the nodes of one
    // colour share one.
    auto it = m_brushes.constFind(bgr);
    if (it == m_brushes.constEnd())
        it = m_brushes.insert(bgr, QBrush(ColorFromBgr(bgr)));
    return *it;
}

void TreeWidgetSink::SetIconSize(int iconSize)
{
    m_iconSize = iconSize;
    m_icons.clear();
    m_tree->setIconSize(QSize(iconSize, iconSize));
    for (QTreeWidgetItem* item : m_items)
        item->setIcon(0, IconService::instance().TreeIcon(item->data(0, ImageKeyRole).toString(), iconSize));
}
