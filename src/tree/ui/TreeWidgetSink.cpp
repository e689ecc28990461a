/*
 * Fills a QTreeWidget from node specs and keeps its items twice: in a list, in the order they were
 * added, and in a map by key, through which Add finds a parent. Both hold plain pointers to items
 * the widget owns, so nodes have to be removed through RemoveAll, which empties widget, list and
 * map together.
 */
#include "tree/ui/TreeWidgetSink.h"

#include "ui/BgrColor.h"
#include "ui/IconService.h"

#include <QSignalBlocker>
#include <QTreeWidget>

TreeWidgetSink::TreeWidgetSink(QTreeWidget* tree, int iconSize)
    : m_tree(tree)
    , m_iconSize(iconSize)
{
    m_tree->setIconSize(QSize(iconSize, iconSize));
    // A tree filled before (by an earlier sink) is indexed in pre-order,
    // which is the order the builders add their nodes in.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        // Children are pushed last to first so that the first is popped first: a root with A
        // (holding A1) and B is indexed as root, A, A1, B.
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
    // An empty parent key makes a top-level node. An unknown one adds nothing and returns false,
    // so parents must be added before their children.
    if (!parentKey.isEmpty()) {
        parent = m_byKey.value(parentKey);
        if (!parent)
            return false;
    }
    auto* item = new QTreeWidgetItem;
    item->setText(0, node.Text);
    item->setData(0, KeyRole, node.Key);
    item->setData(0, ImageKeyRole, node.IconKey);
    item->setIcon(0, IconService::instance().TreeIcon(node.IconKey, m_iconSize));
    if (node.Color)
        item->setForeground(0, ColorFromBgr(*node.Color));

    // With the widget's signals held back, a node filled in as expanded is not reported as if it
    // had just been opened. The item joins the tree first, because setExpanded has no effect on an
    // item outside a tree.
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
    // Signals are not blocked here, unlike in SetExpandedAt: listeners hear of each ancestor that
    // opens and of the new current item.
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    m_tree->setCurrentItem(item);
    m_tree->scrollToItem(item);
}

void TreeWidgetSink::SetIconSize(int iconSize)
{
    m_iconSize = iconSize;
    m_tree->setIconSize(QSize(iconSize, iconSize));
    // Each item carries its image key, so its icon can be fetched again at the new size.
    for (QTreeWidgetItem* item : m_items)
        item->setIcon(0, IconService::instance().TreeIcon(item->data(0, ImageKeyRole).toString(), iconSize));
}
