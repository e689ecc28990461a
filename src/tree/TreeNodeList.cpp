/*
 * Keeps nodes in a creation-ordered vector, with a hash from key to 1-based position so that
 * parents are found without a search. Nodes are only appended until RemoveAll empties everything,
 * so a stored position stays valid.
 */
#include "tree/TreeNodeList.h"

#include <functional>

void TreeNodeList::RemoveAll()
{
    m_nodes.clear();
    m_index.clear();
    m_selected.clear();
}

bool TreeNodeList::Add(const QString& parentKey, const TreeNodeSpec& node)
{
    if (!parentKey.isEmpty() && !m_index.contains(parentKey))
        return false;
    m_nodes.push_back({parentKey, node});
    // The size after the push is the new node's 1-based index: the first node gets 1, which leaves
    // 0 free for IndexOf to mean not found.
    m_index.insert(node.Key, int(m_nodes.size()));
    return true;
}

void TreeNodeList::SetExpandedAt(int index, bool expanded)
{
    m_nodes.at(size_t(index - 1)).Spec.Expanded = expanded;
}

void TreeNodeList::SelectAndShow(int index)
{
    m_selected = at(index).Spec.Key;
    // The selected node's own expanded flag is left alone; only its ancestors are opened.
    for (QString parent = at(index).ParentKey; !parent.isEmpty();) {
        Node& p = m_nodes.at(size_t(m_index.value(parent) - 1));
        p.Spec.Expanded = true;
        parent = p.ParentKey;
    }
}

QStringList TreeNodeList::Lines() const
{
    QHash<QString, std::vector<int>> children;
    std::vector<int> tops;
    // Ascending indices in each child list keep siblings in creation order.
    for (int i = 0; i < int(m_nodes.size()); ++i) {
        if (m_nodes[size_t(i)].ParentKey.isEmpty())
            tops.push_back(i);
        else
            children[m_nodes[size_t(i)].ParentKey].push_back(i);
    }
    QStringList lines;
    std::function<void(int, int)> walk = [&](int i, int depth) {
        const Node& n = m_nodes[size_t(i)];
        const QString colour = n.Spec.Color ? QStringLiteral("%1").arg(quint32(*n.Spec.Color), 8, 16, QLatin1Char('0'))
                                            : QStringLiteral("-");
        lines << QStringLiteral("%1%2 | %3 | %4 | %5 | %6 | %7")
                     .arg(QString(depth * 2, QLatin1Char(' ')), n.Spec.Key, n.ParentKey, n.Spec.Text, n.Spec.IconKey,
                          colour, n.Spec.Expanded ? QStringLiteral("+") : QStringLiteral("-"));
        for (int c : children.value(n.Spec.Key))
            walk(c, depth + 1);
    };
    for (int t : tops)
        walk(t, 0);
    return lines;
}
