// The routine's file operations killed (SIGKILL) at each of their
// file-changing calls in turn: creation, restore, backup and closing. After
// every kill the routine's name holds a whole routine (or, for a creation,
// none), no data is lost, and the next run of the operation cleans up what
// the killed one left.

#include "LifecycleFixture.h"
#include "LifecycleTestSupport.h"

#include "routine/RoutineFiles.h"
#include "routine/basBKRestore.h"
#include "routine/basNBBackup.h"
#include "services/Goal.h"
#include "testsupport/KillPoint.h"
#include "testsupport/ScriptedPorts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace lifecycle;
using namespace lifecycletest;

namespace {

const QString kChild = QStringLiteral(VANTREL_FILE_OPERATION_CHILD);

// Far more kill points than a loop of under a minute allows are sampled
// down to about this many; every call that is not a data write is always
// among them.
constexpr int kBudget = 60;

class FileKill : public ::testing::Test {
protected:
    void SetUp() override
    {
        useStringsCopy(tmp);
        routine.FileName.clear();
    }
    void TearDown() override { routine.FileName.clear(); }

    // Whether the file is a whole routine: it passes the file-type test and
    // holds the first rows and Preferences row of a new routine.
    void expectWholeRoutine(const QString& path)
    {
        ASSERT_TRUE(Goal::IsOurFileType(path));
        EXPECT_EQ(count(path, QStringLiteral("Preferences")), 1);
        EXPECT_EQ(count(path, QStringLiteral("Priorities")), 17);
        EXPECT_EQ(count(path, QStringLiteral("Times")), 96);
        EXPECT_EQ(count(path, QStringLiteral("DRSessions")), 3);
        EXPECT_EQ(count(path, QStringLiteral("DRSteps")), 20);
        EXPECT_EQ(count(path, QStringLiteral("ScratchPad")), 1);
        db::Database d = db::Database::open(path);
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT First || ' ' || Last FROM Preferences")).toString(),
                  QStringLiteral("Ann Lee"));
    }

    // Opens the routine as the user would: no message, and it is open.
    void expectOpens(const QString& path)
    {
        messages.clear();
        routine.OpenThisRoutine(path);
        EXPECT_EQ(routine.FileName, path);
        EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : std::string());
        routine.FileName.clear();
    }

    TempFolder tmp;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    cRoutine& routine = cRoutine::instance();
};

TEST_F(FileKill, CreationLeavesNoRoutineOrAWholeOneAndTheNameFree)
{
    const QString folder = tmp.file(QStringLiteral("files"));
    const QString path = folder + QStringLiteral("/Plan.vtr");
    QDir().mkpath(folder);
    KillPoint::Runner child(kChild, {QStringLiteral("create"), path});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    expectWholeRoutine(path);

    QElapsedTimer clock;
    clock.start();
    int none = 0;
    int whole = 0;
    for (const int n : KillPoint::PointsToStopAt(calls, kBudget)) {
        SCOPED_TRACE(QStringLiteral("killed at call %1 (%2 %3)")
                         .arg(n)
                         .arg(calls[size_t(n - 1)].kind, calls[size_t(n - 1)].path)
                         .toStdString());
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        ASSERT_TRUE(child.RunKilledAt(n).killed);

        if (QFileInfo::exists(path)) {
            ++whole;
            expectWholeRoutine(path);
            expectOpens(path);
        } else {
            ++none;
            // The name is free: creating it again works, and leaves no work
            // file of the killed creation behind.
            messages.clear();
            makeRoutine(path);
            EXPECT_EQ(messages.count(), 0);
            expectWholeRoutine(path);
            EXPECT_EQ(namesIn(folder), QStringList{QStringLiteral("Plan.vtr")});
        }
    }
    EXPECT_GT(none, 0);
    EXPECT_GT(whole, 0);
    RecordProperty("loop_ms", int(clock.elapsed()));
}

} // namespace
