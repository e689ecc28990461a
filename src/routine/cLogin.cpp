#include "routine/cLogin.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "routine/cRoutine.h"
#include "services/Goal.h"
#include "services/cKVError.h"

cLogin& cLogin::instance()
{
    static cLogin login;
    return login;
}

void cLogin::Login()
{
    Trap("cLogin - Login", [&] {
        const DayNumber today = Goal::TodayDate;
        db::Database d = db::Database::open(cRoutine::instance().FileName);
        d.execute(QStringLiteral("DELETE FROM LogInfo WHERE LoginDate > ?"), {today});
        db::Recordset all = d.openRecordset(QStringLiteral("SELECT * FROM LogInfo ORDER BY LoginDate, Id"));
        const db::Recordset todays =
            d.openRecordset(QStringLiteral("SELECT * FROM LogInfo WHERE LoginDate = ? ORDER BY Id"), {today});

        if (!todays.isEmpty()) {
            LoginDate = today;
            LastLoginDate = today;
        } else {
            if (all.isEmpty()) {
                LastLoginDate = today;
            } else {
                all.MoveLast();
                LastLoginDate = all.toInt(QStringLiteral("LoginDate"));
            }
            LoginDate = today;
            // The day's success indicators are computed here once the
            // statistics exist; until then the row takes the values held.
            all.AddNew();
            all.setValue(QStringLiteral("LoginDate"), LoginDate);
            all.setValue(QStringLiteral("Motivation"), Motivation);
            all.setValue(QStringLiteral("Focus"), Focus);
            all.setValue(QStringLiteral("Support"), Support);
            all.setValue(QStringLiteral("Success"), Success);
            all.setValue(QStringLiteral("Efficiency"), Efficiency);
            all.Update();
            // The occurrences due since the last login are stored here once
            // the occurrence engine exists; a new routine has none.
        }
        LoginNumber = short(d.scalar(QStringLiteral("SELECT COUNT(*) FROM LogInfo")).toInt());
    });
}
