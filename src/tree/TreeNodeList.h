#pragma once
// A tree held in memory: the nodes in creation order with their parent's
// key. It serves the screen-free callers and the tests, which compare the
// list with a reference.

#include "tree/TreeSink.h"

#include <QHash>
#include <QStringList>
#include <vector>

class TreeNodeList : public TreeSink {
public:
    struct Node {
        QString ParentKey;
        TreeNodeSpec Spec;
    };

    void RemoveAll() override;
    bool Add(const QString& parentKey, const TreeNodeSpec& node) override;
    int NodeCount() const override { return int(m_nodes.size()); }
    QString KeyAt(int index) const override { return at(index).Spec.Key; }
    bool ExpandedAt(int index) const override { return at(index).Spec.Expanded; }
    void SetExpandedAt(int index, bool expanded) override;
    void SelectAndShow(int index) override;

    const std::vector<Node>& Nodes() const { return m_nodes; }
    // The selected node's key; empty while none is selected.
    QString SelectedKey() const { return m_selected; }
    // Index of the node with this key, 0 when none has it.
    int IndexOf(const QString& key) const { return m_index.value(key, 0); }

    // The tree in pre-order, one line a node: its depth in blanks, key,
    // parent key, text, icon key, colour (hex or "-") and "+" for expanded.
    QStringList Lines() const;

private:
    const Node& at(int index) const { return m_nodes.at(size_t(index - 1)); }

    std::vector<Node> m_nodes;
    QHash<QString, int> m_index;
    QString m_selected;
};
