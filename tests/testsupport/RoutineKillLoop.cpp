/*
 * Checks that an action run in a child process leaves a routine's files whole when it is killed or
 * its disk fails. The three loops share one pattern: lay out the files, read the contents, let
 * CountCalls run the action to its end, read the contents again, then repeat the run with a fault
 * at one point after another and compare with those two readings. The counters at the end make
 * sure that the outcomes a loop is about really came up.
 */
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
    // The routine object is shared by the whole process. Its name is emptied here and after each
    // pass, so the later check on FileName can only succeed through that pass's own opening.
    cRoutine& routine = cRoutine::instance();
    routine.FileName.clear();
    const auto setUp = [&] { LayOutCopy(model, path); };
    setUp();
    // A fatal assertion inside a called function ends only that function, so the failure has to be
    // asked for here.
    if (::testing::Test::HasFatalFailure())
        return;
    const QStringList before = contents();
    Runner child(program, arguments);
    const std::vector<Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    const QStringList ranToItsEnd = contents();
    // Were the two readings equal, the comparison in the loop could not tell a kept action from a
    // lost one.
    ASSERT_NE(ranToItsEnd, before);
    if (after)
        *after = ranToItsEnd;

    ScriptedMessagePort messages;
    int whole = 0;
    int none = 0;
    KillAtEachPoint(child, calls, budget, setUp, [&] {
        const QStringList found = contents();
        // Contents that match neither reading fail here but do not stop the loop, and they are
        // counted under `none`.
        EXPECT_TRUE(found == before || found == ranToItsEnd) << found.join(QLatin1Char('\n')).toStdString();
        (found == ranToItsEnd ? whole : none) += 1;
        // Drops what earlier passes left, so the count below belongs to this opening alone.
        messages.clear();
        routine.OpenThisRoutine(path);
        EXPECT_EQ(routine.FileName, path);
        EXPECT_EQ(messages.count(), 0) << (messages.count() ? messages.last().prompt.toStdString() : std::string());
        routine.FileName.clear();
    });
    EXPECT_GT(none, 0);
    EXPECT_GT(whole, 0);
}

void ExpectFailingSyncsToldTruly(Runner& child, const std::function<void()>& prepare,
                                 const std::function<QStringList()>& contents,
                                 const std::function<bool(const Outcome&)>& toldStored)
{
    prepare();
    if (::testing::Test::HasFatalFailure())
        return;
    const QStringList before = contents();
    const std::vector<Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    const QStringList after = contents();
    ASSERT_NE(after, before);

    int stored = 0;
    int refused = 0;
    // The loop is given `prepare` to lay out the files for its runs; the readings taken above stay
    // the measure throughout.
    SyncsFailingFromEachSync(child, calls, prepare, [&](const Outcome& outcome) {
        EXPECT_EQ(outcome.exitCode, 0);
        if (toldStored(outcome)) {
            ++stored;
            EXPECT_EQ(contents(), after) << "told stored: " << outcome.output.toStdString();
            // Leaves only this callback; the loop goes on with the next sync.
            return;
        }
        ++refused;
        EXPECT_EQ(contents(), before) << "told not stored: " << outcome.output.toStdString();
        // No prepare comes before the retry, so it meets the files just as the refused run left
        // them. Matching `after` then also shows that the action was not stored twice.
        const Outcome retry = child.RunSyncsFailingFrom(0);
        EXPECT_TRUE(toldStored(retry)) << "the retry: " << retry.output.toStdString();
        EXPECT_EQ(contents(), after) << "after the retry";
    });
    EXPECT_GT(stored, 0);
    EXPECT_GT(refused, 0);
}

void ExpectDiskGoneThenStoredOnce(Runner& child, const std::function<void()>& prepare,
                                  const std::function<QStringList()>& contents,
                                  const std::function<bool(const Outcome&)>& toldPerhaps)
{
    prepare();
    if (::testing::Test::HasFatalFailure())
        return;
    const QStringList before = contents();
    const std::vector<Call> calls = child.CountCalls();
    ASSERT_FALSE(calls.empty());
    const QStringList after = contents();
    ASSERT_NE(after, before);

    int perhaps = 0;
    // Unlike the loop above, nothing is run again here: the child takes the next step itself, so
    // the contents must equal `after` whatever the user was told.
    DiskGoneFromEachSync(child, calls, prepare, [&](const Outcome& outcome) {
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
        perhaps += toldPerhaps(outcome) ? 1 : 0;
        EXPECT_EQ(contents(), after) << "once the disk is back: " << outcome.output.toStdString();
    });
    // The disk went where nothing could tell whether the file kept it.
    EXPECT_GT(perhaps, 0);
}

} // namespace KillPoint
