// A branch walk killed (SIGKILL) at each of its file-changing calls in turn:
// the walk holds its file from its first level to its end, so the routine
// afterwards holds the whole branch changed or none of it.

#include "EventTestSupport.h"

#include "testsupport/KillPoint.h"

using eventtest::d;

namespace {

const QString kChild = QStringLiteral(VANTREL_EVENT_WALK_CHILD);
constexpr int kBudget = 40;
constexpr int kSupporting = 30;

class EventWalkKill : public eventtest::EventRoutine {
protected:
    // A task with kSupporting tasks under it, each with a question and a
    // task of its own: 3 x kSupporting items below the top.
    int MakeBranch()
    {
        const auto task = [&](int parentId, short parentType) {
            return RoutineBuilder::AddTask(
                file, {.parentId = parentId, .parentType = parentType, .status = ItemStatus::Active});
        };
        const int top = task(0, ItemTypeCode::None);
        for (int i = 0; i < kSupporting; ++i) {
            const int e = task(top, ItemTypeCode::Task);
            task(e, ItemTypeCode::Task);
            RoutineBuilder::AddQuestion(
                file, {.parentId = e, .parentType = ItemTypeCode::Task, .status = ItemStatus::Active});
        }
        return top;
    }
    int Completed(const QString& path)
    {
        db::Database db = db::Database::open(path);
        return db.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Events WHERE Status = 3) + "
                                        "(SELECT COUNT(*) FROM Enhancements WHERE Status = 3)"))
            .toInt();
    }
};

TEST_F(EventWalkKill, TheBranchIsChangedWholeOrNotAtAll)
{
    const int top = MakeBranch();
    const QString path = tmp.file(QStringLiteral("Killed.vtr"));
    KillPoint::Runner child(kChild, {path, QString::number(top)});
    KillPoint::KillOverCopiesOf(
        child, file, path, kBudget,
        [&] {
            const int completed = Completed(path);
            EXPECT_TRUE(completed == 0 || completed == 3 * kSupporting) << completed;
        },
        [&] { ASSERT_EQ(Completed(path), 3 * kSupporting); });
}

} // namespace
