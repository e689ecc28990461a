#include "routine/cLogin.h"

#include "engine/Occurrences.h"
#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "routine/RoutineProperties.h"
#include "schema/RoutineSchema.h"
#include "services/cKVError.h"
#include "services/Goal.h"
#include "services/ProgramState.h"

#include <optional>

const db::RowMap<cLogin>& cLogin::Columns()
{
    using namespace db::col;
    // A closing rewrites the indicators of the day's row, never its day.
    static const db::RowMap<cLogin> map(RoutineSchema::LogInfo().def, {
        VANTREL_COLUMN(cLogin, LoginDate, InsertOnly{}),
        VANTREL_COLUMN(cLogin, Motivation),
        VANTREL_COLUMN(cLogin, Focus),
        VANTREL_COLUMN(cLogin, Support),
        VANTREL_COLUMN(cLogin, Success),
        VANTREL_COLUMN(cLogin, Efficiency),
    });
    return map;
}

cLogin& cLogin::instance()
{
    return ProgramState::current().Objects.get<cLogin>();
}

void cLogin::Login()
{
    RoutineProperties& routine = OpenRoutineProperties();
    const DayNumber today = ProgramState::current().TodayDate;

    // The login's own failure rule: the first failing step runs once more,
    // and any further failure goes to the caller (the opening, which resets
    // the routine).
    RetryOnce step;
    // Until this login has found or added its row, the closing has none to
    // write its indicators into.
    m_rowId = 0;
    std::optional<db::Database> d;
    step([&] { d = db::Database::open(routine.FileName); });
    // A day after today only exists when the clock was set back.
    step([&] { d->execute(QStringLiteral("DELETE FROM LogInfo WHERE LoginDate > ?"), {today}); });

    qint64 todaysRow = 0;
    std::optional<DayNumber> lastDay;
    step([&] {
        todaysRow = d->scalar(QStringLiteral("SELECT Id FROM LogInfo WHERE LoginDate = ? ORDER BY Id LIMIT 1"), {today})
                        .toLongLong();
        const QVariant last = d->scalar(QStringLiteral("SELECT MAX(LoginDate) FROM LogInfo"));
        lastDay = last.isValid() ? std::optional<DayNumber>(last.toInt()) : std::nullopt;
    });

    LoginDate = today;
    if (todaysRow > 0) {
        LastLoginDate = today;
    } else {
        LastLoginDate = lastDay.value_or(today);
        // Before the day's row is added, so the statistics do not count it.
        step([&] {
            routine.CalcLoginStatistics();
            routine.CalcPerformanceStatistics(0);
            routine.CalcSIStats();
        });
        Motivation = float(routine.StatSIMotivation);
        Focus = float(routine.StatSIFocus);
        Support = float(routine.StatSISupport);
        Success = float(routine.StatSISuccess);
        Efficiency = float(routine.StatSIEfficiency);
        step([&] { todaysRow = Columns().insert(*d, *this); });
        CreateOccurrences();
    }
    step([&] { LoginNumber = short(d->scalar(QStringLiteral("SELECT COUNT(*) FROM LogInfo")).toInt()); });
    m_rowId = todaysRow;
}

void cLogin::CreateOccurrences()
{
    // The engine stores each appointment's rows through the handle that
    // Login holds; each appointment reports its own failures.
    Trap("cLogin - CreateOccurrences", [&] {
        db::Database d = db::Database::open(OpenRoutineProperties().FileName);
        Occurrences::CatchUp(d, LastLoginDate, ProgramState::current().TodayDate);
    });
}

void cLogin::Update()
{
    Trap("cLogin - Update", [&] { StoreIndicators(); });
}

void cLogin::StoreIndicators()
{
    // Only into the row of the day this routine's login recorded: after an
    // opening that recorded none, another day's row keeps its own values.
    if (m_rowId <= 0)
        return;
    db::Database d = db::Database::open(OpenRoutineProperties().FileName);
    if (d.scalar(QStringLiteral("SELECT COUNT(*) FROM LogInfo WHERE Id = ? AND LoginDate = ?"), {m_rowId, LoginDate})
            .toInt()
        > 0)
        Columns().update(d, *this, m_rowId);
    // The commit is thrown to the caller (the closing, which tells a full
    // disk in its own words), not left to the going of the last handle.
    d.close();
}

short cLogin::NumLogins()
{
    short count = 0;
    Trap("cLogin - NumLogins", [&] {
        db::Database d = db::Database::open(OpenRoutineProperties().FileName);
        count = short(d.scalar(QStringLiteral("SELECT COUNT(*) FROM LogInfo")).toInt());
    });
    return count;
}

DayNumber cLogin::GetFirstLoginDate()
{
    DayNumber first = 0;
    Trap("cLogin - GetFirstLoginDate", [&] {
        db::Database d = db::Database::open(OpenRoutineProperties().FileName);
        const QVariant day = d.scalar(QStringLiteral("SELECT LoginDate FROM LogInfo ORDER BY Id LIMIT 1"));
        first = day.isValid() ? day.toInt() : ProgramState::current().TodayDate;
    });
    return first;
}
