#pragma once
// The rows a list shows, as the user reads them, in their order: of a tree
// its top-level rows' first column, of a list widget each item's text.

#include <QListWidget>
#include <QStringList>
#include <QTreeWidget>

inline QStringList ShownRows(const QTreeWidget& list)
{
    QStringList shown;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        shown << list.topLevelItem(row)->text(0);
    return shown;
}

inline QStringList ShownRows(const QListWidget& list)
{
    QStringList shown;
    for (int row = 0; row < list.count(); ++row)
        shown << list.item(row)->text();
    return shown;
}
