// The program's start: which routine the main window opens (the command
// line, else the start-up routine, else the routine manager), the refusal
// of a second running copy, and the exit closing the open routine.

#include "UiTestSupport.h"

#include "mainwindow/mdiMain.h"
#include "routine/cGlobalSettings.h"
#include "routine/cRoutine.h"
#include "services/cWindow.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/ScriptedPorts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <gtest/gtest.h>

namespace {

class MainWindowStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The start points the strings database beside the test program,
        // where there is none; the per-user copy is read in its place.
        const QString strings = tmp.file(QStringLiteral("strings.vtt"));
        CopyBuiltStrings(strings);
        cTranslator::SetUserCopyPath(strings);
        Goal::StringsDBPath = strings;

        cWindow::instance().reset();
        cRoutine& r = cRoutine::instance();
        r.FileName.clear();
        plan = tmp.file(QStringLiteral("Plan.vtr"));
        r.CreateNew(QStringLiteral("Ann"), QStringLiteral("Lee"), plan, QString());
        r.CloseRoutine();
        ASSERT_TRUE(QFile::exists(plan));
    }
    void TearDown() override
    {
        cRoutine::instance().CloseRoutine();
        cRoutine::instance().FileName.clear();
        cWindow::instance().reset();
    }

    static void setStartUpRoutine(const QString& path)
    {
        cGlobalSettings::instance().LoadOnStartUp = path;
        cGlobalSettings::instance().UpdateLoadOnStartUp();
    }

    TempFolder tmp;
    QString plan;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
};

} // namespace

TEST_F(MainWindowStart, OpensTheCommandLineRoutineElseTheStartUpRoutineElseShowsTheManager)
{
    const QString missing = tmp.file(QStringLiteral("Gone.vtr"));
    struct Case {
        const char* name;
        QString commandLine;
        QString startUp;
        bool opened;
    };
    const Case cases[] = {
        {"command line names the routine", plan, QString(), true},
        {"command line names no file, a good start-up routine is not tried", missing, plan, false},
        {"command line in quotes is no path", QLatin1Char('"') + plan + QLatin1Char('"'), plan, false},
        {"command line with a blank added is no path", plan + QLatin1Char(' '), QString(), false},
        {"no command line, the start-up routine", QString(), plan, true},
        {"no command line, a stale start-up routine", QString(), missing, false},
        {"no command line, no start-up routine", QString(), QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setStartUpRoutine(c.startUp);
        {
            mdiMain window;
            ASSERT_TRUE(window.Load(c.commandLine));
            EXPECT_EQ(cRoutine::instance().FileName, c.opened ? plan : QString());
            const bool managerShown = cWindow::instance().IsWindowOpen(QStringLiteral("RtnManager")) > -1;
            EXPECT_EQ(managerShown, !c.opened);
            EXPECT_EQ(window.mnuFileClose->isEnabled(), c.opened);
            const QString caption = uitest::text("mdiMain.Caption");
            // The title names the open routine; the maximised manager adds
            // its own caption.
            if (c.opened)
                EXPECT_EQ(window.windowTitle(), caption + QStringLiteral(" - Plan.vtr"));
            else
                EXPECT_EQ(window.windowTitle(), caption + QStringLiteral(" - [File Options]"));
            EXPECT_EQ(window.sbrNameValue->text(), c.opened ? QStringLiteral("Ann Lee") : QString());
            // The exit closes the routine and lets the window go.
            EXPECT_TRUE(window.close());
            EXPECT_FALSE(cRoutine::instance().IsOpen());
        }
        EXPECT_EQ(messages.count(), 0);
    }
    // The start sets the paths of the program's own databases.
    EXPECT_EQ(Goal::StringsDBPath, cTranslator::InstalledStringsDatabasePath());
    EXPECT_TRUE(Goal::SortDBPath.endsWith(QStringLiteral("/Vantrel2008.srt")));
}

TEST_F(MainWindowStart, ASecondRunningCopyIsToldAndOpensNothing)
{
    setStartUpRoutine(plan);
    QDir().mkpath(QFileInfo(mdiMain::InstanceLockPath()).absolutePath());
    QLockFile running(mdiMain::InstanceLockPath());
    ASSERT_TRUE(running.tryLock(0));

    mdiMain window;
    EXPECT_FALSE(window.Load(QString()));
    EXPECT_EQ(feedback.beeps, 1);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().icon, MsgIcon::Critical);
    EXPECT_EQ(messages.last().prompt, QStringLiteral("Kestova Vantrel is already running!"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Already Running"));
    EXPECT_FALSE(cRoutine::instance().IsOpen());
    EXPECT_EQ(cWindow::instance().IsWindowOpen(QStringLiteral("RtnManager")), -1);

    // Once the first copy has gone, a new start runs.
    running.unlock();
    mdiMain next;
    EXPECT_TRUE(next.Load(QString()));
    EXPECT_EQ(cRoutine::instance().FileName, plan);
}
