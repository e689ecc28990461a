// The login, performance and success-indicator statistics over one small
// routine: login days and sessions by weekday, the past and active counts
// for the whole routine and for each objective, and the whole percentages.

#include "LifecycleFixture.h"

#include "platform/AppError.h"
#include "routine/RoutineStatistics.h"
#include "testsupport/ScriptedPorts.h"

#include <gtest/gtest.h>

using namespace lifecycle;

namespace {

TEST(WholePercent, FlooredForMotivationRoundedToEvenForTheOthers)
{
    struct Case {
        const char* name;
        qint64 part, whole;
        short floored, rounded;
    };
    const Case cases[] = {
        {"29 of 50", 29, 50, 58, 58},
        {"57 of 100", 57, 100, 57, 57},
        {"58 of 100", 58, 100, 58, 58},
        {"10 of 11", 10, 11, 90, 91},
        {"1 of 8: 12.5 to even", 1, 8, 12, 12},
        {"3 of 8: 37.5 to even", 3, 8, 37, 38},
        {"5 of 8: 62.5 to even", 5, 8, 62, 62},
        {"2 of 3", 2, 3, 66, 67},
        {"nothing to count", 0, 0, 0, 0},
        {"whole below zero", 3, -1, 0, 0},
        {"all of it", 7, 7, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoutineStatistics::FlooredPercent(c.part, c.whole), c.floored);
        EXPECT_EQ(RoutineStatistics::RoundedPercent(c.part, c.whole), c.rounded);
    }
    EXPECT_THROW(RoutineStatistics::FlooredPercent(400, 1), AppError) << "beyond 16 bits";
}

class Statistics : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_tmp = new TempFolder;
        useStringsCopy(*s_tmp);
        s_path = s_tmp->file(QStringLiteral("Stats.vtr"));
        makeRoutine(s_path);
        const QString& p = s_path;
        const DayNumber t = kToday;
        exec(p, QStringLiteral("DELETE FROM LogInfo"));

        // Logins on Friday 7, Saturday 8, Sunday 9 and Monday 10 March.
        for (const DayNumber day : {t - 5, t - 4, t - 3, t - 2})
            addLogin(p, day);
        addSession(p, 1, t - 2);  // AM on Monday
        addSession(p, 2, t - 2);  // PM on Monday
        addSession(p, 3, t - 4);  // weekend session on Saturday
        addSession(p, 1, t - 4);  // an AM session on Saturday counts nothing
        addSession(p, 3, t - 5);  // a weekend session on Friday counts nothing
        addSession(p, 1, t - 1);  // a day without a login counts nothing

        // Objective A: dated, past, active; wants one active child goal.
        s_a = addGoal(p, 0, 1, 1, t - 1, false, 1, 0);
        const int b = addGoal(p, s_a, 3, 0, t + 9);  // undated, completed: past
        addGoal(p, s_a, 1, 0, t - 9);                // undated, active: not past
        // Objective C: undated, active, wants two child goals it lacks.
        s_c = addGoal(p, 0, 1, 0, t - 9, false, 2, 0);
        addGoal(p, 0, 1, 1, t - 9, true);            // archived: active, never past
        addGoal(p, 0, 4, 1, t + 1);                  // dated after today: not past

        const int task = addEvent(p, 3, b, 2, 3, 0, t - 2);  // undated, stored date past
        addEvent(p, 3, task, 3, 3, 1, t - 1);                // under a task of A
        addEvent(p, 4, s_c, 2, 1, 1, t - 1);                 // past, active, in C
        addEvent(p, 3, s_c, 2, 3, 1, t - 1, true);           // archived: not past
        addEvent(p, 3, s_c, 2, 1, 1, t);                     // due today: not past
        addEvent(p, 3, 0, 8, 3, 1, t - 3);                   // under the routine
        const int recurring = addEvent(p, 4, s_a, 2, 1, 0, t - 9, false, true);
        addOccurrence(p, recurring, t - 3, 3);
        addOccurrence(p, recurring, t - 1, 4, true);  // a tombstone still counts
        addOccurrence(p, recurring, t, 1);            // today: not past
        addOccurrence(p, 9999, t - 1, 3);             // its event is gone
    }
    static void TearDownTestSuite()
    {
        delete s_tmp;
        s_tmp = nullptr;
    }
    void SetUp() override
    {
        ProgramState::current().TodayDate = kToday;
        routine.FileName = s_path;
    }
    void TearDown() override { routine.FileName.clear(); }

    static inline const DayNumber kToday = Days::Make(2025, 3, 12);  // a Wednesday
    static inline TempFolder* s_tmp = nullptr;
    static inline QString s_path;
    static inline int s_a = 0;
    static inline int s_c = 0;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    cRoutine& routine = cRoutine::instance();
};

TEST_F(Statistics, LoginDaysAndSessionsByWeekday)
{
    routine.CalcLoginStatistics();
    EXPECT_EQ(routine.StatPotentialLoginDays, 6);
    EXPECT_EQ(routine.StatActualLoginDays, 4);
    EXPECT_EQ(routine.StatPotentialAMPMSessionDays, 2);
    EXPECT_EQ(routine.StatActualAMSessionDays, 1);
    EXPECT_EQ(routine.StatActualPMSessionDays, 1);
    EXPECT_EQ(routine.StatPotentialWeekendSessionDays, 2);
    EXPECT_EQ(routine.StatActualWeekendSessionDays, 1);
    routine.CalcPerformanceStatistics(0);
    routine.CalcSIStats();
    EXPECT_EQ(routine.StatSIMotivation, 66);  // 4 of 6, floored
    EXPECT_EQ(routine.StatSIFocus, 50);       // 3 of 2 + 2 x 2
}

TEST_F(Statistics, PerformanceOfTheRoutineAndOfEachObjective)
{
    struct Case {
        const char* name;
        int objective;
        qint32 active, supported, goalsActive, goalsCompleted, goalsNot, eventsActive, eventsCompleted, eventsNot;
        short support, success, efficiency;
    };
    const Case cases[] = {
        {"whole routine", 0, 4, 3, 1, 1, 0, 1, 5, 1, 75, 50, 71},
        {"objective A", s_a, 2, 2, 1, 1, 0, 0, 3, 1, 100, 50, 75},
        {"objective C", s_c, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
        {"no such objective", 4242, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        routine.CalcPerformanceStatistics(c.objective);
        routine.CalcSIStats();
        EXPECT_EQ(routine.StatNumActiveGoals, c.active);
        EXPECT_EQ(routine.StatNumActiveGoalsSufficientlySupported, c.supported);
        EXPECT_EQ(routine.StatPastNumGoalsActive, c.goalsActive);
        EXPECT_EQ(routine.StatPastNumGoalsCompleted, c.goalsCompleted);
        EXPECT_EQ(routine.StatPastNumGoalsNotCompleted, c.goalsNot);
        EXPECT_EQ(routine.StatPastNumEventsOccsActive, c.eventsActive);
        EXPECT_EQ(routine.StatPastNumEventsOccsCompleted, c.eventsCompleted);
        EXPECT_EQ(routine.StatPastNumEventsOccsNotCompleted, c.eventsNot);
        EXPECT_EQ(routine.StatSISupport, c.support);
        EXPECT_EQ(routine.StatSISuccess, c.success);
        EXPECT_EQ(routine.StatSIEfficiency, c.efficiency);
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(Statistics, EmptyRoutineAndNoLoginsGiveZeros)
{
    const QString empty = s_tmp->file(QStringLiteral("Empty.vtr"));
    makeRoutine(empty);
    exec(empty, QStringLiteral("DELETE FROM LogInfo"));
    routine.FileName = empty;
    routine.StatSIMotivation = 50;
    routine.CalcLoginStatistics();
    routine.CalcPerformanceStatistics(0);
    routine.CalcSIStats();
    for (const qint32 value :
         {routine.StatPotentialLoginDays, routine.StatActualLoginDays, routine.StatNumActiveGoals,
          routine.StatPastNumGoalsActive, routine.StatPastNumEventsOccsCompleted})
        EXPECT_EQ(value, 0);
    for (const short value : {routine.StatSIMotivation, routine.StatSIFocus, routine.StatSISupport,
                              routine.StatSISuccess, routine.StatSIEfficiency})
        EXPECT_EQ(value, 0);
}

// The whole routine's past occurrences of each status are those whose status
// equals it and whose date lies before today, whatever else the table holds:
// the count of the active ones, taken as what is left of the whole table,
// must agree with counting them where they stand.
TEST_F(Statistics, PastOccurrencesOfEachStatusWhateverTheTableHolds)
{
    const QString path = s_tmp->file(QStringLiteral("Odd.vtr"));
    makeRoutine(path);
    const DayNumber t = kToday;
    const struct {
        QVariant date;
        QVariant status;
    } rows[] = {
        // Past: three active (1.0 is stored as 1), one completed, two not
        // completed (a fraction of a day before today is before it).
        {t - 1, 1}, {t - 400, 1}, {t - 1, 1.0}, {t - 2, 3}, {t - 3, 4}, {t - 1.5, 4},
        // Not past: today, later, no date, a text for a date.
        {t, 1}, {t + 5, 3}, {QVariant(), 1}, {QStringLiteral("soon"), 1},
        // Past, of no counted status: none, below, between, above.
        {t - 1, QVariant()}, {t - 1, 0}, {t - 1, -1}, {t - 1, 2}, {t - 1, 3.5}, {t - 1, 5},
    };
    for (const auto& row : rows)
        exec(path, QStringLiteral("INSERT INTO Occurrences (EventId, ADate, Status) VALUES (1, ?, ?)"),
             {row.date, row.status});

    const RoutineStatistics::PerformanceCounts c = RoutineStatistics::CountPerformance(path, t, 0);
    db::Database d = db::Database::open(path);
    const auto where = [&](int status) {
        return d.scalar(QStringLiteral("SELECT COUNT(*) FROM Occurrences WHERE Status = ? AND ADate < ?"), {status, t})
            .toInt();
    };
    EXPECT_EQ(c.PastNumEventsOccsActive, where(1));
    EXPECT_EQ(c.PastNumEventsOccsCompleted, where(3));
    EXPECT_EQ(c.PastNumEventsOccsNotCompleted, where(4));
    EXPECT_EQ(c.PastNumEventsOccsActive, 3);
    EXPECT_EQ(c.PastNumEventsOccsCompleted, 1);
    EXPECT_EQ(c.PastNumEventsOccsNotCompleted, 2);
}

TEST_F(Statistics, FailuresKeepTheCountsOrReachTheCaller)
{
    routine.CalcLoginStatistics();
    routine.FileName = s_tmp->file(QStringLiteral("missing.vtr"));
    routine.CalcLoginStatistics();
    EXPECT_EQ(routine.StatActualLoginDays, 4) << "a failed count keeps the values it had";
    // The missing file, a failure of the file, told in plain words naming it.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("missing.vtr"))) << messages.last().prompt.toStdString();
    EXPECT_FALSE(messages.last().prompt.contains(QStringLiteral("cRoutine - CalcLoginStatistics")));
    // Tried twice, then handed to the caller.
    EXPECT_ANY_THROW(routine.CalcPerformanceStatistics(0));
}

} // namespace
