#include "routine/cLogin.h"

#include "items/ItemTypes.h"
#include "items/cRecurrence.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "routine/OccurrenceCatchUpPort.h"
#include "routine/cRoutine.h"
#include "services/Goal.h"
#include "services/cKVError.h"

#include <optional>
#include <vector>

namespace {

// The login's own failure rule: a failing step runs once more, and a second
// failure goes to the caller (the opening, which resets the routine).
template <typename Step>
void retriedOnce(Step&& step)
{
    try {
        step();
    } catch (...) {
        step();
    }
}

const QString kByIdSql = QStringLiteral("SELECT * FROM LogInfo ORDER BY Id");

} // namespace

cLogin& cLogin::instance()
{
    static cLogin login;
    return login;
}

void cLogin::Login()
{
    cRoutine& routine = cRoutine::instance();
    const DayNumber today = Goal::TodayDate;

    std::optional<db::Database> d;
    retriedOnce([&] { d = db::Database::open(routine.FileName); });
    // A day after today only exists when the clock was set back.
    retriedOnce([&] { d->execute(QStringLiteral("DELETE FROM LogInfo WHERE LoginDate > ?"), {today}); });

    bool loggedInToday = false;
    std::optional<DayNumber> lastDay;
    retriedOnce([&] {
        loggedInToday = d->scalar(QStringLiteral("SELECT COUNT(*) FROM LogInfo WHERE LoginDate = ?"), {today}).toInt() > 0;
        const QVariant last = d->scalar(QStringLiteral("SELECT MAX(LoginDate) FROM LogInfo"));
        lastDay = last.isValid() ? std::optional<DayNumber>(last.toInt()) : std::nullopt;
    });

    LoginDate = today;
    if (loggedInToday) {
        LastLoginDate = today;
    } else {
        LastLoginDate = lastDay.value_or(today);
        // Before the day's row is added, so the statistics do not count it.
        retriedOnce([&] {
            routine.CalcLoginStatistics();
            routine.CalcPerformanceStatistics(0);
            routine.CalcSIStats();
        });
        Motivation = float(routine.StatSIMotivation);
        Focus = float(routine.StatSIFocus);
        Support = float(routine.StatSISupport);
        Success = float(routine.StatSISuccess);
        Efficiency = float(routine.StatSIEfficiency);
        retriedOnce([&] {
            d->execute(QStringLiteral("INSERT INTO LogInfo (LoginDate, Motivation, Focus, Support, Success, Efficiency) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       {LoginDate, Motivation, Focus, Support, Success, Efficiency});
        });
        CreateOccurrences();
    }
    retriedOnce([&] { LoginNumber = short(d->scalar(QStringLiteral("SELECT COUNT(*) FROM LogInfo")).toInt()); });
}

void cLogin::CreateOccurrences()
{
    const QString file = cRoutine::instance().FileName;
    std::vector<int> eventIds;
    if (!Trap("cLogin - CreateOccurrences", [&] {
            db::Database d = db::Database::open(file);
            db::Recordset rs = d.openRecordset(
                QStringLiteral("SELECT Id FROM Events WHERE EventStyle = ? AND Status = ? AND IsArchived = 0 "
                               "AND IsRecurrence <> 0 ORDER BY Id"),
                {int(ItemTypeCode::Appointment), int(ItemStatus::Active)});
            eventIds.reserve(size_t(rs.RecordCount()));
            for (; !rs.isEOF(); rs.MoveNext())
                eventIds.push_back(rs.toInt(QStringLiteral("Id")));
        }))
        return;

    // The file is closed again: the engine opens it for each recurrence.
    // Until the occurrence engine is part of the program, none is stored.
    OccurrenceCatchUpPort* engine = OccurrenceCatchUpPort::installed();
    if (!engine)
        return;
    Trap("cLogin - CreateOccurrences", [&] {
        for (const int id : eventIds) {
            cRecurrence recurrence;
            recurrence.SetDefaults();
            recurrence.FileName = file;
            recurrence.EventId = id;
            recurrence.EventStyle = ItemTypeCode::Appointment;
            recurrence.LoadFromEventId();
            engine->CreateOccurrencesSinceLastLogin(recurrence, LastLoginDate);
        }
    });
}

void cLogin::Update()
{
    Trap("cLogin - Update", [&] {
        db::Database d = db::Database::open(cRoutine::instance().FileName);
        db::Recordset rs = d.openRecordset(kByIdSql);
        if (rs.RecordCount() <= 0)
            return;
        rs.MoveLast();
        rs.Edit();
        rs.setValue(QStringLiteral("Motivation"), Motivation);
        rs.setValue(QStringLiteral("Focus"), Focus);
        rs.setValue(QStringLiteral("Support"), Support);
        rs.setValue(QStringLiteral("Success"), Success);
        rs.setValue(QStringLiteral("Efficiency"), Efficiency);
        rs.Update();
    });
}

short cLogin::NumLogins()
{
    short count = 0;
    Trap("cLogin - NumLogins", [&] {
        db::Database d = db::Database::open(cRoutine::instance().FileName);
        count = short(d.scalar(QStringLiteral("SELECT COUNT(*) FROM LogInfo")).toInt());
    });
    return count;
}

DayNumber cLogin::GetFirstLoginDate()
{
    DayNumber first = 0;
    Trap("cLogin - GetFirstLoginDate", [&] {
        db::Database d = db::Database::open(cRoutine::instance().FileName);
        const QVariant day = d.scalar(QStringLiteral("SELECT LoginDate FROM LogInfo ORDER BY Id LIMIT 1"));
        first = day.isValid() ? day.toInt() : Goal::TodayDate;
    });
    return first;
}
