/*
 * Maps a tree key to an item type: the root matches whole, items go by letter, others give 0.
 */
#include "tree/NodeItemType.h"

#include "items/ItemKinds.h"
#include "items/TreeNodeKey.h"
#include "schema/ItemTypes.h"

qint32 NodeItemType(const QString& key)
{
    if (key == TreeNodeKey::RoutineRoot)
        return ItemTypeCode::Routine;
    const TreeNodeKey read = TreeNodeKey::Read(key);
    if (!read.IsItem())
        return 0;
    return ItemKinds::TypeOfLetter(read.Letter());
}
