/*
 * Carries an occurrence's values into the editor's fields and back again. EntriesOf fills the
 * fields; on OK, Check has to find nothing wrong before ApplyEntries copies the fields into the
 * occurrence and Save stores it as one action. Check and ApplyEntries both take the length from
 * LengthOf, so they judge the same number as long as both start from the same stored duration.
 * Nothing is remembered between calls.
 */
#include "editors/OccurrenceEditorRules.h"

#include "items/cOccurrence.h"
#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "items/ItemAction.h"
#include "services/UserAction.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"

#include <algorithm>

namespace OccurrenceEditorRules {

QString HelpTopic(short occStyle)
{
    return occStyle == ItemTypeCode::Task ? QStringLiteral("Vantrel6/Edit_Task_Occurrence.htm")
                                          : QStringLiteral("Vantrel6/Edit_Appointment_Occurrence.htm");
}

OccurrenceEntries EntriesOf(const cOccurrence& occurrence)
{
    OccurrenceEntries e;
    e.Contents = occurrence.Contents;
    e.ItemColor = occurrence.ItemColor;
    e.ADate = occurrence.ADate;
    e.IsSDate = occurrence.IsSDate;
    // With the box ticked, ADate 100 and SDate 105 show as 100, while SDate 95 stays 95. Unticked,
    // the stored start date is passed on as it is, even when it is later.
    e.SDate = e.IsSDate ? StartDateFor(occurrence.ADate, occurrence.SDate) : occurrence.SDate;
    e.STime = occurrence.STime;
    e.PriorityId = occurrence.PriorityId;
    const AppointmentDuration::Parts parts = AppointmentDuration::Split(occurrence.Duration);
    e.Length = {QString::number(parts.Hours), parts.QuarterPlace};
    e.LoadedLength = e.Length;
    return e;
}

DayNumber StartDateFor(DayNumber aDate, DayNumber sDate)
{
    return std::min(aDate, sDate);
}

DayNumber DateFor(DayNumber aDate, DayNumber sDate)
{
    return std::max(aDate, sDate);
}

int LengthOf(const OccurrenceEntries& entries, int storedDuration)
{
    return AppointmentDuration::Entered(storedDuration, entries.LoadedLength, entries.Length);
}

std::optional<Field> Check(const OccurrenceEntries& entries, short occStyle, int storedDuration)
{
    cTranslator words;
    if (modFuncs::TrimSpaces(entries.Contents).isEmpty()) {
        // The quota wording is the fallback for a kind that is neither task nor appointment; the
        // branches below replace it.
        const char* message = "frmEvent.VerifyNoQuotaMsg";
        const char* title = "frmEvent.VerifyNoQuotaTitle";
        if (occStyle == ItemTypeCode::Task) {
            message = "frmEvent.VerifyNoTaskMsg";
            title = "frmEvent.VerifyNoTaskTitle";
        } else if (occStyle == ItemTypeCode::Appointment) {
            message = "frmEvent.VerifyNoAppointmentMsg";
            title = "frmEvent.VerifyNoAppointmentTitle";
        }
        modFuncs::ShowErrorMessage(words.GetTranslatedContents(QString::fromLatin1(message)),
                                   words.GetTranslatedContents(QString::fromLatin1(title)));
        return Field::Text;
    }
    // Other kinds pass without a length. For an appointment a LengthOf of 0 stops OK, and 1 is
    // enough.
    if (occStyle == ItemTypeCode::Appointment && LengthOf(entries, storedDuration) < 1) {
        modFuncs::ShowErrorMessage(words.GetTranslatedContents(QStringLiteral("frmEvent.VerifyNoAppointmentDurationMsg")),
                                   words.GetContents(QStringLiteral("frmEvent.VerifyNoAppointmentDurationTitle")));
        return Field::Duration;
    }
    return std::nullopt;
}

void ApplyEntries(const OccurrenceEntries& entries, cOccurrence& occurrence)
{
    occurrence.Contents = modFuncs::TrimSpaces(entries.Contents);
    occurrence.ItemColor = entries.ItemColor;
    occurrence.ADate = entries.ADate;
    if (entries.IsSDate)
        occurrence.SDate = entries.SDate;
    occurrence.IsSDate = entries.IsSDate;
    occurrence.IsException = true;
    if (occurrence.OccStyle == ItemTypeCode::Appointment) {
        // With no time chosen the occurrence keeps the one it had; the priority of a task works
        // the same way.
        if (entries.STime)
            occurrence.STime = *entries.STime;
        // The old Duration is read as the stored length before the assignment replaces it, so a
        // second call on the same occurrence starts from the new value.
        occurrence.Duration = LengthOf(entries, occurrence.Duration);
    } else if (occurrence.OccStyle == ItemTypeCode::Task) {
        if (entries.PriorityId)
            occurrence.PriorityId = *entries.PriorityId;
    }
}

bool Save(UnsureAction& ticket, cOccurrence& occurrence, EditorMode mode)
{
    // Copied before Status changes, so a refused store takes that change back too. Values written
    // into the occurrence before this call are part of the copy and stay.
    const cOccurrence before = occurrence;
    UserAction action(ticket, occurrence.FileName, ItemAction::Name(occurrence));
    switch (mode) {
    case EditorMode::Add:
        occurrence.Status = ItemStatus::Active;
        action.AddItem(occurrence, [&] { occurrence.AddToDatabase(); }, [&] { return occurrence.Update(); });
        break;
    case EditorMode::Edit:
        action.Run([&] { occurrence.Update(); });
        break;
    }
    if (!action.Finish()) {
        occurrence = before;
        return false;
    }
    return true;
}

} // namespace OccurrenceEditorRules
