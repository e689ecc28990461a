#pragma once
// The task and appointment editor's rules without its window: what its
// fields show of an event, which rows it shows for a task or an
// appointment that recurs or not, the date presets and the linking of the
// two dates, the checks of OK, what OK writes into the event, the storing
// through the parent rules, and the recurrence button's steps. frmEvent
// wires its controls to these; tests call them headless.

#include "editors/AppointmentDuration.h"
#include "items/cEvent.h"
#include "items/cRecurrence.h"
#include "schema/ItemTypes.h"
#include "services/DayNumber.h"
#include "services/UnsureAction.h"

#include <QString>
#include <optional>


// What the editor's fields hold, as OK reads them.
struct EventEntries {
    QString Contents;
    qint32 ItemColor = 0;
    QString Notes;
    // The selected entries' codes; none when no entry is selected.
    std::optional<short> ADatePreset;
    std::optional<short> SDatePreset;
    std::optional<qint32> PriorityId;
    std::optional<qint32> STime;
    DayNumber ADate = 0;
    DayNumber SDate = 0;
    // The two length controls as they stand now and as loading filled them.
    AppointmentDuration::Entry Length;
    AppointmentDuration::Entry LoadedLength;
    // The selected parent node's key ("H0" the root, "G12", "T5", "A7");
    // empty when no node is selected.
    QString ParentKey;

    bool operator==(const EventEntries&) const = default;
};

namespace EventEditorRules {

enum class Tab { Parent = 0, Properties = 1, Notes = 2 };
enum class Field { Text, ParentTree, Duration };

// Which rows the properties tab shows for a style and whether the event
// recurs (the window's UpdateControls).
struct Rows {
    bool DateRow = false;        // the due date, its preset and picker
    bool StartDateRow = false;   // the start date (tasks)
    bool TimeAndLength = false;  // the start time and the length (appointments)
    bool Description = false;    // the recurrence's description in place of the dates
    bool PriorityInLengthRow = false;  // a task's priority moves up into the length row
};
Rows RowsFor(short eventStyle, bool isRecurrence);

// The window's caption key and the frame's term, by style.
QString CaptionKey(short eventStyle);
QString EventTerm(short eventStyle);
// The help topic of the editor, by style.
QString HelpTopic(short eventStyle);

// The node the parent picker selects for an event: "G", "T" or "A" and
// the ParentId for a goal, task or appointment parent; the root "H0" when
// the event has no parent.
QString ParentNodeKey(int parentId, short parentType);
struct Parent {
    int Id = 0;
    short Type = 0;
};
// The parent a node key stands for: the root ("H") is 0 and 0.
Parent ParentOf(const QString& nodeKey);

// The fields as loading shows them. The length shows as whole hours and a
// quarter-hour place; Length and LoadedLength are the same.
EventEntries EntriesOf(const cEvent& event);

// The date a preset gives, counted from the event's creation day ("Today"
// from today); None and the custom date keep the shown date.
DayNumber DateForPreset(short preset, DayNumber createDate, DayNumber today, DayNumber shown);

// The two dates after the user changed one of them. While both presets
// are set to something other than None, a start date after the due date
// follows the date just changed: the start date takes a changed due date,
// the due date takes a changed start date.
struct Dates {
    DayNumber ADate = 0;
    DayNumber SDate = 0;
};
Dates LinkDates(Dates dates, bool dueDateChanged, std::optional<short> aPreset, std::optional<short> sPreset);

// The length OK stores and the zero-length check reads.
int LengthOf(const EventEntries& entries, int storedDuration);

struct CheckFailure {
    Tab tab;
    Field focus;
};
// The checks of OK in order (the text by style, the parent, an
// appointment's length); the first that fails shows its message.
std::optional<CheckFailure> Check(const EventEntries& entries, short eventStyle, int storedDuration);

// Writes the fields into the event: the parent from the node, the texts
// cut of their spaces, the dates and presets from the recurrence when the
// event recurs (else from the fields), the priority, and an appointment's
// start time and length. An entry without a selection keeps the event's own.
void ApplyEntries(const EventEntries& entries, cEvent& event, const cRecurrence& recurrence);

enum class SaveOutcome {
    Stored,         // the event is in the file (a new one with its recurrence)
    ParentRefused,  // the parent rules refused: nothing stored
    StoreFailed,    // the file refused part of it (said once): nothing stored
};
// Applies the parent rules and stores the whole OK as one action: a new
// event with its recurrence under the new id and the recurrence's first
// occurrences, or an edited event written back (its recurrence was stored
// by the recurrence button), and its dates carried down its branch or up to
// its ancestors when the rules asked. When any part fails nothing is kept,
// one message says what was not saved, and the event and the recurrence
// are as they were before the call.
// The action runs with the editor's ticket, `unsure`: an OK told "perhaps"
// is found out at the next OK (UserAction), and an add the file turned out
// to hold is written over, the event's row and its recurrence with its
// occurrences in place of those that add stored, never added again.
struct UnsureSave;
SaveOutcome Save(cEvent& event, cRecurrence& recurrence, EditorMode mode, UnsureSave* unsure = nullptr);

// The tickets of the editor's stores the routine may or may not hold (their
// commit could not be read back to tell), kept for the next one.
struct UnsureSave {
    UnsureAction action{UnsureAction::Stores::OneItem};
    // The recurrence button's stores of an existing event, kept apart: of
    // its one recurrence, so a pattern chosen after "perhaps" goes over the
    // one stored, never beside it.
    UnsureAction recurrence{UnsureAction::Stores::OneItem};
};

// OK with the fields' entries: applies them and stores the event as Save
// does.
SaveOutcome SaveEntries(const EventEntries& entries, cEvent& event, cRecurrence& recurrence, EditorMode mode,
                        UnsureSave& unsure);

// The recurrence button after the dialog: whether the rows and the
// description change, and whether the routine was written.
struct RecurrenceOutcome {
    bool Changed = false;  // confirmed or removed: the controls follow
    bool Stored = false;   // edit mode wrote the recurrence and the event
    // Nothing stored: the event's recurrence taken as the file holds it,
    // which leaves nothing unsaved in the editor
    bool AsStored = false;
};
// Runs the recurrence dialog over the editor's recurrence and applies its
// outcome. An appointment that does not recur yet hands the dialog the
// editor's start time and length first. The description is rebuilt
// whatever the outcome; in edit mode a confirmation or removal is stored at
// once, the recurrence with the event row in one action; when that fails,
// nothing changes and one message says so. The stores run with the
// editor's `ticket` (UnsureSave::recurrence): after "perhaps", the next
// confirmation finds out first, and a recurrence the file turned out to
// hold is written over, never added again.
RecurrenceOutcome RunRecurrence(UnsureAction& ticket, cEvent& event, cRecurrence& recurrence, EditorMode mode,
                                std::optional<qint32> startTime, int length);

} // namespace EventEditorRules
