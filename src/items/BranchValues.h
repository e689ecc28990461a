#pragma once
// One priority, colour or status given to everything below a goal or a task or
// appointment, at every depth, whatever each item's status or archive flag.

#include <QString>

namespace EventWalks {
class Trail;
}

namespace BranchValues {

enum class Field { Priority, Color, Status };

// Writes `value` into `field` of the questions, supporting events and (under
// a goal, ParentType 2) child goals below the item, then walks on below each
// event and goal. The item itself is left as it is. The caller has entered
// the item in `trail`, whose label reports a loop or a failed save.
void GiveBelow(const QString& fileName, int parentId, short parentType, Field field, int value,
               EventWalks::Trail& trail);

} // namespace BranchValues
