#pragma once
// What the tree builders need of a tree control: clear it, add a node as
// the last child of a key (or at the top), and read the nodes back by their
// index in creation order. The windows fill it with a QTreeWidget adapter;
// tests and screen-free callers with a TreeNodeList.

#include <QString>
#include <optional>

// One node as a builder adds it. The colour is a 32-bit 0x00BBGGRR value;
// none leaves the control's own text colour.
struct TreeNodeSpec {
    QString Key;
    QString Text;
    QString IconKey;
    std::optional<qint32> Color;
    bool Expanded = false;
};

class TreeSink {
public:
    virtual ~TreeSink() = default;

    virtual void RemoveAll() = 0;
    // Adds the node as the last child of the node keyed parentKey, or at
    // the top when parentKey is empty. Keys compare with case. Answers false
    // and adds nothing when no node has the parent's key.
    virtual bool Add(const QString& parentKey, const TreeNodeSpec& node) = 0;

    // Nodes by their index, 1 to NodeCount(), in the order they were added.
    virtual int NodeCount() const = 0;
    virtual QString KeyAt(int index) const = 0;
    virtual bool ExpandedAt(int index) const = 0;
    virtual void SetExpandedAt(int index, bool expanded) = 0;
    // Marks the node as the selected one and makes it visible: its
    // collapsed ancestors are expanded and the control scrolls to it.
    virtual void SelectAndShow(int index) = 0;
};
