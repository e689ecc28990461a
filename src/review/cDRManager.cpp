#include "review/cDRManager.h"

#include "platform/FeedbackPort.h"
#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "routine/RoutineSchema.h"
#include "services/OpenRoutinePort.h"
#include "services/Goal.h"
#include "services/cKVError.h"
#include "services/RecordSteps.h"

const db::RowMap<cDRManager>& cDRManager::Columns()
{
    using namespace db::col;
    static const db::RowMap<cDRManager> map(RoutineSchema::DRSessions().def, {
        VANTREL_COLUMN(cDRManager, Title),
        VANTREL_WEEKDAY_COLUMNS(cDRManager, Weekdays),
        VANTREL_COLUMN(cDRManager, TimesPerDay, Named{"TimesADay"}),
        VANTREL_COLUMN(cDRManager, CreateDate),
    });
    return map;
}

const db::RowMap<DRStep>& DRStep::Columns()
{
    static const db::RowMap<DRStep> map(RoutineSchema::DRSteps().def, {
        VANTREL_COLUMN(DRStep, DRSessionId),
        VANTREL_COLUMN(DRStep, ReportType),
    });
    return map;
}

void cDRManager::Clear()
{
    CreateDate = Goal::TodayDate;
    CurStep = 1;
    Weekdays = WeekdaySet::Workdays();
    IsActive = false;
    TimesPerDay = 1;
    Title.clear();
    SessionRecorded = false;
}

bool cDRManager::AddToDatabase()
{
    return RecordSteps::Insert("cDRManager - AddToDatabase", OpenRoutinePort::current().FileName(), *this, Id);
}

bool cDRManager::AddStep(qint32 theReportType)
{
    return Trap("cDRManager - AddStep", [&] {
        db::Database d = db::Database::open(OpenRoutinePort::current().FileName());
        DRStep::Columns().insert(d, DRStep{Id, theReportType});
    });
}
