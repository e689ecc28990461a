// A report's steps: what a step adds runs before the steps that waited, a
// step failing inside a trapped group is reported under the group's label
// and only the rest of that group is left out, and one failing outside
// every group ends the steps and reaches the caller.

#include "reports/ReportSteps.h"

#include "platform/AppError.h"
#include "testsupport/ScriptedPorts.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

ReportSteps::Step Log(QStringList& log, const QString& name)
{
    return [&log, name](ReportSteps&) { log << name; };
}

ReportSteps::Step Fail(QStringList& log, const QString& name)
{
    return [&log, name](ReportSteps&) {
        log << name;
        throw AppError(3021, QStringLiteral("No current record."));
    };
}

TEST(ReportSteps, WhatAStepAddsRunsBeforeTheStepsThatWaited)
{
    QStringList log;
    ReportSteps steps;
    steps.Add([&log](ReportSteps& s) {
        log << QStringLiteral("read");
        // Each item, with what hangs below it, before the next item.
        s.AddEach(3, [&log](ReportSteps& s, std::size_t i) {
            log << QStringLiteral("item %1").arg(i);
            if (i == 1)
                s.Add(Log(log, QStringLiteral("below item 1")));
        });
    });
    steps.Add(Log(log, QStringLiteral("next body")));
    int run = 0;
    while (steps.RunNext())
        ++run;
    EXPECT_EQ(log.join(QLatin1Char(',')),
              QStringLiteral("read,item 0,item 1,below item 1,item 2,next body"));
    EXPECT_EQ(run, 6) << "one step a call";
    EXPECT_TRUE(steps.Done());
}

TEST(ReportSteps, AFailureInAGroupLeavesOutOnlyTheRestOfThatGroup)
{
    ScriptedMessagePort messages;
    QStringList log;
    ReportSteps steps;
    steps.BeginTrapped("Outer - Level");
    steps.Add(Log(log, QStringLiteral("a")));
    steps.BeginTrapped("Inner - Level");
    steps.Add([&log](ReportSteps& s) {
        log << QStringLiteral("b");
        // Added by the failing step: never run.
        s.Add(Log(log, QStringLiteral("added by b")));
        throw AppError(3021, QStringLiteral("No current record."));
    });
    steps.Add(Log(log, QStringLiteral("c")));
    steps.BeginTrapped("Innermost - Level");
    steps.Add(Log(log, QStringLiteral("d")));
    steps.EndTrapped();
    steps.EndTrapped();
    steps.Add(Log(log, QStringLiteral("e")));
    steps.Add(Fail(log, QStringLiteral("f")));
    steps.Add(Log(log, QStringLiteral("g")));
    steps.EndTrapped();
    steps.Add(Log(log, QStringLiteral("h")));
    steps.RunAll();
    EXPECT_EQ(log.join(QLatin1Char(',')), QStringLiteral("a,b,e,f,h"));
    ASSERT_EQ(messages.count(), 2);
    EXPECT_TRUE(messages.messages[0].prompt.contains(QLatin1String("Inner - Level")));
    EXPECT_TRUE(messages.messages[1].prompt.contains(QLatin1String("Outer - Level")));
}

TEST(ReportSteps, AFailureOutsideEveryGroupEndsTheStepsAndReachesTheCaller)
{
    ScriptedMessagePort messages;
    QStringList log;
    ReportSteps steps;
    steps.Add(Log(log, QStringLiteral("a")));
    steps.Add(Fail(log, QStringLiteral("b")));
    steps.BeginTrapped("Body - Level");
    steps.Add(Log(log, QStringLiteral("c")));
    steps.EndTrapped();
    EXPECT_TRUE(steps.RunNext());
    EXPECT_THROW(steps.RunNext(), AppError);
    EXPECT_TRUE(steps.Done());
    EXPECT_FALSE(steps.RunNext());
    EXPECT_EQ(log.join(QLatin1Char(',')), QStringLiteral("a,b"));
    EXPECT_EQ(messages.count(), 0);

    // Steps added afterwards run as a new build's, outside the old group.
    steps.Add(Fail(log, QStringLiteral("d")));
    EXPECT_THROW(steps.RunAll(), AppError);
    EXPECT_EQ(messages.count(), 0);
}

} // namespace
