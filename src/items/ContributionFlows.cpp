#include "items/ContributionFlows.h"

#include "items/ContributionDialogPort.h"
#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cOccurrence.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/UnsureAction.h"
#include "services/UserAction.h"
#include "services/cTranslator.h"

namespace {

// What a contribution's store is called in its message.
QString Named(const cOccurrence& occ)
{
    const RoutinePreferences& terms = OpenRoutinePreferences();
    return UserAction::Item(occ.OccStyle == ItemTypeCode::Task ? terms.TaskTerm : terms.AppointmentTerm,
                            occ.Contents);
}

} // namespace

bool AddUnscheduledContribution(const QString& routineFile, int eventId)
{
    const cEvent event = LoadItem<cEvent>(routineFile, eventId);
    if (event.Id < 0)
        return false;  // the load has beeped; there is no event to add to
    const DayNumber today = ProgramState::current().TodayDate;

    cOccurrence occ;
    occ.SetDefaults();
    occ.FileName = routineFile;
    occ.EventId = event.Id;
    occ.OccStyle = event.EventStyle;
    occ.ADate = today;
    occ.SDate = today;
    occ.IsSDate = true;
    occ.Contents = cTranslator().GetContents(QStringLiteral("frmReport.UnscheduledTag")) + QLatin1Char(' ')
        + event.Contents;
    occ.Status = ItemStatus::Completed;
    occ.ItemColor = event.ItemColor;
    occ.ContributionMade = true;
    occ.PerformanceTrack = true;
    occ.IsNextTaskOccurrence = true;

    // The dialog's OKs told "perhaps", found out before the next.
    UnsureAction ticket(UnsureAction::Stores::OneItem);
    const bool confirmed = ContributionDialogPort::current().Show(occ, EditorMode::Add, event.SDate, [&](cOccurrence& entered) {
        // It stands for the day it was made on, not for a date of the pattern.
        cOccurrence stored = entered;
        stored.SDate = stored.ADate;
        stored.OrigADate = stored.ADate;
        UserAction action(ticket, routineFile, Named(stored));
        action.AddItem(stored, [&] { stored.AddToDatabase(); },
                       [&] { return stored.Update(); });
        if (!action.Finish())
            return false;
        entered = stored;
        return true;
    });
    if (confirmed || !ticket.Holds())
        return confirmed;
    // Left after an OK the user was told "perhaps" of: the routine may hold
    // it, and then the report must show it, or the user enters it again.
    return ticket.FindOut().fate == db::CommitFate::Stored;
}

bool ChangeRecordedContribution(const QString& routineFile, int occurrenceId)
{
    cOccurrence occ = LoadItem<cOccurrence>(routineFile, occurrenceId);
    if (occ.Id < 0)
        return false;
    const cEvent event = LoadItem<cEvent>(routineFile, occ.EventId);
    // Without its event the recorded date itself is the earliest.
    const DayNumber startDate = event.Id > 0 ? event.SDate : occ.ADate;
    return ContributionDialogPort::current().Show(occ, EditorMode::Edit, startDate, [&](cOccurrence& entered) {
        UserAction action(UserAction::Repeat::WritesTheSame, routineFile, Named(entered));
        action.Run([&] { entered.Update(); });
        return action.Finish();
    });
}
