#pragma once
// The kind of item a node of the success tree or the search results selects.

#include <QString>

// The item type of a node's key: the routine for the success tree's root,
// the kind its letter names for an item, and 0 (nothing to select) for a
// group header or the search results' root.
qint32 NodeItemType(const QString& key);
