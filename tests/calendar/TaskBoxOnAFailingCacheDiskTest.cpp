// A task typed into the calendar's task box while the disk of the cache
// folder, which holds only the sort file, is gone or full (the kill-point
// library failing that folder alone, in a child process: this test program
// run again on its own disabled child test). The routine's disk is well:
// the task is stored once, nothing tells of a file the user never stored
// anything in, and the task list shows the task.

#include "CalendarStartUpFixture.h"

#include "calendar/ui/TaskListView.h"
#include "services/ProgramState.h"
#include "testsupport/KillPoint.h"
#include "testsupport/PinnedToday.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

const QString kTyped = QStringLiteral("Buy milk");
// The folder the child's sort file lies in, which the library fails.
const char* const kCacheFolder = "VANTREL_TEST_CACHE_FOLDER";

int Listed(const TaskListView& list)
{
    int found = 0;
    for (int row = 0; row < list.RowCount(); ++row) {
        for (int column = 0; column < list.ColumnCount(); ++column)
            found += list.CellText(row, column) == kTyped ? 1 : 0;
    }
    return found;
}

class TaskBoxOnAFailingCacheDisk : public calendartest::CalendarStartUp {};

// The child: the calendar on the routine, its task list made once on the
// sort file in the cache folder; then, with that folder's disk failing, the
// task typed and Enter. Says what it saw, a line each.
TEST_F(TaskBoxOnAFailingCacheDisk, DISABLED_Child)
{
    const QString cache = QString::fromLocal8Bit(qgetenv(kCacheFolder));
    ASSERT_FALSE(cache.isEmpty());
    PinnedToday today{Days::Make(2026, 12, 17)};
    ASSERT_NO_FATAL_FAILURE(startOnCalendar(1));
    ProgramState::current().SortDBPath = cache + QStringLiteral("/Vantrel2008.srt");
    cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
    QApplication::processEvents();
    ASSERT_TRUE(QFileInfo::exists(ProgramState::current().SortDBPath));
    const int before = messages.count();

    calendar->txtTask->setFocus();
    QTest::keyClicks(calendar->txtTask, kTyped);
    KillPoint::Arm();
    QTest::keyClick(calendar->txtTask, Qt::Key_Return);
    QApplication::processEvents();
    // A later refresh of the list meets the failing disk as well.
    cWindow::instance().RefreshAllWindows(cWindow::AllWindows);
    QApplication::processEvents();
    KillPoint::Disarm();
    std::printf("boxes %d\n", messages.count() - before);
    for (int i = before; i < messages.count(); ++i)
        std::printf("box\t%s\t%s\n", qPrintable(messages.messages[size_t(i)].title),
                    qPrintable(messages.messages[size_t(i)].prompt));
    std::printf("listed %d\n", Listed(*calendar->ctTaskView));
    std::fflush(stdout);

    closeEverything();
    std::printf("stored %d\n", storedWithText(kTyped));
}

TEST_F(TaskBoxOnAFailingCacheDisk, TheTaskIsStoredOnceListedAndNoFailureOfTheSortFileIsTold)
{
    const QString cache = QDir(tmp.path()).filePath(QStringLiteral("cache"));
    ASSERT_TRUE(QDir().mkpath(cache));
    qputenv(kCacheFolder, QFile::encodeName(cache));
    qputenv("KILLPOINT_ONLY_UNDER", QFile::encodeName(cache));
    KillPoint::Runner child(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--gtest_filter=TaskBoxOnAFailingCacheDisk.DISABLED_Child"),
                             QStringLiteral("--gtest_also_run_disabled_tests")});
    struct Case {
        const char* name;
        KillPoint::Outcome (KillPoint::Runner::*run)(int);
    };
    const Case cases[] = {
        {"the cache folder's disk gone", &KillPoint::Runner::RunDiskGoneFrom},
        {"the cache folder's disk full", &KillPoint::Runner::RunDiskFullFrom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(cache).removeRecursively();
        QDir().mkpath(cache);
        const KillPoint::Outcome outcome = (child.*c.run)(1);
        ASSERT_FALSE(outcome.killed);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
        const QString said = outcome.output;
        EXPECT_TRUE(said.contains(QStringLiteral("boxes 0\n"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("Vantrel2008.srt"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("listed 1\n"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("stored 1\n"))) << said.toStdString();
    }
    qunsetenv("KILLPOINT_ONLY_UNDER");
    qunsetenv(kCacheFolder);
}

} // namespace
