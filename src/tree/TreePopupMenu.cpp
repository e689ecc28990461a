#include "tree/TreePopupMenu.h"

#include "items/ItemKinds.h"
#include "schema/ItemTypes.h"

namespace TreePopupMenu {

QString For(short fileKind, bool readOnly, qint32 type)
{
    // The file's own node: the routine's menu, in a read-only file too
    // (its view, properties and close).
    if (type == ItemTypeCode::Routine || type == ItemTypeCode::ImportFile)
        return QStringLiteral("mnuRoutine");
    const bool item = type >= ItemTypeCode::Objective && type <= ItemTypeCode::Stimulant;
    if (!item)
        return {};
    // Items of a read-only import file are only viewed and copied.
    if (fileKind == 2 && readOnly)
        return QStringLiteral("mnuReadOnly");
    return ItemKinds::PopupMenuOf(short(type));
}

} // namespace TreePopupMenu
