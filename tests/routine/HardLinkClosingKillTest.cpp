// Closing a routine that has a second name (a hard link), killed (SIGKILL)
// at each of its file-changing calls: such a routine is not compacted, so at
// every kill both names still name the one file, which holds every row when
// read under the other name (which never sees a journal left beside the
// first) and opens under it; the next closing runs to its end.

#include "LifecycleFixture.h"
#include "LifecycleTestSupport.h"

#include "routine/RoutineFiles.h"
#include "testsupport/KillPoint.h"
#include "testsupport/ScriptedPorts.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace lifecycle;
using namespace lifecycletest;

namespace {

const QString kChild = QStringLiteral(VANTREL_FILE_OPERATION_CHILD);
constexpr int kBudget = 40;

ino_t inodeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_ino;
}

class HardLinkClosingKill : public ::testing::Test {
protected:
    void SetUp() override
    {
        useStringsCopy(tmp);
        routine.FileName.clear();
    }
    void TearDown() override { routine.FileName.clear(); }

    TempFolder tmp;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    cRoutine& routine = cRoutine::instance();
};

TEST_F(HardLinkClosingKill, EveryKillLeavesBothNamesOnTheOneWholeFile)
{
    const QString templ = tmp.file(QStringLiteral("template.vtr"));
    makeRoutine(templ);
    const DayNumber today = Days::Today();
    for (int i = 0; i < 40; ++i) {
        const int goal = addGoal(templ, 0, short(i % 3 == 0 ? 3 : 1), 1, today - i % 7, false, 1, 1);
        addEvent(templ, 3, goal, 2, 1, 1, today + i % 5);
    }
    // Rows deleted, so that a compaction would have pages to give back.
    exec(templ, QStringLiteral("DELETE FROM Events WHERE Id % 2 = 0"));
    const QStringList rows = dumpRows(templ);
    const QString path = tmp.file(QStringLiteral("A/Plan.vtr"));
    const QString link = tmp.file(QStringLiteral("B/Hard.vtr"));
    const auto setUp = [&] {
        QDir(tmp.file(QStringLiteral("A"))).removeRecursively();
        QDir(tmp.file(QStringLiteral("B"))).removeRecursively();
        QDir().mkpath(tmp.file(QStringLiteral("A/Plan")));
        QDir().mkpath(tmp.file(QStringLiteral("B")));
        QFile::copy(templ, path);
        QFile::copy(templ, tmp.file(QStringLiteral("A/Plan/Plan.001")));
        ::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData());
    };
    setUp();
    KillPoint::Runner child(kChild, {QStringLiteral("close"), path});
    const std::vector<KillPoint::Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(inodeOf(path), inodeOf(link));
    EXPECT_EQ(dumpRows(link), rows);

    KillPoint::KillAtEachPoint(child, calls, kBudget, setUp, [&] {
        ASSERT_EQ(inodeOf(path), inodeOf(link));
        EXPECT_EQ(dumpRows(link), rows);
        EXPECT_FALSE(QFileInfo::exists(RoutineFiles::CompactionWorkPath(path)));
        // The next closing, through the other name.
        messages.clear();
        routine.OpenThisRoutine(link);
        ASSERT_EQ(routine.FileName, link);
        routine.CloseRoutine();
        EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : "");
        EXPECT_EQ(inodeOf(path), inodeOf(link));
        EXPECT_EQ(dumpRows(path), rows);
    });
}

} // namespace
