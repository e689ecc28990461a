// A goal's branch walks killed (SIGKILL) at each of their file-changing
// calls in turn: a walk holds its file from its first level to its end, so
// the routine afterwards holds the whole branch changed or none of it.

#include "GoalTestSupport.h"

#include "platform/db/Database.h"
#include "testsupport/KillPoint.h"
#include "testsupport/RoutineBuilder.h"

namespace {

using goaltest::d;

const QString kChild = QStringLiteral(VANTREL_EVENT_WALK_CHILD);
constexpr int kBudget = 40;
constexpr int kChildGoals = 20;

class GoalWalkKill : public goaltest::GoalRoutine {
protected:
    // A goal with kChildGoals goals under it, each with a task and a
    // question: 3 x kChildGoals items below the top.
    int MakeBranch()
    {
        const int top = AddGoal(0, d(2009, 12, 31));
        for (int i = 0; i < kChildGoals; ++i) {
            const int g = AddGoal(top, d(2009, 12, 31));
            RoutineBuilder::AddTask(file, {.parentId = g, .parentType = ItemTypeCode::Goal,
                                           .status = ItemStatus::Active, .archived = false});
            RoutineBuilder::AddQuestion(file, {.parentId = g, .parentType = ItemTypeCode::Goal,
                                               .status = ItemStatus::Active, .archived = false});
        }
        return top;
    }

    // The items below the top that the walk changed.
    int Changed(const QString& path, const QString& condition, int top)
    {
        db::Database db = db::Database::open(path);
        return db.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Goals WHERE %1 AND Id <> ?) + "
                                        "(SELECT COUNT(*) FROM Events WHERE %1) + "
                                        "(SELECT COUNT(*) FROM Enhancements WHERE %1)")
                             .arg(condition),
                         {top})
            .toInt();
    }
};

TEST_F(GoalWalkKill, TheBranchIsChangedWholeOrNotAtAll)
{
    const int top = MakeBranch();
    struct Case {
        const char* walk;
        QString changed;
    };
    const Case cases[] = {
        {"goal-status", QStringLiteral("Status = 3")},
        {"goal-archive", QStringLiteral("IsArchived <> 0")},
    };
    const QString path = tmp.file(QStringLiteral("Killed.vtr"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.walk);
        KillPoint::Runner child(kChild, {path, QString::number(top), QString::fromLatin1(c.walk)});
        KillPoint::KillOverCopiesOf(
            child, file, path, kBudget,
            [&] {
                const int changed = Changed(path, c.changed, top);
                EXPECT_TRUE(changed == 0 || changed == 3 * kChildGoals) << changed;
            },
            [&] { ASSERT_EQ(Changed(path, c.changed, top), 3 * kChildGoals); });
        if (HasFatalFailure())
            return;
    }
}

} // namespace
