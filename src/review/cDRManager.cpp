/*
 * Keeps a daily-review session and its ordered report steps in the open routine file, and tracks
 * which step is current. LoadSession fills the object for its Id, ShowManager lets the user change
 * it, GetCurReport turns CurStep into a report type, and RecordDRSessionAsPerformed notes that the
 * session was done. Database work goes through openRoutine, so it follows whichever file is open
 * at that moment. The steps are rows of DRSteps, and their order is the order of their Ids.
 */
#include "review/cDRManager.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "platform/FeedbackPort.h"
#include "review/DRManagerPort.h"
#include "schema/RoutineSchema.h"
#include "services/cKVError.h"
#include "services/Goal.h"
#include "services/OpenRoutinePort.h"
#include "services/RecordSteps.h"

namespace {

db::Database openRoutine()
{
    return db::Database::open(OpenRoutinePort::current().FileName());
}

} // namespace

const db::RowMap<cDRManager>& cDRManager::Columns()
{
    using namespace db::col;
    // Read in this order: a load that fails keeps the columns read before.
    static const db::RowMap<cDRManager> map(RoutineSchema::DRSessions().def, {
        VANTREL_COLUMN(cDRManager, Title),
        VANTREL_COLUMN(cDRManager, CreateDate),
        VANTREL_WEEKDAY_COLUMNS(cDRManager, Weekdays),
        VANTREL_COLUMN(cDRManager, TimesPerDay, Named{"TimesADay"}),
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

// Resets the session's fields for a fresh start but leaves Id and NumSteps as they are.
void cDRManager::Clear()
{
    CreateDate = ProgramState::current().TodayDate;
    CurStep = 1;
    Weekdays = WeekdaySet::Workdays();
    IsActive = false;
    TimesPerDay = 1;
    Title.clear();
    SessionRecorded = false;
}

void cDRManager::RecordDRSessionAsPerformed()
{
    // Limits this object to one recording until Clear or LoadSession resets the flag.
    if (SessionRecorded)
        return;
    const bool recorded = Trap("cDRManager - RecordDRSessionAsPerformed", [&] {
        db::Database d = openRoutine();
        // One row per session and day; the coach and the statistics only
        // ask whether it is there.
        const int raised = d.execute(
            QStringLiteral("UPDATE DRResults SET TimesPerformed = TimesPerformed + 1 WHERE Id = "
                           "(SELECT Id FROM DRResults WHERE SessionId = ? AND PerformDate = ? ORDER BY Id LIMIT 1)"),
            {Id, ProgramState::current().TodayDate});
        // No row was raised, so this is the session's first record of the day and it starts at 1.
        // A later recording on the same day, with the flag reset, finds that row and raises it to
        // 2.
        if (raised == 0)
            d.append(QStringLiteral("DRResults"),
                     {QStringLiteral("SessionId"), QStringLiteral("PerformDate"), QStringLiteral("TimesPerformed")},
                     {Id, ProgramState::current().TodayDate, 1});
    });
    // Set only after a successful write, so a failed one can be tried again.
    if (recorded)
        SessionRecorded = true;
}

void cDRManager::ShowManager()
{
    const bool cancelled = DRManagerPort::current().Show(*this);
    // Closing with OK makes the session active and starts it at its first step; cancelling makes
    // it inactive and leaves CurStep alone.
    IsActive = !cancelled;
    if (!cancelled)
        CurStep = 1;
}

void cDRManager::Update()
{
    RecordSteps::Update("cDRManager - Update", OpenRoutinePort::current().FileName(), *this, Id);
}

bool cDRManager::AddToDatabase()
{
    return RecordSteps::Insert("cDRManager - AddToDatabase", OpenRoutinePort::current().FileName(), *this, Id);
}

// A failed insert is answered as false instead of being thrown, which ReplaceSteps depends on to
// stop.
bool cDRManager::AddStep(qint32 theReportType)
{
    return Trap("cDRManager - AddStep", [&] {
        db::Database d = openRoutine();
        DRStep::Columns().insert(d, DRStep{Id, theReportType});
    });
}

// Not trapped, unlike AddStep: a database error passes to the caller.
void cDRManager::ClearSteps()
{
    db::Database d = openRoutine();
    d.execute(QStringLiteral("DELETE FROM DRSteps WHERE DRSessionId = ?"), {Id});
}

bool cDRManager::ReplaceSteps(const std::vector<qint32>& theReportTypes)
{
    // Deleting the steps and adding them back one by one, each in its own
    // opening, would leave the session with part of its steps, or none,
    // when one of the writes fails; inside one transaction a failure rolls
    // back to the old steps.
    db::Database d = openRoutine();
    // ClearSteps and AddStep call openRoutine themselves, so this relies on their openings of the
    // same file taking part in the transaction held here.
    db::Transaction t(d);
    ClearSteps();
    for (const qint32 type : theReportTypes) {
        // Leaving before the commit drops the transaction, which brings the old steps back.
        if (!AddStep(type))
            return false;
    }
    t.commit();
    // Set after the commit, so a failed replacement leaves the old number in place.
    NumSteps = short(theReportTypes.size());
    return true;
}

bool cDRManager::LoadSession()
{
    // An Id that is no session's counts as success and reads nothing, leaving the object
    // unchanged.
    if (!IsSessionId(Id))
        return true;
    return Trap("cDRManager - LoadSession", [&] {
        db::Database d = openRoutine();
        if (!Columns().load(d, *this, Id)) {
            FeedbackPort::current().beep();
            // The row is missing: the Id is made invalid, so later calls to LoadSession stop at
            // the check above. The fields below are then not reset.
            Id = -1;
            return;
        }
        CurStep = 1;
        IsActive = false;
        SessionRecorded = false;
        NumSteps = short(d.scalar(QStringLiteral("SELECT COUNT(*) FROM DRSteps WHERE DRSessionId = ?"), {Id}).toInt());
    });
}

qint32 cDRManager::GetCurReport()
{
    // Stays 0 if the database fails before a report is found.
    qint32 report = 0;
    Trap("cDRManager - GetCurReport", [&] {
        db::Database d = openRoutine();
        const int count = d.scalar(QStringLiteral("SELECT COUNT(*) FROM DRSteps WHERE DRSessionId = ?"), {Id}).toInt();
        if (count == 0) {
            // A session without steps still has something to show: the performance report.
            report = PerformanceReportType;
            return;
        }
        // Changes the member too, not just this lookup. With 4 steps and a CurStep of 6, CurStep
        // becomes 4 and the offset below 3, which picks the fourth step.
        if (CurStep > count)
            CurStep = short(count);
        // A CurStep of 0 or below counts no step forward: the first one.
        const int before = CurStep > 1 ? CurStep - 1 : 0;
        report = d.scalar(QStringLiteral("SELECT ReportType FROM DRSteps WHERE DRSessionId = ? "
                                         "ORDER BY Id LIMIT 1 OFFSET ?"),
                          {Id, before})
                     .toInt();
    });
    return report;
}

// Uses the same order by Id as GetCurReport, so index 0 is the report shown for CurStep 1. Errors
// are not trapped here and reach the caller.
std::vector<qint32> cDRManager::StoredSteps() const
{
    std::vector<qint32> steps;
    db::Database d = openRoutine();
    db::Query q(d, QStringLiteral("SELECT ReportType FROM DRSteps WHERE DRSessionId = ? ORDER BY Id"), {Id});
    while (q.next())
        steps.push_back(q.toInt(0));
    return steps;
}
