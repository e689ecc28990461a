/*
 * Writes one node's expanded state into the database row behind it, letting the key's first letter
 * choose between the goal and the event record.
 */
#include "tree/TreeExpansion.h"

#include "items/ItemKinds.h"
#include "items/ItemRef.h"
#include "items/TreeNodeKey.h"
#include "items/cEvent.h"
#include "items/cGoal.h"

namespace TreeExpansion {

namespace {

template <class Item>
void write(const QString& file, qint32 id, bool expanded)
{
    Item item = LoadItem<Item>(file, id);
    item.ExpandInGoalTree = expanded;
    item.Update();
}

} // namespace

bool IsStored(const QString& key)
{
    // The empty test must come first, since front() needs at least one character.
    return !key.isEmpty() && (key.front() == TreeNodeLetter::Goal || ItemKinds::IsEventLetter(key.front()));
}

void Store(const QString& file, const QString& key, bool expanded)
{
    if (!IsStored(key))
        return;
    if (key.front() == TreeNodeLetter::Goal)
        write<cGoal>(file, TreeNodeKey::Read(key).Id(), expanded);
    else
        write<cEvent>(file, TreeNodeKey::Read(key).Id(), expanded);
}

} // namespace TreeExpansion
