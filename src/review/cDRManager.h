#pragma once
// One daily-review session of the open routine (a row of DRSessions) with
// its steps (rows of DRSteps, run in Id order). Every operation works on the
// file of cRoutine::FileName.

#include "services/DayNumber.h"
#include "services/WeekdaySet.h"

#include <QString>

namespace db {
template <class Row>
class RowMap;
}

// One step of a session: a row of DRSteps.
struct DRStep {
    qint32 DRSessionId = 0;
    qint32 ReportType = 0;

    static const db::RowMap<DRStep>& Columns();
};

class cDRManager {
public:
    // The stored columns of a session other than Id.
    static const db::RowMap<cDRManager>& Columns();

    // Resets the object for a new session: created today, Monday to Friday,
    // once a day, first step, not active, not recorded. Id and NumSteps stay.
    void Clear();

    // Appends the session as a new DRSessions row and takes the row's Id.
    // Answers whether the row was stored; on failure Id is unchanged. Costs
    // one opening of the file.
    bool AddToDatabase();
    // Appends one step to the session of Id. Answers whether it was stored.
    // Costs one opening of the file.
    bool AddStep(qint32 theReportType);

    QString Title;
    DayNumber CreateDate = 0;
    short CurStep = 0;
    short NumSteps = 0;
    qint32 Id = 0;
    WeekdaySet Weekdays;     // DoSun .. DoSat: the days the session is held on
    short TimesPerDay = 0;   // column TimesADay
    bool IsActive = false;
    bool SessionRecorded = false;
};
