// The day's first login stores the occurrences of recurring appointments
// whose dates passed since the last login; a later login that day stores
// nothing.

#include "EngineFixture.h"

#include "routine/cLogin.h"

#include <map>

using namespace enginetest;

namespace {

const DayNumber t = kToday;

class LoginCatchUp : public EngineRoutine {
protected:
    void Logins(std::initializer_list<DayNumber> days)
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("DELETE FROM LogInfo"));
        for (const DayNumber day : days)
            db.execute(QStringLiteral("INSERT INTO LogInfo (LoginDate) VALUES (?)"), {day});
    }

    // A daily appointment begun ten days ago whose rows are stored up to the
    // last login, as that login left them.
    int Appointment(DayNumber storedUpTo, short endRule = 4, DayNumber endDate = 0)
    {
        const int event = AddEvent(ItemTypeCode::Appointment);
        cRecurrence r = Daily(event, ItemTypeCode::Appointment, t - 10);
        r.Pattern.ADateStyle = endRule;
        if (endRule != 4)
            r.Pattern.ADate = endDate;
        StoreRowOnly(r);
        AddRows(event, dailyActive(t - 10, storedUpTo));
        return event;
    }
};

TEST_F(LoginCatchUp, FirstLoginOfTheDayStoresWhatFellDueSinceTheLast)
{
    struct Case {
        const char* name;
        std::initializer_list<DayNumber> logins;
        bool stores;
    };
    const Case cases[] = {
        {"first login ever: nothing", {}, false},
        {"last login three days ago", {t - 5, t - 3}, true},
        {"second login the same day: nothing", {t - 3, t}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int neverEnds = Appointment(t - 3);
        const int ended = Appointment(t - 3, 3, t - 1);
        Logins(c.logins);
        cLogin::instance().Login();
        EXPECT_EQ(Rows(neverEnds), dailyActive(t - 10, c.stores ? t : t - 3));
        EXPECT_EQ(Rows(ended), dailyActive(t - 10, c.stores ? t - 1 : t - 3));
        // A second login the same day adds nothing.
        cLogin::instance().Login();
        EXPECT_EQ(Rows(neverEnds), dailyActive(t - 10, c.stores ? t : t - 3));
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(LoginCatchUp, TheSelectionTakesActiveUnarchivedRecurringAppointments)
{
    Logins({t - 2});
    // Yes/No columns hold -1 for true.
    const int due = Appointment(t - 2);
    const int archived = Appointment(t - 2);
    const int completedOne = Appointment(t - 2);
    const int task = AddEvent(ItemTypeCode::Task);
    const int withoutRecurrence = AddEvent(ItemTypeCode::Appointment);
    {
        db::Database db = db::Database::open(file);
        db.execute(QStringLiteral("UPDATE Events SET IsArchived = -1 WHERE Id = ?"), {archived});
        db.execute(QStringLiteral("UPDATE Events SET Status = 3 WHERE Id = ?"), {completedOne});
    }
    cRecurrence taskRecurrence = Daily(task, ItemTypeCode::Task, t - 10);
    StoreRowOnly(taskRecurrence);
    // Of two Recurrences rows of one appointment, the first is its pattern.
    const int twice = Appointment(t - 2);
    cRecurrence second = Daily(twice, ItemTypeCode::Appointment, t - 10);
    second.Pattern.Every = 2;
    StoreRowOnly(second);

    cLogin::instance().Login();
    EXPECT_EQ(Rows(due), dailyActive(t - 10, t));
    EXPECT_EQ(Rows(twice), dailyActive(t - 10, t));
    EXPECT_EQ(Rows(archived), dailyActive(t - 10, t - 2));
    EXPECT_EQ(Rows(completedOne), dailyActive(t - 10, t - 2));
    EXPECT_TRUE(Rows(task).empty());
    // A recurring appointment without its Recurrences row is passed over,
    // not given a made-up occurrence of today.
    EXPECT_TRUE(Rows(withoutRecurrence).empty());
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(feedback.beeps, 0);
}

TEST_F(LoginCatchUp, DatesThatHoldARowAreNotStoredAgain)
{
    Logins({t - 4});
    const int event = AddEvent(ItemTypeCode::Appointment);
    cRecurrence r = Daily(event, ItemTypeCode::Appointment, t - 6);
    StoreRowOnly(r);
    AddRows(event, {active(t - 6), active(t - 5), active(t - 4), tombstone(t - 3), moved(t - 2, t + 3)});
    cLogin::instance().Login();
    EXPECT_EQ(Rows(event), (std::vector<Occ>{active(t - 6), active(t - 5), active(t - 4), tombstone(t - 3),
                                             moved(t - 2, t + 3), active(t - 1), active(t)}));
}

// The login reads the exported predictions once for all appointments: a
// caught-up row takes over its prediction's link, whatever the case its key
// was stored in, and an appointment without one takes nothing.
TEST_F(LoginCatchUp, ACaughtUpRowTakesOverTheLinkOfItsExportedPrediction)
{
    Logins({t - 2});
    const int linked = Appointment(t - 2);
    const int lowerCaseKey = Appointment(t - 2);
    const int unlinked = Appointment(t - 2);
    AddLink(linked, t - 1, 1);
    RoutineBuilder::AddRow(file, QStringLiteral("ExportLinks"),
                           {{QStringLiteral("ExportType"), 2},
                            {QStringLiteral("ExportKey"), QStringLiteral("lower")},
                            {QStringLiteral("VantrelId"), QStringLiteral("r%1").arg(lowerCaseKey)},
                            {QStringLiteral("ADate"), t}});

    cLogin::instance().Login();
    EXPECT_EQ(Links(linked, t - 1), 0);
    EXPECT_EQ(Links(lowerCaseKey, t), 0);
    db::Database db = db::Database::open(file);
    const auto mark = [&](int event, DayNumber date, const char* column) {
        return db.scalar(QStringLiteral("SELECT %1 FROM Occurrences WHERE EventId = ? AND OrigADate = ?")
                             .arg(QLatin1String(column)),
                         {event, date})
            .toInt();
    };
    EXPECT_EQ(mark(linked, t - 1, "ExportedToPalm"), -1);
    EXPECT_EQ(mark(linked, t, "ExportedToPalm"), 0);
    EXPECT_EQ(mark(lowerCaseKey, t, "ExportedToOutlook"), -1);
    EXPECT_EQ(mark(unlinked, t - 1, "ExportedToPalm"), 0);
    EXPECT_EQ(Rows(unlinked), dailyActive(t - 10, t));
    EXPECT_EQ(messages.count(), 0);
}

// The catch-up reads the appointments a batch at a time; whatever the
// number, each one due is caught up once, those at a batch's edges too.
// An archived appointment every so often is not counted in a batch.
TEST_F(LoginCatchUp, EveryAppointmentOfEveryBatchIsCaughtUpOnce)
{
    for (const int count : {255, 256, 257, 512, 513}) {
        SCOPED_TRACE(count);
        {
            db::Database db = db::Database::open(file);
            db.execute(QStringLiteral("DELETE FROM Occurrences"));
            db.execute(QStringLiteral("DELETE FROM Recurrences"));
            db.execute(QStringLiteral("DELETE FROM Events"));
        }
        Logins({t - 2});
        std::vector<int> due;
        std::vector<int> archived;
        {
            // One connection across the rows: the builders' own opens share it.
            db::Database db = db::Database::open(file);
            db::Transaction rows(db);
            for (int i = 0; i < count; ++i) {
                if (i % 100 == 50)
                    archived.push_back(Appointment(t - 2));
                due.push_back(Appointment(t - 2));
            }
            for (const int event : archived)
                db.execute(QStringLiteral("UPDATE Events SET IsArchived = -1 WHERE Id = ?"), {event});
            rows.commit();
        }

        cLogin::instance().Login();

        std::map<int, int> rowsOf;
        {
            db::Database db = db::Database::open(file);
            db::Query q(db, QStringLiteral("SELECT EventId, COUNT(*), COUNT(DISTINCT OrigADate) FROM Occurrences "
                                           "GROUP BY EventId"));
            while (q.next()) {
                EXPECT_EQ(q.toInt(1), q.toInt(2)) << "a date stored twice for " << q.toInt(0);
                rowsOf[q.toInt(0)] = q.toInt(1);
            }
        }
        int caughtUp = 0;
        for (const int event : due)
            caughtUp += rowsOf[event] == 11 ? 1 : 0;
        EXPECT_EQ(caughtUp, count);
        for (const int event : archived)
            EXPECT_EQ(rowsOf[event], 9);
        EXPECT_EQ(messages.count(), 0);
    }
}

} // namespace
