// Where a goal may stand: the state rules (an active goal under an active
// parent, an unarchived goal under an unarchived parent), the date order
// between the goal, its parent and its branch, and the questions about a
// goal's place in the hierarchy.

#include "items/cGoal.h"

#include "items/EventWalks.h"
#include "items/ItemHierarchy.h"
#include "items/ItemRef.h"
#include "items/ParentRules.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/cKVError.h"
#include "services/modFuncs.h"

#include <vector>

ParentCheckResult cGoal::CanThisBeMyParent(int theParentId, const QString& theFilename, bool isCopyMode)
{
    static const ParentRules::Asking asking{"cGoal.CanThisBeMyParent_", false};
    cGoal parent;
    const ParentRules::Reading reading{
        .parent =
            [&] {
                LoadItem(ItemRef{theFilename, ItemTypeCode::Goal, theParentId}, parent);
                return ParentRules::ParentFacts{parent.GetMaximumADate(), parent.Status, parent.IsArchived};
            },
        .parentInBranch = [&] { return modFuncs::IsSameFile(theFilename, FileName) && parent.IsAncestor(Id); },
        // A goal not stored yet has no branch: its own date stands for it.
        .branchLatest = [&] { return Id != 0 ? ChildsLongestAdate() : ADate; },
    };
    return ParentRules::Check(asking, {Id, IsDated(), ADate, Status, IsArchived}, theParentId, isCopyMode, reading);
}

bool cGoal::IsAncestor(int theGoalId)
{
    bool result = false;
    EventWalks::Trail trail("cGoal - IsAncestor");
    Trap(trail.Label(), [&] {
        db::Database d = db::Database::open(FileName);
        if (Id == theGoalId) {
            result = true;
            return;
        }
        if (Id > 0)
            trail.Enter(EventWalks::RowKind::Goal, Id);
        const auto reached = [&](const ItemRef& at) { return at.Id == theGoalId; };
        // Only the parent link is read of each goal; a missing row or a Null
        // ends the walk at the top.
        const ItemHierarchy::Ended end =
            ItemHierarchy::Climb(FileName, {ParentId, ItemTypeCode::Goal}, trail, reached, [&](const ItemRef& at) {
                const int parent = d.scalar(QStringLiteral("SELECT ParentId FROM Goals WHERE Id = ?"), {at.Id}).toInt();
                return ItemHierarchy::Step{ItemHierarchy::Step::Next, {parent, ItemTypeCode::Goal}};
            });
        result = end.How == ItemHierarchy::End::Stopped;
    });
    return result;
}

bool cGoal::IsThisGoalInMyGoalBranch(int goalID)
{
    EventWalks::Trail trail("cGoal - IsThisItemInGoalBranch");
    return IsThisGoalInMyGoalBranch(goalID, trail);
}

bool cGoal::IsThisGoalInMyGoalBranch(int goalID, EventWalks::Trail& trail)
{
    bool result = false;
    Trap(trail.Label(), [&] {
        if (Id == goalID) {
            result = true;
            return;
        }
        if (!trail.Enter(EventWalks::RowKind::Goal, Id))
            return;
        std::vector<int> children;
        {
            db::Database d = db::Database::open(FileName);
            for (db::Query q(d, QStringLiteral("SELECT Id FROM Goals WHERE ParentId = ? ORDER BY Id"), {Id}); q.next();)
                children.push_back(q.toInt(0));
        }
        for (int id : children) {
            cGoal child = LoadItem<cGoal>(FileName, id);
            if (child.IsThisGoalInMyGoalBranch(goalID, trail)) {
                result = true;
                return;
            }
        }
    });
    return result;
}

int cGoal::GetObjId()
{
    if (ParentId <= 0)
        return Id;
    int result = 0;
    EventWalks::Trail trail("cGoal - GetObjId");
    Trap(trail.Label(), [&] {
        if (Id > 0)
            trail.Enter(EventWalks::RowKind::Goal, Id);
        const ItemHierarchy::Ended top =
            ItemHierarchy::ObjectiveAbove(FileName, {ParentId, ItemTypeCode::Goal}, trail, ItemHierarchy::StoredLink);
        // A missing goal answers -1, the Id its load leaves; a loop 0.
        if (top.How == ItemHierarchy::End::Stopped)
            result = top.At.Id;
        else if (top.How == ItemHierarchy::End::MissingRow)
            result = -1;
    });
    return result;
}
