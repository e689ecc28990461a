#pragma once
// The tree builders' view of a QTreeWidget: nodes found by their key (case
// counts) and by their index in creation order, icons from the icon service
// at the size of the tree's image list, colours from 0x00BBGGRR. While a
// builder fills the widget, no expand or collapse notification leaves it.
// The widget belongs to its window; the sink only borrows it and must not
// outlive it.

#include "tree/TreeSink.h"

#include <QBrush>
#include <QHash>
#include <QIcon>
#include <QString>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

class TreeWidgetSink : public TreeSink {
public:
    // The roles under which each item keeps its key and its image key.
    static constexpr int KeyRole = Qt::UserRole + 1;
    static constexpr int ImageKeyRole = Qt::UserRole + 2;

    // iconSize: IconService::SmallTreeIcon or LargeTreeIcon.
    TreeWidgetSink(QTreeWidget* tree, int iconSize);

    void RemoveAll() override;
    bool Add(const QString& parentKey, const TreeNodeSpec& node) override;
    int NodeCount() const override { return int(m_items.size()); }
    QString KeyAt(int index) const override;
    bool ExpandedAt(int index) const override;
    void SetExpandedAt(int index, bool expanded) override;
    void SelectAndShow(int index) override;

    QTreeWidgetItem* ItemAt(int index) const { return m_items.at(size_t(index - 1)); }
    QTreeWidgetItem* ItemByKey(const QString& key) const { return m_byKey.value(key); }
    int IconSize() const { return m_iconSize; }
    // Gives every node the icons of another size (small or large icons).
    void SetIconSize(int iconSize);

private:
    // The icon of the image key at the sink's size.
    QIcon IconFor(const QString& iconKey);
    // The brush of a colour (0x00BBGGRR).
    QBrush BrushFor(qint32 bgr);

    QTreeWidget* m_tree;
    int m_iconSize;
    QHash<QString, QIcon> m_icons;
    QHash<qint32, QBrush> m_brushes;
    std::vector<QTreeWidgetItem*> m_items;
    QHash<QString, QTreeWidgetItem*> m_byKey;
};
