// A daily-review session run without the window: the manager confirmed or
// cancelled, the bar as each step leaves it, and the record of the session
// for today, written once per run by Next onto the last step or by Done on
// it, with the coach redrawn when it is written.

#include "items/EngineFixture.h"

#include "reports/DRSessionRun.h"
#include "review/cDRManager.h"
#include "testsupport/ScriptedDRManager.h"

#include <QStringList>

namespace {

using namespace enginetest;

// The bar as the run left it.
struct Bar : DRSessionBar {
    void ShowSessionBar(bool s) override { shown = s; }
    void SetSessionName(const QString& title) override { name = title; }
    void SetProgress(int s, int step) override
    {
        steps = s;
        value = step;
    }
    void SetBackEnabled(bool e) override { back = e; }
    void SetNextEnabled(bool e) override { next = e; }
    void ShowDone(bool s) override { done = s; }

    bool shown = false;
    QString name;
    int steps = -1;
    int value = -1;
    bool back = true;
    bool next = true;
    bool done = false;
};

// The window: each rebuild runs a build's bar update, as the window's
// build does, and notes the type it builds.
struct Window : DRSessionWindow {
    void Rebuild() override
    {
        built << reportType;
        if (run)
            run->UpdateBar();
    }
    void ReloadReportList() override { ++reloads; }
    void RedrawCoach() override { ++coachRedraws; }

    DRSessionRun* run = nullptr;
    qint32 reportType = 0;
    QList<qint32> built;
    int reloads = 0;
    int coachRedraws = 0;
};

class DRSessionRunTest : public EngineRoutine {
protected:
    void SetUp() override
    {
        EngineRoutine::SetUp();
        window.run = &run;
    }

    // The session's stored steps replaced, then loaded as the window loads it.
    void Session(qint32 id, const std::vector<qint32>& steps)
    {
        session.Clear();
        session.Id = id;
        ASSERT_TRUE(session.ReplaceSteps(steps));
        session.LoadSession();
    }

    int TimesPerformed(qint32 id) const
    {
        db::Database d = db::Database::open(file);
        return d.scalar(QStringLiteral("SELECT COALESCE(SUM(TimesPerformed), 0) FROM DRResults WHERE SessionId = ? "
                                       "AND PerformDate = ?"),
                        {id, kToday})
            .toInt();
    }

    // The run's Start as a build of type 15 calls it.
    void Start()
    {
        window.reportType = 15;
        run.Start();
    }

    ScriptedDRManager manager;
    cDRManager session;
    Bar bar;
    Window window;
    qint32 lastReportType = 0;
    DRSessionRun run{session, window.reportType, lastReportType, bar, window};
};

TEST_F(DRSessionRunTest, TheManagerConfirmedStartsOnStepOneAndCancelledGoesBackToTheLastChosenReport)
{
    Session(1, {4, 8, 13});
    Start();
    EXPECT_EQ(manager.shownFor, std::vector<qint32>{1});
    EXPECT_TRUE(run.Running());
    EXPECT_EQ(window.reportType, 4);
    EXPECT_EQ(window.built, QList<qint32>{4}) << "the first step is built from inside the build";
    EXPECT_TRUE(bar.shown);
    EXPECT_EQ(bar.name, session.Title);
    EXPECT_EQ(bar.steps, 3);
    EXPECT_EQ(bar.value, 1);
    EXPECT_FALSE(bar.back);
    EXPECT_TRUE(bar.next);
    EXPECT_FALSE(bar.done);

    struct Case {
        const char* name;
        qint32 last;
    };
    for (const Case c : {Case{"no report chosen yet", 0}, Case{"the list's last choice", 7}}) {
        SCOPED_TRACE(c.name);
        Session(1, {4});
        window.built.clear();
        window.reloads = 0;
        manager.cancel = true;
        lastReportType = c.last;
        Start();
        EXPECT_FALSE(run.Running());
        EXPECT_EQ(window.reportType, c.last);
        EXPECT_EQ(window.reloads, 1);
        EXPECT_TRUE(window.built.isEmpty()) << "the area keeps what it showed";
        EXPECT_EQ(TimesPerformed(1), 0);
    }
}

TEST_F(DRSessionRunTest, NextOntoTheLastStepRecordsOnceAndBackAndNextAgainRecordNothingMore)
{
    Session(2, {1, 8, 12});
    Start();
    run.Next();
    EXPECT_EQ(window.reportType, 8);
    EXPECT_EQ(bar.value, 2);
    EXPECT_TRUE(bar.back);
    EXPECT_TRUE(bar.next);
    EXPECT_FALSE(bar.done);
    EXPECT_EQ(TimesPerformed(2), 0);

    run.Next();
    EXPECT_EQ(window.reportType, 12);
    EXPECT_EQ(TimesPerformed(2), 1);
    EXPECT_EQ(window.coachRedraws, 1);
    EXPECT_FALSE(bar.next);
    EXPECT_TRUE(bar.done) << "Done in place of Cancel on the last step";

    run.Back();
    EXPECT_EQ(window.reportType, 8);
    EXPECT_TRUE(bar.done) << "Done stays after going back";
    EXPECT_TRUE(bar.next);
    run.Back();
    EXPECT_EQ(window.reportType, 1);
    EXPECT_FALSE(bar.back) << "Back is off on step 1, also after going back";
    run.Back();
    EXPECT_EQ(session.CurStep, 1);
    EXPECT_EQ(window.reportType, 1);
    run.Next();
    run.Next();
    EXPECT_EQ(TimesPerformed(2), 1);
    EXPECT_EQ(window.coachRedraws, 1);

    // Done on the last step of a run that Next recorded: still one record.
    run.Done();
    EXPECT_FALSE(run.Running());
    EXPECT_EQ(TimesPerformed(2), 1);
    EXPECT_FALSE(bar.shown);
    EXPECT_FALSE(bar.done);
    EXPECT_TRUE(bar.back);
    EXPECT_TRUE(bar.next);
    EXPECT_EQ(window.built.last(), 12) << "the step's report stays";

    // A second run on the same day counts a second performance.
    Start();
    run.Next();
    run.Next();
    EXPECT_EQ(TimesPerformed(2), 2);
    EXPECT_EQ(window.coachRedraws, 2);
}

TEST_F(DRSessionRunTest, AOneStepSessionShowsDoneAtOnceAndDoneAloneRecordsIt)
{
    Session(3, {16});
    Start();
    EXPECT_TRUE(bar.done);
    EXPECT_TRUE(bar.next);
    EXPECT_FALSE(bar.back);
    run.Done();
    EXPECT_EQ(TimesPerformed(3), 1);
    EXPECT_EQ(window.coachRedraws, 1);
    EXPECT_FALSE(run.Running());

    // Next on it records, Done then adds nothing.
    Start();
    run.Next();
    EXPECT_EQ(TimesPerformed(3), 2);
    EXPECT_FALSE(bar.next);
    run.Done();
    EXPECT_EQ(TimesPerformed(3), 2);
}

TEST_F(DRSessionRunTest, CancelAndDoneBeforeTheLastStepRecordNothing)
{
    Session(1, {1, 2, 3});
    Start();
    run.Next();
    run.Cancel();
    EXPECT_FALSE(run.Running());
    EXPECT_EQ(window.reportType, 2) << "the step that was current stays";
    EXPECT_EQ(window.built.last(), 2);

    // Done shows only once the last step was reached; after Back it ends
    // the run without a second record.
    Start();
    run.Next();
    run.Next();
    run.Back();
    run.Done();
    EXPECT_EQ(TimesPerformed(1), 1);
    EXPECT_EQ(window.coachRedraws, 1);
}

TEST_F(DRSessionRunTest, ASessionWithoutStepsShowsThePerformanceReport)
{
    Session(1, {4});
    session.ClearSteps();
    Start();
    EXPECT_EQ(window.reportType, 11);
}

} // namespace
