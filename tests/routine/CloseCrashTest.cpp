// The closing killed (SIGKILL) at each of its steps, and while it works on
// each of them: every time the routine opens again with every row it had.

#include "LifecycleFixture.h"

#include "services/ProgramState.h"
#include "testsupport/ScriptedPorts.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace lifecycle;

namespace {

TEST(CloseCrash, RoutineOpensIntactAfterAKillAtEveryStep)
{
    TempFolder tmp;
    useStringsCopy(tmp);
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    const QString path = tmp.file(QStringLiteral("Plan.vtr"));
    makeRoutine(path);
    const DayNumber today = Days::Today();
    for (int i = 0; i < 200; ++i) {
        const int goal = addGoal(path, 0, short(i % 3 == 0 ? 3 : 1), 1, today - i % 7, false, 1, 1);
        const int task = addEvent(path, 3, goal, 2, 1, 1, today + i % 5);
        addOccurrence(path, task, today - i % 11, 1);
    }
    const QStringList rows = dumpRows(path);
    cRoutine& routine = cRoutine::instance();

    for (const char* mode : {"close", "run"}) {
        for (int step = int(cRoutine::CloseStep::Layout); step <= int(cRoutine::CloseStep::Done); ++step) {
            SCOPED_TRACE(QStringLiteral("%1 at step %2").arg(QLatin1String(mode)).arg(step).toStdString());
            QProcess helper;
            helper.start(QStringLiteral(VANTREL_CLOSE_CRASH_HELPER),
                         {QLatin1String(mode), path, QString::number(step)});
            QByteArray said;
            while (!said.contains('\n') && helper.waitForReadyRead(30000))
                said += helper.readAllStandardOutput();
            EXPECT_TRUE(said.startsWith(QByteArray("step ") + QByteArray::number(step) + '\n')) << said.constData();
            helper.kill();
            ASSERT_TRUE(helper.waitForFinished(30000));
            // Held at the step, it is killed there; working on, it may have
            // finished the last steps before the kill arrives.
            if (QLatin1String(mode) == QLatin1String("close")) {
                EXPECT_EQ(helper.exitStatus(), QProcess::CrashExit);
            }

            messages.clear();
            routine.OpenThisRoutine(path);
            ASSERT_EQ(routine.FileName, path) << "opening after the kill";
            EXPECT_EQ(messages.count(), 0);
            EXPECT_EQ(dumpRows(path), rows);
            // Let go without closing, so the next helper may open it.
            routine.FileName.clear();
            RoutineLock::Release();
        }
    }
}

} // namespace
