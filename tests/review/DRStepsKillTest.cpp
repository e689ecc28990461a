// The steps of a session replaced by the daily-review manager's OK, killed
// (SIGKILL) at each of its file-changing calls in turn: the routine
// afterwards holds the old steps or the new ones, never a part of either.

#include "ReviewFixture.h"

#include "testsupport/KillPoint.h"

using namespace reviewtest;

namespace {

const QString kChild = QStringLiteral(VANTREL_DRSTEPS_KILL_CHILD);
constexpr int kBudget = 40;

class DRStepsKill : public ReviewRoutine {
};

TEST_F(DRStepsKill, TheSessionKeepsItsOldStepsOrHoldsTheNewOnes)
{
    const Steps replacement{13, 4, 16, 12, 12, 1, 9, 10};
    QStringList arguments{file, QStringLiteral("1")};
    for (const qint32 type : replacement)
        arguments << QString::number(type);
    const QString original = tmp.file(QStringLiteral("Original.vtr"));
    ASSERT_TRUE(QFile::copy(file, original));
    const auto setUp = [&] {
        QFile::remove(file);
        QFile::remove(file + QStringLiteral("-journal"));
        ASSERT_TRUE(QFile::copy(original, file));
    };

    KillPoint::Runner child(kChild, arguments);
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    ASSERT_EQ(stepsOf(1), replacement);

    KillPoint::KillAtEachPoint(child, calls, kBudget, setUp, [&] {
        const Steps after = stepsOf(1);
        EXPECT_TRUE(after == kAMSteps || after == replacement) << after.size() << " steps";
        EXPECT_EQ(stepsOf(2), kPMSteps);
    });
}

} // namespace
