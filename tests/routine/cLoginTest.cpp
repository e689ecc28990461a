// The login history: the day's first login adds its row with the
// indicators and has the occurrence engine catch up; later logins of the
// day add nothing; days after today are dropped; the small answers.

#include "LifecycleFixture.h"

#include "items/cRecurrence.h"
#include "routine/cLogin.h"
#include "testsupport/RoutineBuilder.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/TriggersRun.h"

#include <gtest/gtest.h>
#include <vector>

using namespace lifecycle;

namespace {

// A daily recurrence from today that never ends, for the event.
void addDailyRecurrence(const QString& path, int eventId, DayNumber start)
{
    RoutineBuilder::AddRecurrence(path, {.eventId = eventId, .recStyle = 1, .recSubStyle = 1, .every = 1,
                                         .endStyle = 4, .start = start, .end = start, .endPreset = 0});
}

std::vector<int> eventsWithOccurrences(const QString& path)
{
    std::vector<int> ids;
    db::Database d = db::Database::open(path);
    for (db::Recordset rs = d.openRecordset(QStringLiteral("SELECT DISTINCT EventId FROM Occurrences ORDER BY EventId"));
         !rs.isEOF(); rs.MoveNext())
        ids.push_back(rs.toInt(QStringLiteral("EventId")));
    return ids;
}

class LoginHistory : public ::testing::Test {
protected:
    void SetUp() override
    {
        useStringsCopy(tmp);
        path = tmp.file(QStringLiteral("Plan.vtr"));
        makeRoutine(path);
        exec(path, QStringLiteral("DELETE FROM LogInfo"));
        ProgramState::current().TodayDate = today;
        routine.FileName = path;
    }
    void TearDown() override { routine.FileName.clear(); }

    std::vector<DayNumber> loginDays()
    {
        std::vector<DayNumber> days;
        db::Database d = db::Database::open(path);
        for (db::Recordset rs = d.openRecordset(QStringLiteral("SELECT LoginDate FROM LogInfo ORDER BY Id"));
             !rs.isEOF(); rs.MoveNext())
            days.push_back(rs.toInt(QStringLiteral("LoginDate")));
        return days;
    }

    const DayNumber today = Days::Make(2025, 3, 12);
    TempFolder tmp;
    ScriptedMessagePort messages;
    RecordingFeedbackPort feedback;
    cRoutine& routine = cRoutine::instance();
    cLogin& login = cLogin::instance();
    QString path;
};

TEST_F(LoginHistory, DayRowLastLoginAndCatchUpByWhatIsThere)
{
    struct Case {
        const char* name;
        std::vector<DayNumber> before;
        std::vector<DayNumber> after;
        DayNumber lastLogin;
        bool firstOfDay;
    };
    const DayNumber t = today;
    const std::vector<Case> cases = {
        {"empty history", {}, {t}, t, true},
        {"last login three days ago", {t - 5, t - 3}, {t - 5, t - 3, t}, t - 3, true},
        {"second login of the day", {t - 3, t}, {t - 3, t}, t, false},
        {"clock set back", {t - 3, t + 2, t + 5}, {t - 3, t}, t - 3, true},
        {"clock set back onto a logged day", {t, t + 1}, {t}, t, false},
    };
    // Only the active, unarchived recurring appointment is caught up: today's
    // occurrence is stored when the last login lies before today.
    const int due = addEvent(path, 4, 0, 8, 1, 0, t - 30, false, true);
    const int others[] = {
        addEvent(path, 4, 0, 8, 1, 0, t - 30, true, true),   // archived
        addEvent(path, 4, 0, 8, 3, 0, t - 30, false, true),  // completed
        addEvent(path, 3, 0, 8, 1, 0, t - 30, false, true),  // a recurring task
        addEvent(path, 4, 0, 8, 1, 0, t - 30, false, false), // not recurring
    };
    addDailyRecurrence(path, due, t);
    for (const int id : others)
        addDailyRecurrence(path, id, t);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(path, QStringLiteral("DELETE FROM LogInfo"));
        for (const DayNumber day : c.before)
            addLogin(path, day);
        exec(path, QStringLiteral("DELETE FROM Occurrences"));

        login.Login();
        EXPECT_EQ(loginDays(), c.after);
        EXPECT_EQ(login.LoginDate, t);
        EXPECT_EQ(login.LastLoginDate, c.lastLogin);
        EXPECT_EQ(login.LoginNumber, short(c.after.size()));
        const bool caughtUp = c.firstOfDay && c.lastLogin < t;
        EXPECT_EQ(eventsWithOccurrences(path), caughtUp ? std::vector<int>{due} : std::vector<int>{});
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(LoginHistory, FirstLoginStoresIndicatorsCountedBeforeItsRow)
{
    // One login on each of the ten days before today: 10 of 11 days.
    for (DayNumber day = today - 10; day < today; ++day)
        addLogin(path, day);
    login.Login();
    db::Database d = db::Database::open(path);
    db::Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM LogInfo ORDER BY Id"));
    rs.MoveLast();
    EXPECT_EQ(rs.toInt(QStringLiteral("LoginDate")), today);
    EXPECT_EQ(rs.toDouble(QStringLiteral("Motivation")), 90.0);
    EXPECT_EQ(login.Motivation, 90.0f);
}

TEST_F(LoginHistory, AFailingStoreIsReportedAndTheLoginGoesOn)
{
    TriggersRun triggersRun; // the failure is staged by a trigger
    const int event = addEvent(path, 4, 0, 8, 1, 0, today - 30, false, true);
    addDailyRecurrence(path, event, today - 1);
    addLogin(path, today - 2);
    exec(path, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Occurrences "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    login.Login();
    // One box for each of the two dates that could not be stored.
    ASSERT_EQ(messages.count(), 2);
    EXPECT_TRUE(messages.last().prompt.contains(QStringLiteral("<frmRecurrence.InitializeOccurrences>")));
    EXPECT_EQ(loginDays(), (std::vector<DayNumber>{today - 2, today}));
    EXPECT_EQ(login.LoginNumber, 2);
}

TEST_F(LoginHistory, UpdateNumLoginsAndFirstLoginDate)
{
    // Nothing to update, count or date yet.
    login.Motivation = 57;
    login.Update();
    EXPECT_EQ(count(path, QStringLiteral("LogInfo")), 0);
    EXPECT_EQ(login.NumLogins(), 0);
    EXPECT_EQ(login.GetFirstLoginDate(), today);

    addLogin(path, today - 4);
    addLogin(path, today - 1);
    const auto indicators = [&] {
        std::vector<QString> rows;
        db::Database d = db::Database::open(path);
        db::Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM LogInfo ORDER BY Id"));
        for (; !rs.isEOF(); rs.MoveNext())
            rs.isNull(QStringLiteral("Motivation"))
                ? rows.push_back(QStringLiteral("-"))
                : rows.push_back(QStringLiteral("%1/%2").arg(rs.toDouble(QStringLiteral("Motivation")))
                                     .arg(rs.toDouble(QStringLiteral("Focus"))));
        return rows;
    };
    // No login of this routine recorded a row: another day's row keeps its
    // values.
    login.Focus = 12;
    login.Update();
    EXPECT_EQ(indicators(), (std::vector<QString>{QStringLiteral("-"), QStringLiteral("-")}));
    EXPECT_EQ(login.NumLogins(), 2);
    EXPECT_EQ(login.GetFirstLoginDate(), today - 4);

    // The day's login, then the closing's indicators: into the day's row,
    // which keeps its day.
    login.Login();
    login.Motivation = 57;
    login.Focus = 12;
    login.Update();
    EXPECT_EQ(indicators(), (std::vector<QString>{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("57/12")}));
    EXPECT_EQ(loginDays(), (std::vector<DayNumber>{today - 4, today - 1, today}));
    // The day's row gone: no other row takes them.
    exec(path, QStringLiteral("DELETE FROM LogInfo WHERE LoginDate = ?"), {today});
    login.Motivation = 25;
    login.Update();
    EXPECT_EQ(indicators(), (std::vector<QString>{QStringLiteral("-"), QStringLiteral("-")}));
    EXPECT_EQ(login.NumLogins(), 2);
    EXPECT_EQ(login.GetFirstLoginDate(), today - 4);
}

} // namespace
