#pragma once
// One daily-review session of the open routine (a row of DRSessions) with
// its steps (rows of DRSteps, run in Id order) and its record of
// performances (DRResults). Every operation works on the file of the open
// routine (OpenRoutinePort), opening it for that call alone.

#include "services/DayNumber.h"
#include "services/WeekdaySet.h"

#include <QString>
#include <vector>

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
    // The sessions every routine is created with, by their fixed ids.
    static constexpr qint32 AMSessionId = 1;
    static constexpr qint32 PMSessionId = 2;
    static constexpr qint32 WeekendSessionId = 3;
    // The report a session without steps answers: the performance report.
    static constexpr qint32 PerformanceReportType = 11;

    // The stored columns of a session other than Id.
    static const db::RowMap<cDRManager>& Columns();

    // Whether an id is one of the three sessions (1 to 3).
    static bool IsSessionId(qint32 id) { return id >= AMSessionId && id <= WeekendSessionId; }

    // Resets the object for a new session: created today, Monday to Friday,
    // once a day, first step, not active, not recorded. Id and NumSteps stay.
    void Clear();

    // Records one performance of the session today: the first call of a
    // loading adds 1 to the day's DRResults row of the session, or appends
    // that row with 1; later calls do nothing until the next Clear or
    // LoadSession. A failure is reported and leaves SessionRecorded false,
    // so the next call tries again. Costs one opening of the file.
    void RecordDRSessionAsPerformed();

    // Shows the daily-review manager for this object (DRManagerPort) and
    // returns when it has closed. Confirmed: IsActive true and CurStep 1;
    // cancelled: IsActive false. The object then holds the session the
    // dialog showed last. Traps nothing.
    void ShowManager();

    // Writes the session's fields over its row of DRSessions; a missing row
    // beeps and writes nothing.
    void Update();

    // Appends the session as a new DRSessions row and takes the row's Id.
    // Answers whether the row was stored; on failure Id is unchanged. Costs
    // one opening of the file.
    bool AddToDatabase();
    // Appends one step to the session of Id. Answers whether it was stored.
    // Costs one opening of the file.
    bool AddStep(qint32 theReportType);
    // Deletes every step of the session of Id; the session's row and its
    // results stay. Traps nothing: a failure reaches the caller.
    void ClearSteps();
    // Replaces the steps of the session of Id by these, in this order, as
    // one change: when any step cannot be stored (reported under its own
    // label) the stored steps stay as they were and the answer is false.
    // On success NumSteps is their number. Failures of the deletion reach
    // the caller, also with the old steps kept.
    bool ReplaceSteps(const std::vector<qint32>& theReportTypes);

    // Loads the session whose id is in Id (1 to 3 only; any other Id does
    // nothing) with the number of its steps; the first step becomes
    // current, not active, not recorded. A missing row beeps and gives Id
    // -1, keeping every other field. Null columns keep the object's value.
    // Answers whether the file read (a missing row read as missing).
    bool LoadSession();
    // The report type of step CurStep, counted in the order the steps were
    // stored. A CurStep beyond the last step is lowered to it; one of 0 or
    // below answers the first step and stays. A session without steps
    // answers the performance report (11) and keeps CurStep; a failure
    // answers 0.
    qint32 GetCurReport();
    // The report types of the session's steps in their order, read in one
    // query. Traps nothing.
    std::vector<qint32> StoredSteps() const;

    QString Title;
    DayNumber CreateDate = 0;
    short CurStep = 0;
    short NumSteps = 0;
    qint32 Id = 0;           // 1 AM, 2 PM, 3 weekend; -1 after a failed load
    WeekdaySet Weekdays;     // DoSun .. DoSat: the days the session is held on
    short TimesPerDay = 0;   // column TimesADay
    bool IsActive = false;   // the reports window runs the session step by step
    bool SessionRecorded = false;
};
