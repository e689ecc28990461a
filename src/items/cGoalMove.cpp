// Moving an objective or goal under another goal of its file, or making it
// an objective, once the parent rules have accepted the new place, with the
// dates of its branch or of its ancestors repaired as the user chose.

#include "items/cGoal.h"

#include "items/ParentRules.h"
#include "items/TreeNodeKey.h"

bool cGoal::MoveTo(const QString& theParent)
{
    // "z0" reads as 0: the goal becomes an objective. A key whose rest is no
    // number fails to the caller before anything changes.
    const int parentId = TreeNodeKey::Read(theParent).Id();
    // The rules refuse a parent from the goal's own branch, and may set
    // ADate in memory; Update stores it with the new parent.
    return ParentRules::MoveAsChecked(*this, CanThisBeMyParent(parentId, FileName, false),
                                      [parentId](cGoal& goal) { goal.ParentId = parentId; });
}
