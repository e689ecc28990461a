// The coach's daily checklist: each test answers true and false on a small
// routine, and the session tests look at the day they are given.

#include "LifecycleFixture.h"

#include "routine/RoutineStatistics.h"
#include "routine/SupportCountsOfOpening.h"
#include "testsupport/ScriptedPorts.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace lifecycle;

namespace {

// The suite builds one base routine and the tests work on copies of it. They never call
// OpenThisRoutine: they put a path in the shared cRoutine's FileName and ask the checklist, so no
// login runs first and the answers rest on the rows a test wrote itself.
class Checklist : public ::testing::Test {
protected:
    // The test framework calls this before any fixture object exists, so what it fills must be
    // static. Building a whole routine is left to this one place, and the cases below only copy
    // the file.
    static void SetUpTestSuite()
    {
        s_tmp = new TempFolder;
        useStringsCopy(*s_tmp);
        s_base = s_tmp->file(QStringLiteral("Base.vtr"));
        makeRoutine(s_base);
    }
    static void TearDownTestSuite()
    {
        delete s_tmp;
        s_tmp = nullptr;
    }
    // A session test given day 0 looks at TodayDate, and the overdue and due-today rows are dated
    // from kToday, so both must be the same day whatever the machine's clock says.
    void SetUp() override { ProgramState::current().TodayDate = kToday; }
    // The routine is the process's single instance, so a name left here would still be set when
    // the next test begins.
    void TearDown() override { routine.FileName.clear(); }

    // A fresh copy of the empty routine, open as the routine.
    QString freshRoutine()
    {
        const QString path = s_tmp->file(QStringLiteral("Case%1.vtr").arg(++m_cases));
        QFile::copy(s_base, path);
        // Naming the file is all the checklist needs, since its methods read the routine found
        // under FileName.
        routine.FileName = path;
        return path;
    }

    // Fixed so that the weekdays are known: the session test counts back from it to a Saturday.
    // Day numbers are plain integers, so t - 1 is Tuesday the 11th.
    static inline const DayNumber kToday = Days::Make(2025, 3, 12);  // a Wednesday
    static inline TempFolder* s_tmp = nullptr;
    static inline QString s_base;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    cRoutine& routine = cRoutine::instance();
    int m_cases = 0;
};

// Every case checks all four answers, so a row meant to turn one of them also shows that it leaves
// the other three alone. An empty routine gives true, true, false, true: nothing is overdue, open
// today or short of support, but no journal entry exists.
TEST_F(Checklist, EachTestTrueAndFalse)
{
    const DayNumber t = kToday;
    struct Case {
        const char* name;
        // Writes the case's rows into the file whose path it is given. It runs in the loop below,
        // after the file has been made and named as the routine.
        std::function<void(const QString&)> rows;
        // The expected answers are given by position in each case, in the order the loop asks for
        // them: false, true, false, true means that only the past-due test fails.
        bool pastDueManaged, todaysCompleted, journalMade, supportMaintained;
    };
    // The cases sit on both sides of each limit. Status 1 is active and 3 completed; a goal or
    // task dated t - 1 is overdue, while one dated t is not, and a task or appointment dated t
    // turns the second answer instead. An archived item is left out of the past-due and today's
    // tests, yet an archived active goal still counts as short of support.
    const Case cases[] = {
        {"empty routine", [](const QString&) {}, true, true, false, true},
        {"objective overdue and active", [&](const QString& p) { addGoal(p, 0, 1, 1, t - 1); }, false, true, false, true},
        {"objective overdue but completed", [&](const QString& p) { addGoal(p, 0, 3, 1, t - 1); }, true, true, false, true},
        {"objective due today", [&](const QString& p) { addGoal(p, 0, 1, 1, t); }, true, true, false, true},
        {"goal overdue and active",
         [&](const QString& p) { addGoal(p, addGoal(p, 0, 1, 0, t), 1, 1, t - 5); }, false, true, false, true},
        {"undated goal with an old date", [&](const QString& p) { addGoal(p, 0, 1, 0, t - 5); }, true, true, false, true},
        {"archived overdue goal left out", [&](const QString& p) { addGoal(p, 0, 1, 1, t - 5, true); }, true, true,
         false, true},
        {"task overdue", [&](const QString& p) { addEvent(p, 3, 0, 8, 1, 1, t - 1); }, false, true, false, true},
        {"appointment overdue", [&](const QString& p) { addEvent(p, 4, 0, 8, 1, 1, t - 1); }, false, true, false, true},
        {"archived overdue task left out", [&](const QString& p) { addEvent(p, 3, 0, 8, 1, 1, t - 1, true); }, true,
         true, false, true},
        {"recurring task counts by its occurrences",
         [&](const QString& p) { addEvent(p, 3, 0, 8, 1, 1, t - 1, false, true); }, true, true, false, true},
        {"occurrence overdue",
         [&](const QString& p) { addOccurrence(p, addEvent(p, 4, 0, 8, 1, 0, t - 9, false, true), t - 1, 1); }, false,
         true, false, true},
        {"deleted occurrence overdue",
         [&](const QString& p) { addOccurrence(p, addEvent(p, 4, 0, 8, 1, 0, t - 9, false, true), t - 1, 1, true); },
         true, true, false, true},
        {"task due today", [&](const QString& p) { addEvent(p, 3, 0, 8, 1, 1, t); }, true, false, false, true},
        {"appointment due today", [&](const QString& p) { addEvent(p, 4, 0, 8, 1, 1, t); }, true, false, false, true},
        {"task due today completed", [&](const QString& p) { addEvent(p, 3, 0, 8, 3, 1, t); }, true, true, false, true},
        {"archived task due today", [&](const QString& p) { addEvent(p, 3, 0, 8, 1, 1, t, true); }, true, true, false,
         true},
        {"undated task dated today", [&](const QString& p) { addEvent(p, 3, 0, 8, 1, 0, t); }, true, true, false, true},
        {"occurrence today",
         [&](const QString& p) { addOccurrence(p, addEvent(p, 4, 0, 8, 1, 0, t - 9, false, true), t, 1); }, true,
         false, false, true},
        {"deleted occurrence today",
         [&](const QString& p) { addOccurrence(p, addEvent(p, 4, 0, 8, 1, 0, t - 9, false, true), t, 1, true); }, true,
         true, false, true},
        {"completed occurrences overdue and today",
         [&](const QString& p) {
             // The event is undated and recurring, so only its occurrences can count. Both are
             // completed, so yesterday's is not past due and today's is not left to do.
             const int e = addEvent(p, 4, 0, 8, 1, 0, t - 9, false, true);
             addOccurrence(p, e, t - 1, 3);
             addOccurrence(p, e, t, 3);
         },
         true, true, false, true},
        {"journal entry today",
         [&](const QString& p) { exec(p, QStringLiteral("INSERT INTO Journal (EntryDate) VALUES (?)"), {t}); }, true,
         true, true, true},
        {"journal entry yesterday only",
         [&](const QString& p) { exec(p, QStringLiteral("INSERT INTO Journal (EntryDate) VALUES (?)"), {t - 1}); },
         true, true, false, true},
        {"goal wants two child goals, has one",
         [&](const QString& p) { addGoal(p, addGoal(p, 0, 1, 0, t, false, 2, 0), 1, 0, t); }, true, true, false, false},
        {"goal wants two child goals, has two",
         [&](const QString& p) {
             // The goal asks for two child goals and no task. The children ask for nothing
             // themselves, so the answer depends on this goal alone; with one child, as in the
             // case before, it is false.
             const int g = addGoal(p, 0, 1, 0, t, false, 2, 0);
             addGoal(p, g, 1, 0, t);
             addGoal(p, g, 1, 0, t);
         },
         true, true, false, true},
        {"goal wants a task, has only a completed one",
         [&](const QString& p) { addEvent(p, 3, addGoal(p, 0, 1, 0, t, false, 0, 1), 2, 3, 0, t + 1); }, true, true,
         false, false},
        {"goal wants a task and has it",
         [&](const QString& p) { addEvent(p, 3, addGoal(p, 0, 1, 0, t, false, 0, 1), 2, 1, 0, t + 1); }, true, true,
         false, true},
        {"goal without a count of goals wants two, has one",
         [&](const QString& p) {
             // The task added below meets the goal's wish for one, which leaves the number of
             // child goals to decide the answer.
             const int g = addGoal(p, 0, 1, 0, t, false, 0, 1);
             // A missing count is read as two, not as none: were it read as none, the single child
             // here would be enough and the answer would be true.
             exec(p, QStringLiteral("UPDATE Goals SET GoalSupport = NULL WHERE Id = ?"), {g});
             addGoal(p, g, 1, 0, t);
             addEvent(p, 3, g, 2, 1, 0, t + 1);
         },
         true, true, false, false},
        {"goal without a count of goals wants two, has two",
         [&](const QString& p) {
             // Same goal with one more child: two wanted, two found, so the answer turns to true.
             const int g = addGoal(p, 0, 1, 0, t, false, 0, 1);
             exec(p, QStringLiteral("UPDATE Goals SET GoalSupport = NULL WHERE Id = ?"), {g});
             addGoal(p, g, 1, 0, t);
             addGoal(p, g, 1, 0, t);
             addEvent(p, 3, g, 2, 1, 0, t + 1);
         },
         true, true, false, true},
        {"archived active goal short of support",
         [&](const QString& p) { addGoal(p, 0, 1, 0, t, true, 1, 0); }, true, true, false, false},
        {"completed goal short of support", [&](const QString& p) { addGoal(p, 0, 3, 0, t, false, 1, 0); }, true, true,
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.rows(freshRoutine());
        EXPECT_EQ(routine.ChecklistArePastDueItemsManaged(), c.pastDueManaged);
        EXPECT_EQ(routine.ChecklistAreTodaysEventsCompleted(), c.todaysCompleted);
        EXPECT_EQ(routine.ChecklistWasJournalEntryMade(), c.journalMade);
        EXPECT_EQ(routine.ChecklistIsSupportStructureMaintained(), c.supportMaintained);
    }
    // A test that fails to read the file reports it and returns its starting answer, which for
    // past-due items is the true that many cases expect. No message means the answers came from
    // the rows.
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Checklist, SessionTestsLookAtTheDayGivenOrToday)
{
    const QString p = freshRoutine();
    // The 12th less four days is Saturday the 8th.
    const DayNumber saturday = kToday - 4;
    // The second argument is the kind of session: 1 for AM, 2 for PM and 3 for weekend.
    addSession(p, 1, saturday);  // an AM session on a Saturday
    addSession(p, 2, kToday);
    addSession(p, 3, kToday - 1);
    EXPECT_TRUE(routine.ChecklistWasAMSessionPerformed(saturday));
    // Day 0 stands for today, which holds only a PM session.
    EXPECT_FALSE(routine.ChecklistWasAMSessionPerformed(0));
    EXPECT_TRUE(routine.ChecklistWasPMSessionPerformed(0));
    EXPECT_FALSE(routine.ChecklistWasPMSessionPerformed(saturday));
    // That day is a Tuesday: the kind of the session decides, not the weekday it was held on.
    EXPECT_TRUE(routine.ChecklistWasWeekendSessionPerformed(kToday - 1));
    EXPECT_FALSE(routine.ChecklistWasWeekendSessionPerformed(0));
}

// One opening counts the support once: the login's statistics count it,
// and the checklist answers from those counts, whatever the rows say since;
// outside an opening each asks the rows.
TEST_F(Checklist, AnOpeningCountsTheSupportOnce)
{
    const QString p = freshRoutine();
    // The goal asks for one task and this is its only one, so completing it leaves the goal
    // unsupported.
    const int task = addEvent(p, 3, addGoal(p, 0, 1, 0, kToday, false, 0, 1), 2, 1, 0, kToday + 1);
    const auto completeTask = [&] { exec(p, QStringLiteral("UPDATE Events SET Status = 3 WHERE Id = ?"), {task}); };
    {
        // The counts are kept for as long as this object lives, so the count, the change and the
        // question must all stay inside the block.
        const SupportCountsOfOpening opening;
        // Must come before the task is completed, because this call takes the count that the
        // checklist answers from below.
        EXPECT_EQ(RoutineStatistics::CountPerformance(p, kToday, 0).NumActiveGoalsSufficientlySupported, 1);
        completeTask();
        EXPECT_TRUE(routine.ChecklistIsSupportStructureMaintained());
    }
    // With the opening ended, the same question goes to the rows and finds the completed task,
    // which is no support.
    EXPECT_FALSE(routine.ChecklistIsSupportStructureMaintained());
    EXPECT_EQ(RoutineStatistics::CountPerformance(p, kToday, 0).NumActiveGoalsSufficientlySupported, 0);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Checklist, FailureIsReportedAndAnswersTheStartingAnswer)
{
    // The path lies in the suite's folder, but nothing creates the file.
    routine.FileName = s_tmp->file(QStringLiteral("missing.vtr"));
    // True is also what an empty routine answers, so the answer alone doesn't show the failure;
    // the message does.
    EXPECT_TRUE(routine.ChecklistArePastDueItemsManaged());
    EXPECT_FALSE(routine.ChecklistWasJournalEntryMade());
    EXPECT_FALSE(routine.ChecklistWasAMSessionPerformed(0));
    // The missing file, a failure of the file, is told once for the command
    // in plain words naming it, whichever test met it first.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.messages[0].prompt.contains(QStringLiteral("missing.vtr")));
    // The message must not carry the name of the method that failed.
    EXPECT_FALSE(messages.messages[0].prompt.contains(QStringLiteral("cRoutine - ChecklistArePastDueItemsManaged")));
}

} // namespace
