// The members of cRoutine that the coach calls: the daily checklist's tests
// over the open routine, each reporting its own failure.

#include "routine/cRoutine.h"

#include "routine/DailyChecklist.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"

namespace {

// A failure is reported under the member's label; the answer is the one
// the test starts from.
template <typename Test>
bool checked(const char* traceLabel, bool startAnswer, Test&& test)
{
    // The assignment takes place only once test() has returned, so a test that throws leaves
    // startAnswer in place. The caller gets a plain bool and cannot tell that answer from a
    // computed one.
    bool answer = startAnswer;
    Trap(traceLabel, [&] { answer = test(); });
    return answer;
}

DayNumber dayOrToday(DayNumber theDate)
{
    // Only 0 is replaced; any other day, past or future, goes through unchanged.
    return theDate == 0 ? ProgramState::current().TodayDate : theDate;
}

} // namespace

bool cRoutine::ChecklistArePastDueItemsManaged()
{
    // Starts from true: a failed test counts the past-due items as managed.
    return checked("cRoutine - ChecklistArePastDueItemsManaged", true,
                   [&] { return DailyChecklist::ArePastDueItemsManaged(FileName, ProgramState::current().TodayDate); });
}

bool cRoutine::ChecklistAreTodaysEventsCompleted()
{
    return checked("cRoutine - ChecklistAreTodaysEventsCompleted", true,
                   [&] { return DailyChecklist::AreTodaysEventsCompleted(FileName, ProgramState::current().TodayDate); });
}

bool cRoutine::ChecklistWasJournalEntryMade()
{
    // Starts from false, so a journal that could not be read counts as having no entry today.
    return checked("cRoutine - ChecklistWasJournalEntryMade", false,
                   [&] { return DailyChecklist::WasJournalEntryMade(FileName, ProgramState::current().TodayDate); });
}

bool cRoutine::ChecklistIsSupportStructureMaintained()
{
    // The one test here that passes no day on.
    return checked("cRoutine - ChecklistIsSupportStructureMaintained", true,
                   [&] { return DailyChecklist::IsSupportStructureMaintained(FileName); });
}

bool cRoutine::ChecklistWasAMSessionPerformed(DayNumber theDate)
{
    // Called with 0 it asks about TodayDate. The day is worked out inside the lambda, so a failure
    // there is reported under this label too.
    return checked("cRoutine - ChecklistWasAMSessionPerformed", false, [&] {
        return DailyChecklist::WasSessionPerformed(FileName, DailyChecklist::AMSession, dayOrToday(theDate));
    });
}

bool cRoutine::ChecklistWasPMSessionPerformed(DayNumber theDate)
{
    return checked("cRoutine - ChecklistWasPMSessionPerformed", false, [&] {
        return DailyChecklist::WasSessionPerformed(FileName, DailyChecklist::PMSession, dayOrToday(theDate));
    });
}

bool cRoutine::ChecklistWasWeekendSessionPerformed(DayNumber theDate)
{
    // The date is passed on as given, with no check here that it falls on a weekend.
    return checked("cRoutine - ChecklistWasWeekendSessionPerformed", false, [&] {
        return DailyChecklist::WasSessionPerformed(FileName, DailyChecklist::WeekendSession, dayOrToday(theDate));
    });
}
