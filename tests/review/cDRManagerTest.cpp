// The daily-review session on routines made by the program's own creation
// code: loading by id, the current step's report, the record of
// performances as the coach reads it, the steps' rewrites, new rows, the
// sessions a new routine holds and the manager reached through its port.

#include "ReviewFixture.h"

#include "platform/db/TableDef.h"
#include "review/cDRManager.h"
#include "routine/DailyChecklist.h"
#include "schema/RoutineSchema.h"
#include "services/Goal.h"
#include "testsupport/ScriptedDRManager.h"
#include "testsupport/TriggersRun.h"

#include <functional>

using namespace reviewtest;

namespace {

// Runs cDRManager against a routine file and checks both the object's fields and the rows it
// leaves behind. A test usually changes the tables by SQL or through storeSteps, takes an object
// from Loaded or Worn, makes one call and compares. The base fixture supplies the shared state:
// the open file, the count of beeps and the recorded messages. An object needs its Id before
// LoadSession, since the load goes by Id, and CurStep has to be set after it, since a load that
// finds its row puts the step back to 1.
class DRSessions : public ReviewRoutine {
protected:
    // An object that has held something, to show what a load keeps.
    static cDRManager Worn(qint32 id)
    {
        // The values are ones that a load of these sessions would not give: the new routine's
        // sessions have 7 or 6 steps, so a 5 afterwards was kept, not read.
        cDRManager s;
        s.Clear();
        s.Title = QStringLiteral("Before");
        s.NumSteps = 5;
        s.CurStep = 4;
        s.IsActive = true;
        s.SessionRecorded = true;
        s.Id = id;
        return s;
    }

    static cDRManager Loaded(qint32 id)
    {
        // No outcome is checked here. A caller that may ask for a missing row has to look at the
        // Id, which is then -1.
        cDRManager s;
        s.Clear();
        s.Id = id;
        s.LoadSession();
        return s;
    }

    // Makes the given steps the session's whole list; an empty list leaves it without steps. For
    // {16, 11, 16} the table gets 16, 99, 11, 99, 16, 99, and a load must count 3. The 99s belong
    // to session 1, so this helper does not suit session 1 itself.
    void storeSteps(qint32 session, const Steps& steps)
    {
        exec(QStringLiteral("DELETE FROM DRSteps WHERE DRSessionId = ?"), {session});
        cDRManager s;
        s.Id = session;
        for (const qint32 step : steps) {
            // AddStep needs just the Id, so the object is not loaded first. A failed ASSERT leaves
            // this helper but not the calling test.
            ASSERT_TRUE(s.AddStep(step));
            // Another session's step between them: a session's steps are
            // its own rows, in the order they were stored.
            exec(QStringLiteral("INSERT INTO DRSteps (DRSessionId, ReportType) VALUES (1, 99)"));
        }
    }
};

TEST_F(DRSessions, LoadSessionByIdKeepsWhatItCannotRead)
{
    struct Case {
        const char* name;
        const char* change;  // SQL run on the routine first, or null
        qint32 id;
        qint32 idAfter;
        const char* title;
        short numSteps, curStep;
        bool cleared;  // the first step current, not active, not recorded
        int beeps;
    };
    // Three outcomes are told apart: an Id that is no session changes nothing, a missing row
    // changes the Id alone and beeps, and a found row resets the step and both flags. The Null
    // title belongs to the last group: "Before" stays while 7 steps are read.
    const Case cases[] = {
        {"Id 0 is no session", nullptr, 0, 0, "Before", 5, 4, false, 0},
        {"Id 4 is no session", nullptr, 4, 4, "Before", 5, 4, false, 0},
        {"Id -1 is no session", nullptr, -1, -1, "Before", 5, 4, false, 0},
        {"a missing row beeps and gives -1", "DELETE FROM DRSessions WHERE Id = 2", 2, -1, "Before", 5, 4, false, 1},
        {"a Null title keeps the object's", "UPDATE DRSessions SET Title = NULL WHERE Id = 2", 2, 2, "Before", 7, 1,
         true, 0},
        {"the AM session", nullptr, 1, 1, "Morning Review", 7, 1, true, 0},
        {"the weekend session", nullptr, 3, 3, "Weekend Review", 6, 1, true, 0},
        {"a session without steps", "DELETE FROM DRSteps WHERE DRSessionId = 3", 3, 3, "Weekend Review", 0, 1, true,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases delete or change rows, so each starts from a new file and their order does
        // not matter.
        openFreshRoutine();
        if (c.change)
            exec(QString::fromLatin1(c.change));
        // The counter runs on across cases, so it goes back to 0 to make each expected number the
        // case's own.
        feedback.beeps = 0;
        cDRManager s = Worn(c.id);
        s.LoadSession();
        EXPECT_EQ(s.Id, c.idAfter);
        EXPECT_EQ(s.Title, QString::fromUtf8(c.title));
        EXPECT_EQ(s.NumSteps, c.numSteps);
        EXPECT_EQ(s.CurStep, c.curStep);
        // Worn sets both flags to true, so a true here means that the load left them alone.
        EXPECT_EQ(s.IsActive, !c.cleared);
        EXPECT_EQ(s.SessionRecorded, !c.cleared);
        EXPECT_EQ(feedback.beeps, c.beeps);
        EXPECT_EQ(messages.count(), 0);
    }

    // The stored days, times and date come with the session.
    exec(QStringLiteral("UPDATE DRSessions SET TimesADay = 2, CreateDate = 40000 WHERE Id = 3"));
    // This still runs on the routine of the last case, whose weekend session has lost its steps;
    // the fields of its row load all the same.
    const cDRManager weekend = Loaded(3);
    EXPECT_EQ(weekend.Weekdays, WeekdaySet::Weekend());
    EXPECT_EQ(weekend.TimesPerDay, 2);
    EXPECT_EQ(weekend.CreateDate, 40000);
}

TEST_F(DRSessions, GetCurReportAnswersTheStepOfCurStep)
{
    // Both the answer and the step afterwards are checked, because GetCurReport may change
    // CurStep.
    struct Case {
        const char* name;
        Steps steps;
        short curStep;
        qint32 report;
        short curStepAfter;
    };
    // Report 6 is left out so that position and report differ at the end: CurStep 9 is lowered to
    // 7, and the seventh step is report 8.
    const Steps seven{1, 2, 3, 4, 5, 7, 8};
    const Case cases[] = {
        {"no steps answer the performance report", {}, 3, 11, 3},
        {"a step beyond the last is lowered to it", seven, 9, 8, 7},
        {"step 0 answers the first and stays", seven, 0, 1, 0},
        {"a step inside", seven, 4, 4, 4},
        {"repeated reports are separate steps: 1", {16, 11, 16}, 1, 16, 1},
        {"repeated reports are separate steps: 2", {16, 11, 16}, 2, 11, 2},
        {"repeated reports are separate steps: 3", {16, 11, 16}, 3, 16, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeSteps(2, c.steps);
        cDRManager s = Loaded(2);
        EXPECT_EQ(s.NumSteps, short(c.steps.size()));
        // Set after the load, which would put it back to 1.
        s.CurStep = c.curStep;
        EXPECT_EQ(s.GetCurReport(), c.report);
        EXPECT_EQ(s.CurStep, c.curStepAfter);
    }
    EXPECT_EQ(messages.count(), 0);

    // A failure is reported under the procedure's label and answers 0.
    exec(QStringLiteral("DROP TABLE DRSteps"));
    // Worn claims 5 steps without reading the table, so the missing table is met first in
    // GetCurReport and not in a load.
    cDRManager s = Worn(1);
    EXPECT_EQ(s.GetCurReport(), 0);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cDRManager - GetCurReport")));
}

TEST_F(DRSessions, APerformanceIsRecordedOncePerLoadingInOneRowPerSessionAndDay)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    const QString day = QString::number(kToday);
    // Asks DailyChecklist instead of reading the rows, so the test also fails if writer and reader
    // disagree about session or day.
    const auto performed = [&](qint32 session, DayNumber on) {
        return DailyChecklist::WasSessionPerformed(file, session, on);
    };
    EXPECT_FALSE(performed(1, kToday));

    cDRManager first = Loaded(1);
    first.RecordDRSessionAsPerformed();
    EXPECT_TRUE(first.SessionRecorded);
    // Each entry reads session/day/count, so a second performance on the same day shows as a
    // higher count and not as another entry.
    EXPECT_EQ(results(), QStringList{QStringLiteral("1/%1/1").arg(day)});
    EXPECT_TRUE(performed(1, kToday)) << "the coach counts what was recorded";
    EXPECT_FALSE(performed(2, kToday));

    first.RecordDRSessionAsPerformed();
    EXPECT_EQ(results(), QStringList{QStringLiteral("1/%1/1").arg(day)}) << "once per object";

    // Loading clears SessionRecorded, which is what held back the second call on the first object.
    cDRManager again = Loaded(1);
    again.RecordDRSessionAsPerformed();
    EXPECT_EQ(results(), QStringList{QStringLiteral("1/%1/2").arg(day)}) << "a new loading counts again";

    // A later day gets a row of its own, and the earlier row keeps its count of 2.
    ProgramState::current().TodayDate = kToday + 1;
    cDRManager nextDay = Loaded(1);
    nextDay.RecordDRSessionAsPerformed();
    EXPECT_EQ(results(), QStringList({QStringLiteral("1/%1/2").arg(day), QStringLiteral("1/%1/1").arg(kToday + 1)}));
    EXPECT_TRUE(performed(1, kToday + 1));

    // A failed record is reported, stays unrecorded, and the next call records.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON DRResults BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    cDRManager pm = Loaded(2);
    pm.RecordDRSessionAsPerformed();
    // The flag must stay false after a failure, or the same object could not record on the later
    // call.
    EXPECT_FALSE(pm.SessionRecorded);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cDRManager - RecordDRSessionAsPerformed")));
    EXPECT_FALSE(performed(2, kToday + 1));
    exec(QStringLiteral("DROP TRIGGER refuse"));
    pm.RecordDRSessionAsPerformed();
    EXPECT_TRUE(pm.SessionRecorded);
    EXPECT_TRUE(performed(2, kToday + 1));
    // Session 1 on two days and session 2 on the second day make three rows; the refused insert
    // left none.
    EXPECT_EQ(results().size(), 3);
}

TEST_F(DRSessions, ClearStepsAndReplaceStepsTouchOnlyTheSessionsSteps)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    cDRManager am = Loaded(1);
    // Puts a row into DRResults first, so that there is something for ClearSteps to leave alone.
    am.RecordDRSessionAsPerformed();
    am.ClearSteps();
    EXPECT_EQ(stepsOf(1), Steps{});
    EXPECT_EQ(stepsOf(2), kPMSteps);
    EXPECT_EQ(Loaded(1).Title, QStringLiteral("Morning Review")) << "the session's row stays";
    EXPECT_EQ(results().size(), 1) << "its results stay";
    EXPECT_EQ(Loaded(1).GetCurReport(), 11);

    ASSERT_TRUE(am.ReplaceSteps({13, 16, 13}));
    EXPECT_EQ(stepsOf(1), Steps({13, 16, 13}));
    EXPECT_EQ(am.NumSteps, 3);

    // A step that cannot be stored leaves the old steps, none lost.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON DRSteps WHEN NEW.ReportType = 4 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Report 1 is accepted before 4 is refused, so both the removal of the old steps and the
    // insert of 1 have to be undone.
    EXPECT_FALSE(am.ReplaceSteps({1, 4, 16}));
    EXPECT_EQ(stepsOf(1), Steps({13, 16, 13}));
    EXPECT_EQ(am.NumSteps, 3);
    ASSERT_EQ(messages.count(), 1);
    // The one message carries AddStep's label; ReplaceSteps adds none of its own.
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("cDRManager - AddStep")));
}

TEST_F(DRSessions, NewRowsTakeTheNextIdsAndUpdateRewritesTheRow)
{
    // An empty table, as a new routine has it.
    file = tmp.file(QStringLiteral("Empty.vtr"));
    {
        // The steps table is needed as well, because a load counts the session's steps. The block
        // ends the database object's life before the manager uses the file.
        db::Database d = db::Database::create(file);
        d.appendTable(RoutineSchema::DRSessions().def);
        d.appendTable(RoutineSchema::DRSteps().def);
    }
    cRoutine::instance().FileName = file;
    cDRManager s;
    s.Clear();
    s.Title = QStringLiteral("Lunch");
    // The same object is added three times: the Id it already holds is not reused, and each call
    // puts the new row's Id into it.
    for (const qint32 expected : {1, 2, 3}) {
        ASSERT_TRUE(s.AddToDatabase());
        EXPECT_EQ(s.Id, expected);
    }

    // Update finds its row by Id, so setting 2 turns the object from the third row to the second.
    s.Id = 2;
    s.Title = QStringLiteral("Noon");
    s.Weekdays = WeekdaySet::Weekend();
    s.TimesPerDay = 3;
    s.Update();
    const cDRManager noon = Loaded(2);
    EXPECT_EQ(noon.Title, QStringLiteral("Noon"));
    EXPECT_EQ(noon.Weekdays, WeekdaySet::Weekend());
    EXPECT_EQ(noon.TimesPerDay, 3);
    EXPECT_EQ(Loaded(1).Title, QStringLiteral("Lunch"));

    s.Id = 7;
    s.Update();
    // One beep over the whole test also shows that the three additions and the first Update were
    // silent.
    EXPECT_EQ(feedback.beeps, 1) << "a missing row beeps and writes nothing";
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(DRSessions, ANewRoutineHoldsTheThreeSessionsAndTheirSteps)
{
    struct Expected {
        qint32 id;
        const char* title;
        WeekdaySet days;
        Steps steps;
    };
    const Expected sessions[] = {
        {1, "Morning Review", WeekdaySet::Workdays(), kAMSteps},
        {2, "Evening Review", WeekdaySet::Workdays(), kPMSteps},
        {3, "Weekend Review", WeekdaySet::Weekend(), kWeekendSteps},
    };
    db::Database d = db::Database::open(file);
    // The loop looks up known Ids and would not notice a fourth session; the count does.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM DRSessions")).toInt(), 3);
    for (const Expected& e : sessions) {
        SCOPED_TRACE(e.title);
        const cDRManager s = Loaded(e.id);
        EXPECT_EQ(s.Title, QString::fromUtf8(e.title));
        EXPECT_EQ(s.Weekdays, e.days);
        EXPECT_EQ(s.TimesPerDay, 1);
        EXPECT_EQ(s.NumSteps, short(e.steps.size()));
        EXPECT_EQ(stepsOf(e.id), e.steps);
    }
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT COUNT(*) FROM DRResults")).toInt(), 0);
}

TEST_F(DRSessions, ShowManagerStartsTheSessionTheManagerShowedLast)
{
    ScriptedDRManager manager;
    cDRManager s = Loaded(1);
    // Away from 1, so that the restart by ShowManager can be seen.
    s.CurStep = 5;

    manager.switchTo = 3;
    s.ShowManager();
    // The manager was opened for session 1, the Id held before the switch to 3.
    EXPECT_EQ(manager.shownFor, std::vector<qint32>{1});
    EXPECT_TRUE(s.IsActive);
    EXPECT_EQ(s.CurStep, 1);
    EXPECT_EQ(s.Id, 3);
    EXPECT_EQ(s.Title, QStringLiteral("Weekend Review"));
    EXPECT_EQ(s.NumSteps, 6);

    // Cancel decides IsActive and nothing about the session: the object goes from 3 to 2 although
    // it is not started.
    manager.cancel = true;
    manager.switchTo = 2;
    s.CurStep = 4;
    s.ShowManager();
    EXPECT_FALSE(s.IsActive);
    EXPECT_EQ(s.Id, 2) << "a cancelled manager still leaves the session it showed";
}

} // namespace
