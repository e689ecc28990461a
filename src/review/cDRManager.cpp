#include "review/cDRManager.h"

#include "platform/FeedbackPort.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "routine/cRoutine.h"
#include "services/Goal.h"
#include "services/cKVError.h"

void cDRManager::Clear()
{
    CreateDate = Goal::TodayDate;
    CurStep = 1;
    DoSun = false;
    DoMon = DoTue = DoWed = DoThu = DoFri = true;
    DoSat = false;
    IsActive = false;
    TimesPerDay = 1;
    Title.clear();
    SessionRecorded = false;
}

bool cDRManager::AddToDatabase()
{
    return Trap("cDRManager - AddToDatabase", [&] {
        db::Database d = db::Database::open(cRoutine::instance().FileName);
        db::Recordset rs = d.openRecordset(QStringLiteral("DRSessions"));
        rs.AddNew();
        rs.setValue(QStringLiteral("Title"), Title);
        rs.setValue(QStringLiteral("DoSun"), DoSun);
        rs.setValue(QStringLiteral("DoMon"), DoMon);
        rs.setValue(QStringLiteral("DoTue"), DoTue);
        rs.setValue(QStringLiteral("DoWed"), DoWed);
        rs.setValue(QStringLiteral("DoThu"), DoThu);
        rs.setValue(QStringLiteral("DoFri"), DoFri);
        rs.setValue(QStringLiteral("DoSat"), DoSat);
        rs.setValue(QStringLiteral("TimesADay"), TimesPerDay);
        rs.setValue(QStringLiteral("CreateDate"), CreateDate);
        rs.Update();
        if (rs.lastAddedId() > 0)
            Id = qint32(rs.lastAddedId());
        else
            FeedbackPort::current().beep();
    });
}

bool cDRManager::AddStep(qint32 theReportType)
{
    return Trap("cDRManager - AddStep", [&] {
        db::Database d = db::Database::open(cRoutine::instance().FileName);
        db::Recordset rs = d.openRecordset(QStringLiteral("DRSteps"));
        rs.AddNew();
        rs.setValue(QStringLiteral("DRSessionId"), Id);
        rs.setValue(QStringLiteral("ReportType"), theReportType);
        rs.Update();
    });
}
