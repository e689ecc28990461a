// Where a goal may stand: the state rules (an active goal under an active
// parent, an unarchived goal under an unarchived parent), the date order
// between the goal, its parent and its branch, whether a goal lies in its
// branch, and moving it once the rules accept the new place.

#include "routine/GoalBranch.h"

#include "items/EventWalks.h"
#include "items/ItemHierarchy.h"
#include "items/ItemRef.h"
#include "items/ParentRules.h"
#include "items/TreeNodeKey.h"
#include "items/cGoal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/cKVError.h"
#include "services/modFuncs.h"

#include <vector>

namespace {

using EventWalks::Branch;

// The child goals of a branch as a source of the downward walk, by id
// alone: one query a level, no row loaded. Stops going down once `goalId`
// is found.
class GoalsBelow {
public:
    GoalsBelow(const char* label, const QString& file, int goalId)
        : m_label(label)
        , m_file(file)
        , m_goalId(goalId)
    {
    }

    bool Found() const { return m_found; }

    EventWalks::BranchOrder Order() const { return EventWalks::ReportOrder; }

    template <typename Body>
    void Level(const ItemRef&, Body&& body)
    {
        Trap(m_label, body);
    }

    std::vector<int> Rows(const ItemRef& parent, Branch branch) const
    {
        std::vector<int> ids;
        if (branch != Branch::Goals || m_found)
            return ids;
        db::Database d = db::Database::open(parent.File);
        for (db::Query q(d, QStringLiteral("SELECT Id FROM Goals WHERE ParentId = ? ORDER BY Id"), {parent.Id});
             q.next();)
            ids.push_back(q.toInt(0));
        return ids;
    }

    ItemRef RefOf(int id, Branch) const { return ItemRef{m_file, ItemTypeCode::Goal, id}; }

    template <typename Fn>
    void Step(Fn&& fn)
    {
        fn();
    }

    bool Takes(int, Branch, const ItemRef&) const { return !m_found; }

    bool Visit(int id, Branch, const ItemRef&, int)
    {
        m_found = id == m_goalId;
        return !m_found;
    }

private:
    const char* m_label;
    QString m_file;
    int m_goalId;
    bool m_found = false;
};

} // namespace

ParentCheckResult GoalBranch::CanThisBeMyParent(int theParentId, const QString& theFilename, bool isCopyMode)
{
    static const ParentRules::Asking asking{"cGoal.CanThisBeMyParent_", false};
    cGoal parent;
    const ParentRules::Reading reading{
        .parent =
            [&] {
                LoadItem(ItemRef{theFilename, ItemTypeCode::Goal, theParentId}, parent);
                return ParentRules::ParentFacts{ItemHierarchy::GetMaximumADate(parent), parent.Status,
                                                parent.IsArchived, [&parent] { return ItemAction::Name(parent); }};
            },
        .parentInBranch =
            [&] {
                return modFuncs::IsSameFile(theFilename, m_goal.FileName)
                       && ItemHierarchy::IsAncestor(parent, m_goal.Id);
            },
        // A goal not stored yet has no branch: its own date stands for it.
        .branchLatest = [&] { return m_goal.Id != 0 ? ChildsLongestAdate() : m_goal.ADate; },
    };
    // Named by the place it is to take: under a parent it is a goal, not an
    // objective, whatever its row says yet.
    const auto name = [&] {
        cGoal placed = m_goal;
        placed.ParentId = theParentId > 0 ? theParentId : 0;
        return ItemAction::Name(placed);
    };
    return ParentRules::Check(asking,
                              {m_goal.Id, m_goal.IsDated(), m_goal.ADate, m_goal.Status, m_goal.IsArchived, name},
                              theParentId, isCopyMode, reading);
}

bool GoalBranch::IsThisGoalInMyGoalBranch(int goalID)
{
    if (m_goal.Id == goalID)
        return true;
    EventWalks::Trail trail("cGoal - IsThisItemInGoalBranch");
    GoalsBelow below(trail.Label(), m_goal.FileName, goalID);
    if (trail.Enter(EventWalks::RowKind::Goal, m_goal.Id))
        EventWalks::Descendants(ItemRef{m_goal.FileName, ItemTypeCode::Goal, m_goal.Id}, below, trail);
    return below.Found();
}

bool GoalBranch::MoveTo(const QString& theParent)
{
    // "z0" reads as 0: the goal becomes an objective. A key whose rest is no
    // number fails to the caller before anything changes.
    const int parentId = TreeNodeKey::Read(theParent).Id();
    // The rules refuse a parent from the goal's own branch, and may set
    // ADate in memory; Update stores it with the new parent.
    return ParentRules::MoveAsChecked<GoalBranch>(m_goal, CanThisBeMyParent(parentId, m_goal.FileName, false),
                                                  [parentId](cGoal& goal) { goal.ParentId = parentId; });
}
