// Where a goal may stand: the state rules (an active goal under an active
// parent, an unarchived goal under an unarchived parent), the date order
// between the goal, its parent and its branch, and the questions about a
// goal's place in the hierarchy.

#include "items/cGoal.h"

#include "items/LoopGuard.h"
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
                parent.SetDefaults();
                parent.FileName = theFilename;
                parent.Id = theParentId;
                parent.Load();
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
    Trap("cGoal - IsAncestor", [&] {
        db::Database d = db::Database::open(FileName);
        if (Id == theGoalId) {
            result = true;
            return;
        }
        LoopGuard visited("Goals");
        if (Id > 0)
            visited.enter(Id);
        for (int p = ParentId; p > 0;) {
            if (p == theGoalId) {
                result = true;
                return;
            }
            visited.enter(p);
            // A missing row or a Null ends the walk.
            p = d.scalar(QStringLiteral("SELECT ParentId FROM Goals WHERE Id = ?"), {p}).toInt();
        }
    });
    return result;
}

bool cGoal::IsThisGoalInMyGoalBranch(int goalID)
{
    LoopGuard visited("Goals");
    return IsThisGoalInMyGoalBranch(goalID, visited);
}

bool cGoal::IsThisGoalInMyGoalBranch(int goalID, LoopGuard& visited)
{
    bool result = false;
    Trap("cGoal - IsThisItemInGoalBranch", [&] {
        if (Id == goalID) {
            result = true;
            return;
        }
        visited.enter(Id);
        std::vector<int> children;
        {
            db::Database d = db::Database::open(FileName);
            for (db::Query q(d, QStringLiteral("SELECT Id FROM Goals WHERE ParentId = ? ORDER BY Id"), {Id}); q.next();)
                children.push_back(q.toInt(0));
        }
        for (int id : children) {
            cGoal child = LoadedGoal(id);
            if (child.IsThisGoalInMyGoalBranch(goalID, visited)) {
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
    Trap("cGoal - GetObjId", [&] {
        LoopGuard visited("Goals");
        if (Id > 0)
            visited.enter(Id);
        for (int p = ParentId;;) {
            visited.enter(p);
            const cGoal ancestor = LoadedGoal(p);
            // A missing row answers -1, the Id its load leaves.
            if (ancestor.ParentId <= 0) {
                result = ancestor.Id;
                return;
            }
            p = ancestor.ParentId;
        }
    });
    return result;
}
