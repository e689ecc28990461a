// Deleting an objective or goal removes it for good, bottom-up: its
// resources, challenges and requirements, every supporting event with its
// own branch and recurrence, its success questions, every child goal with
// its branch, and its own row last. A removal that fails part way keeps the
// goal's row with whatever is still under it, so nothing is left without
// its goal. Success creeds and stimulants never hang under a goal.

#include "routine/GoalBranch.h"

#include "items/cEnhancement.h"
#include "items/cEvent.h"
#include "items/cGoal.h"
#include "items/DeleteQuestion.h"
#include "items/EventWalks.h"
#include "items/GoalListRow.h"
#include "platform/db/Database.h"
#include "platform/FeedbackPort.h"
#include "platform/MessagePort.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/OpenRoutinePort.h"
#include "services/UserAction.h"
#include "routine/EventBranch.h"

using EventWalks::RowKind;
using EventWalks::Trail;

namespace {

constexpr char kRemoveMeLabel[] = "cGoal - RemoveMe";

// Whether any row still hangs under the goal.
bool anythingBelow(db::Database& d, int goalId)
{
    return d.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Goals WHERE ParentId = ?) "
                                   "OR EXISTS (SELECT 1 FROM Events WHERE ParentId = ? AND ParentType = ?) "
                                   "OR EXISTS (SELECT 1 FROM Enhancements WHERE ParentId = ? AND ParentType = ? "
                                   "AND EnhancementType = ?) "
                                   "OR EXISTS (SELECT 1 FROM Resources WHERE GoalId = ?) "
                                   "OR EXISTS (SELECT 1 FROM Challenges WHERE GoalId = ?) "
                                   "OR EXISTS (SELECT 1 FROM Requirements WHERE GoalId = ?)"),
                    {goalId, goalId, int(ItemTypeCode::Goal), goalId, int(ItemTypeCode::Goal),
                     int(ItemTypeCode::Question), goalId, goalId, goalId})
        .toBool();
}

} // namespace

bool GoalBranch::Delete()
{
    const RoutineTerms terms = OpenRoutinePort::current().Terms();
    if (!AskToDelete(QStringLiteral("cGoal.Delete_confirmTitle"), QStringLiteral("cGoal.Delete_confirmMsg"),
                     m_goal.ParentId == 0 ? terms.Objective : terms.Goal, m_goal.Title))
        return false;
    // Confirmed: the whole branch goes in one action, or, when any row of it
    // is refused, nothing does and one message says so. Either way the
    // windows are to show the file as it now is.
    UserAction action(UserAction::Repeat::RemovesOnly, m_goal.FileName, UserAction::Item(m_goal.ParentId == 0 ? terms.Objective : terms.Goal,
                                                        m_goal.Title));
    action.Run([&] { RemoveMe(); });
    action.Finish();
    return true;
}

bool GoalBranch::RemoveMe()
{
    Trail trail(kRemoveMeLabel, EventWalks::Failures::PassedOn);
    trail.Enter(RowKind::Goal, m_goal.Id);
    return RemoveMe(trail);
}

bool GoalBranch::RemoveMe(Trail& trail)
{
    bool removed = false;
    Trap(kRemoveMeLabel, [&] {
        // Held open across the branch: the removals below share it.
        db::Database d = db::Database::open(m_goal.FileName);
        if (!d.scalar(QStringLiteral("SELECT Id FROM Goals WHERE Id = ?"), {m_goal.Id}).isValid()) {
            FeedbackPort::current().beep();
            return;
        }
        if (!RemoveDescendants(trail))
            return;
        removed = d.execute(QStringLiteral("DELETE FROM Goals WHERE Id = ?"), {m_goal.Id}) > 0;
    });
    return removed;
}

bool GoalBranch::RemoveDescendants()
{
    Trail trail(kRemoveMeLabel, EventWalks::Failures::PassedOn);
    trail.Enter(RowKind::Goal, m_goal.Id);
    bool all = false;
    Trap(kRemoveMeLabel, [&] { all = RemoveDescendants(trail); });
    return all;
}

bool GoalBranch::RemoveDescendants(Trail& trail)
{
    db::Database d = db::Database::open(m_goal.FileName);
    for (const GoalList list : GoalListRow::AllLists) {
        const QString table = db::quoteIdentifier(GoalListRow::Columns(list).table().name());
        d.execute(QStringLiteral("DELETE FROM %1 WHERE GoalId = ?").arg(table), {m_goal.Id});
    }

    EventWalks::Downward level;
    level.FileName = m_goal.FileName;
    level.ParentId = m_goal.Id;
    level.ParentType = ItemTypeCode::Goal;
    level.ItemOrder = EventWalks::Order::EventsFirst;
    // Each removal reports its own failure and the next item follows.
    level.Event = [](cEvent& e) { EventBranch(e).RemoveMe(); };
    level.Question = [](cEnhancement& q) { q.RemoveMe(); };
    level.Goal = [&](cGoal& g) { GoalBranch(g).RemoveMe(trail); };
    EventWalks::WalkDown(level, trail);
    // An item that could not be removed, or not even loaded, keeps its goal.
    return !anythingBelow(d, m_goal.Id);
}
