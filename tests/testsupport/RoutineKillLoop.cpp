#include "testsupport/RoutineKillLoop.h"

#include "routine/cRoutine.h"
#include "testsupport/KillPoint.h"
#include "testsupport/ScriptedPorts.h"

#include <gtest/gtest.h>

namespace KillPoint {

void ExpectRoutineWholeOrNothing(const QString& program, const QStringList& arguments, const QString& model,
                                 const QString& path, int budget, const std::function<QStringList()>& contents,
                                 QStringList* after)
{
    cRoutine& routine = cRoutine::instance();
    routine.FileName.clear();
    const auto setUp = [&] { LayOutCopy(model, path); };
    setUp();
    if (::testing::Test::HasFatalFailure())
        return;
    const QStringList before = contents();
    Runner child(program, arguments);
    const std::vector<Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    const QStringList ranToItsEnd = contents();
    ASSERT_NE(ranToItsEnd, before);
    if (after)
        *after = ranToItsEnd;

    ScriptedMessagePort messages;
    int whole = 0;
    int none = 0;
    KillAtEachPoint(child, calls, budget, setUp, [&] {
        const QStringList found = contents();
        EXPECT_TRUE(found == before || found == ranToItsEnd) << found.join(QLatin1Char('\n')).toStdString();
        (found == ranToItsEnd ? whole : none) += 1;
        messages.clear();
        routine.OpenThisRoutine(path);
        EXPECT_EQ(routine.FileName, path);
        EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : std::string());
        routine.FileName.clear();
    });
    EXPECT_GT(none, 0);
    EXPECT_GT(whole, 0);
}

} // namespace KillPoint
