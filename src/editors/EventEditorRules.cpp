#include "editors/EventEditorRules.h"
#include "engine/Occurrences.h"

#include "items/DatePresets.h"
#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cRecurrence.h"
#include "routine/EventBranch.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "items/ItemAction.h"
#include "services/UserAction.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "schema/RoutinePreferences.h"

namespace EventEditorRules {

namespace {

void ShowError(const char* messageKey, const char* titleKey, bool termsInTitle)
{
    cTranslator words;
    const QString title = QString::fromLatin1(titleKey);
    modFuncs::ShowErrorMessage(words.GetTranslatedContents(QString::fromLatin1(messageKey)),
                               termsInTitle ? words.GetTranslatedContents(title) : words.GetContents(title));
}

} // namespace

Rows RowsFor(short eventStyle, bool isRecurrence)
{
    Rows rows;
    const bool task = eventStyle == ItemTypeCode::Task;
    rows.DateRow = !isRecurrence;
    rows.StartDateRow = task && !isRecurrence;
    rows.TimeAndLength = !task && !isRecurrence;
    rows.Description = isRecurrence;
    rows.PriorityInLengthRow = task;
    return rows;
}

QString CaptionKey(short eventStyle)
{
    return eventStyle == ItemTypeCode::Task ? QStringLiteral("frmEvent.TaskCaption")
                                            : QStringLiteral("frmEvent.AppointmentCaption");
}

QString EventTerm(short eventStyle)
{
    const RoutinePreferences& terms = OpenRoutinePreferences();
    return eventStyle == ItemTypeCode::Task ? terms.TaskTerm : terms.AppointmentTerm;
}

QString HelpTopic(short eventStyle)
{
    return eventStyle == ItemTypeCode::Task ? QStringLiteral("Vantrel6/What_is_a_Task.htm")
                                            : QStringLiteral("Vantrel6/What_is_an_Appointment.htm");
}

QString ParentNodeKey(int parentId, short parentType)
{
    if (parentId > 0) {
        switch (parentType) {
        case ItemTypeCode::Objective:
        case ItemTypeCode::Goal: return QStringLiteral("G%1").arg(parentId);
        case ItemTypeCode::Task: return QStringLiteral("T%1").arg(parentId);
        case ItemTypeCode::Appointment: return QStringLiteral("A%1").arg(parentId);
        default: break;
        }
    }
    return QStringLiteral("H0");
}

Parent ParentOf(const QString& nodeKey)
{
    if (nodeKey.isEmpty() || nodeKey.startsWith(QLatin1Char('H')))
        return {};
    Parent parent;
    parent.Id = nodeKey.mid(1).toInt();
    switch (nodeKey.at(0).unicode()) {
    case 'G': parent.Type = ItemTypeCode::Goal; break;
    case 'T': parent.Type = ItemTypeCode::Task; break;
    case 'A': parent.Type = ItemTypeCode::Appointment; break;
    default: break;
    }
    return parent;
}

EventEntries EntriesOf(const cEvent& event)
{
    EventEntries e;
    e.Contents = event.Contents;
    e.ItemColor = event.ItemColor;
    e.Notes = event.Notes;
    e.ADatePreset = event.ADatePreset;
    e.SDatePreset = event.SDatePreset;
    e.PriorityId = event.PriorityId;
    e.STime = event.STime;
    e.ADate = event.ADate;
    e.SDate = event.SDate;
    const AppointmentDuration::Parts parts = AppointmentDuration::Split(event.Duration);
    e.Length = {QString::number(parts.Hours), parts.QuarterPlace};
    e.LoadedLength = e.Length;
    e.ParentKey = ParentNodeKey(event.ParentId, event.ParentType);
    return e;
}

DayNumber DateForPreset(short preset, DayNumber createDate, DayNumber today, DayNumber shown)
{
    return DateFromPreset(preset, createDate, today, shown);
}

Dates LinkDates(Dates dates, bool dueDateChanged, std::optional<short> aPreset, std::optional<short> sPreset)
{
    const auto set = [](std::optional<short> preset) { return preset && *preset != DatePreset::None; };
    if (!set(aPreset) || !set(sPreset) || dates.SDate <= dates.ADate)
        return dates;
    if (dueDateChanged)
        dates.SDate = dates.ADate;
    else
        dates.ADate = dates.SDate;
    return dates;
}

int LengthOf(const EventEntries& entries, int storedDuration)
{
    return AppointmentDuration::Entered(storedDuration, entries.LoadedLength, entries.Length);
}

std::optional<CheckFailure> Check(const EventEntries& entries, short eventStyle, int storedDuration)
{
    if (modFuncs::TrimSpaces(entries.Contents).isEmpty()) {
        if (eventStyle == ItemTypeCode::Task)
            ShowError("frmEvent.VerifyNoTaskMsg", "frmEvent.VerifyNoTaskTitle", true);
        else
            ShowError("frmEvent.VerifyNoAppointmentMsg", "frmEvent.VerifyNoAppointmentTitle", true);
        return CheckFailure{Tab::Properties, Field::Text};
    }
    if (entries.ParentKey.isEmpty()) {
        ShowError("frmEvent.VerifyNoParentMsg", "frmEvent.VerifyNoParentTitle", false);
        return CheckFailure{Tab::Parent, Field::ParentTree};
    }
    // The check reads the length that would be stored, so a stored length
    // below a quarter hour passes while it stays as it is.
    if (eventStyle == ItemTypeCode::Appointment && LengthOf(entries, storedDuration) < 1) {
        ShowError("frmEvent.VerifyNoAppointmentDurationMsg", "frmEvent.VerifyNoAppointmentDurationTitle", false);
        // The length row is on the properties tab: the focus can reach it only there.
        return CheckFailure{Tab::Properties, Field::Duration};
    }
    return std::nullopt;
}

void ApplyEntries(const EventEntries& entries, cEvent& event, const cRecurrence& recurrence)
{
    const Parent parent = ParentOf(entries.ParentKey);
    event.ParentId = parent.Id;
    event.ParentType = parent.Type;
    event.Contents = modFuncs::TrimSpaces(entries.Contents);
    event.ItemColor = entries.ItemColor;
    event.Notes = modFuncs::TrimSpaces(entries.Notes);
    if (event.IsRecurrence) {
        event.ADate = recurrence.Pattern.ADate;
        event.SDate = recurrence.Pattern.SDate;
        event.ADatePreset = recurrence.Pattern.ADatePreset;
        event.SDatePreset = recurrence.SDatePreset;
    } else {
        event.ADate = entries.ADate;
        event.SDate = entries.SDate;
        if (entries.ADatePreset)
            event.ADatePreset = *entries.ADatePreset;
        if (entries.SDatePreset)
            event.SDatePreset = *entries.SDatePreset;
    }
    if (entries.PriorityId)
        event.PriorityId = *entries.PriorityId;
    if (event.EventStyle == ItemTypeCode::Appointment) {
        if (entries.STime)
            event.STime = *entries.STime;
        event.Duration = LengthOf(entries, event.Duration);
    }
}

namespace {

// What one store of the editor is called in its message.
QString Named(const cEvent& event)
{
    return ItemAction::Name(event);
}

// Fails the action when the add gave the row no Id of its own: whatever
// hangs on the row would hang on nothing.
void ExpectNewId(UserAction& action, int id, int before, const char* row)
{
    if (!action.Failed() && (id <= 0 || id == before))
        action.Fail(QStringLiteral("The file gave the new %1 no Id.").arg(QLatin1String(row)));
}

// Finishes the action and answers whether it stored. A failed store puts
// the event and its recurrence back as they were before it, so the editor
// shows what the file holds and a retry stores them afresh (the Ids an add
// took went with the rest).
bool FinishOrRestore(UserAction& action, cEvent& event, const cEvent& eventBefore, cRecurrence& recurrence,
                     const cRecurrence& recurrenceBefore)
{
    if (action.Finish())
        return true;
    event = eventBefore;
    recurrence = recurrenceBefore;
    return false;
}

// Puts the editor's recurrence in place of the one the event's file holds, as
// one step of `action`: an event has one recurrence, whoever stored it (an
// earlier OK told "perhaps", another program). The one stored takes the
// pattern as any change of a recurrence does, so the occurrences recorded
// on it stay; an event that recurs no more loses it with its occurrences,
// as a removal of its recurrence does; none stored, the editor's is added.
void ReplaceRecurrence(UserAction& action, const cEvent& event, cRecurrence& recurrence)
{
    const qint32 stored = cRecurrence::StoredIdFor(event.FileName, event.Id);
    recurrence.FileName = event.FileName;
    recurrence.EventId = event.Id;
    if (!event.IsRecurrence) {
        if (stored > 0) {
            cRecurrence earlier;
            earlier.FileName = event.FileName;
            earlier.EventId = event.Id;
            earlier.Delete(Occurrences::RemoveAll);
        }
        return;
    }
    if (stored > 0) {
        recurrence.Id = stored;
        recurrence.Update(Occurrences::RebuildAfterChange);
        return;
    }
    const int before = recurrence.Id;
    recurrence.AddToDatabase(Occurrences::Initialize);
    ExpectNewId(action, recurrence.Id, before, "recurrence");
}

// The event's recurrence as its file holds it, in place of what the
// editor holds: its flag, description and the dates the recurrence gives
// it, and the recurrence itself (none stored: `none`). What the user
// changed of the event's other fields stays.
void TakeRecurrenceAsStored(cEvent& event, cRecurrence& recurrence, const cRecurrence& none)
{
    const cEvent stored = LoadItem<cEvent>(event.FileName, event.Id);
    if (stored.Id <= 0)
        return;
    event.IsRecurrence = stored.IsRecurrence;
    event.RecurrenceString = stored.RecurrenceString;
    event.ADate = stored.ADate;
    event.SDate = stored.SDate;
    event.ADatePreset = stored.ADatePreset;
    event.SDatePreset = stored.SDatePreset;
    qint32 storedId = 0;
    if (!Trap("cRecurrence - Load", [&] { storedId = cRecurrence::StoredIdFor(event.FileName, event.Id); }))
        return;
    if (storedId <= 0) {
        recurrence = none;
        return;
    }
    cRecurrence loaded;
    loaded.SetDefaults();
    loaded.FileName = event.FileName;
    loaded.EventId = event.Id;
    loaded.EventStyle = event.EventStyle;
    loaded.LoadFromEventId();
    if (loaded.Id > 0) {
        loaded.BuildRecurrenceString();
        recurrence = loaded;
    }
}

} // namespace

SaveOutcome Save(cEvent& event, cRecurrence& recurrence, EditorMode mode, UnsureSave* unsure)
{
    const ParentCheckResult rule = EventBranch(event).CanThisBeMyParent(event.ParentId, event.ParentType, event.FileName, false);
    if (rule == ParentCheckResult::Refused)
        return SaveOutcome::ParentRefused;
    const cEvent eventBefore = event;
    const cRecurrence recurrenceBefore = recurrence;
    // The event, its recurrence and the recurrence's first occurrences are
    // one store: a recurring event is never left without its recurrence.
    UnsureAction noTicket;
    UserAction action(unsure ? unsure->action : noTicket, event.FileName, Named(event));
    if (mode == EditorMode::Add) {
        const bool overEarlierAdd = action.AddItem(event, [&] { event.AddToDatabase(); },
                                                   [&] { return event.Update(); });
        if (overEarlierAdd) {
            // The recurrence that add stored takes the editor's pattern.
            action.Run([&] { ReplaceRecurrence(action, event, recurrence); });
        } else if (event.IsRecurrence) {
            const int recurrenceBefore = recurrence.Id;
            action.Run([&] {
                recurrence.EventId = event.Id;
                recurrence.AddToDatabase(Occurrences::Initialize);
            });
            ExpectNewId(action, recurrence.Id, recurrenceBefore, "recurrence");
        }
    } else {
        // The export flags and stamps another program set while the editor
        // was open stay: no window shows them.
        action.Run([&] {
            action.TakeBookkeeping(event);
            event.Update();
        });
    }
    action.Run([&] {
        if (rule == ParentCheckResult::ShortenBelow)
            EventBranch(event).ShortenADate(event.ADate);
        else if (rule == ParentCheckResult::ExtendAbove)
            EventBranch(event).ExtendADate(event.ADate);
    });
    return FinishOrRestore(action, event, eventBefore, recurrence, recurrenceBefore) ? SaveOutcome::Stored
                                                                                     : SaveOutcome::StoreFailed;
}

SaveOutcome SaveEntries(const EventEntries& entries, cEvent& event, cRecurrence& recurrence, EditorMode mode,
                        UnsureSave& unsure)
{
    ApplyEntries(entries, event, recurrence);
    return Save(event, recurrence, mode, &unsure);
}

RecurrenceOutcome RunRecurrence(UnsureAction& ticket, cEvent& event, cRecurrence& recurrence, EditorMode mode,
                                std::optional<qint32> startTime, int length)
{
    // A task fills neither the time nor the length: its recurrence keeps its own.
    if (!event.IsRecurrence && event.EventStyle == ItemTypeCode::Appointment) {
        if (startTime)
            recurrence.STime = *startTime;
        recurrence.Duration = length;
    }
    recurrence.Mode = short(mode);
    recurrence.EventStyle = event.EventStyle;
    recurrence.Edit();
    recurrence.BuildRecurrenceString();
    event.TakeRecurrenceString(recurrence.RecurrenceString);

    RecurrenceOutcome outcome;
    if (recurrence.WasCancelled)
        return outcome;
    outcome.Changed = true;
    if (recurrence.WasRemoved) {
        if (mode == EditorMode::Edit && recurrence.Id > 0) {
            // The recurrence, its occurrences and the event's flag go together.
            const cEvent eventBefore = event;
            const cRecurrence recurrenceBefore = recurrence;
            UserAction action(ticket, event.FileName, Named(event));
            action.Run([&] {
                recurrence.Delete(Occurrences::RemoveAll);
                event.IsRecurrence = false;
                action.TakeBookkeeping(event);
                event.Update();
            });
            if (!FinishOrRestore(action, event, eventBefore, recurrence, recurrenceBefore)) {
                outcome.Changed = false;
                return outcome;
            }
            recurrence.SetDefaults();
            outcome.Stored = true;
        }
        event.IsRecurrence = false;
        return outcome;
    }
    if (mode == EditorMode::Edit) {
        // The recurrence with its occurrences and the event's dates and
        // flag are one store: the event never recurs without its recurrence.
        const cEvent eventBefore = event;
        const cRecurrence recurrenceBefore = recurrence;
        event.IsRecurrence = true;
        // The event's recurrence with the pattern chosen: the same again
        // after "perhaps" stores nothing twice once the file holds it.
        const QString same = QStringLiteral("recurrence|%1|%2|%3|%4")
                                 .arg(event.Id)
                                 .arg(recurrence.STime)
                                 .arg(recurrence.Duration)
                                 .arg(recurrence.RecurrenceString);
        UserAction action(ticket, event.FileName, Named(event), UserAction::FileKind::Routine, same);
        if (action.AlreadyStored() && action.RowId() > 0) {
            // A try the user was told "perhaps" of stored this very
            // pattern after all: the editor takes that row as its own.
            recurrence.Id = qint32(action.RowId());
            recurrence.EventId = event.Id;
        }
        const auto takeDates = [&] {
            event.ADate = recurrence.Pattern.ADate;
            event.SDate = recurrence.Pattern.SDate;
            event.ADatePreset = recurrence.Pattern.ADatePreset;
            event.SDatePreset = recurrence.SDatePreset;
        };
        // Stored already: the event and its recurrence are as the file has them.
        if (action.AlreadyStored())
            takeDates();
        // The event first: the occurrences take its text and priority from
        // the file, which must hold them as the editor does, whatever
        // another program wrote there since the editor read it.
        action.Run([&] {
            takeDates();
            action.TakeBookkeeping(event);
            event.Update();
        });
        // Whatever recurrence the file holds for the event (a try told
        // "perhaps" that stored it after all, whether or not the file can
        // still tell) takes the pattern chosen: never a second beside it.
        action.Run([&] { ReplaceRecurrence(action, event, recurrence); });
        action.KeepsRow(recurrence.Id);
        outcome.Stored = FinishOrRestore(action, event, eventBefore, recurrence, recurrenceBefore);
        outcome.Changed = outcome.Stored;
        if (action.LeftByUser() && event.Id > 0) {
            // Not stored now: the user left the earlier try, which the file
            // can no longer tell of, as the file holds it. The editor takes
            // the event's recurrence as the file holds it, so that its OK
            // never writes the event over as not recurring while its
            // recurrence stays.
            TakeRecurrenceAsStored(event, recurrence, recurrenceBefore);
            outcome.Changed = true;
            outcome.AsStored = true;
        }
        return outcome;
    }
    event.IsRecurrence = true;
    return outcome;
}

} // namespace EventEditorRules
