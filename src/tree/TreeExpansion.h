#pragma once
// A node's expanded state kept in its item's row (ExpandInGoalTree), for
// the success tree and the import window's tree alike: goals, tasks and
// appointments keep it; the root, the group headers and the creeds,
// questions and stimulants do not.

#include <QString>

namespace TreeExpansion {

// Whether the node of the key keeps its state in its row.
bool IsStored(const QString& key);
// Writes the state into the row of the node's item in the file; nothing
// for a node that keeps none.
void Store(const QString& file, const QString& key, bool expanded);

} // namespace TreeExpansion
