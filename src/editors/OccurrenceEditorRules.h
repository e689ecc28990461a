#pragma once
// The occurrence editor's rules without its window: what its fields show
// of an occurrence, the rules that keep a task's own start date on or
// before its date, the checks of OK, what OK writes and how it stores.
// frmOccurrence wires its controls to these; tests call them headless.

#include "services/UnsureAction.h"
#include "editors/AppointmentDuration.h"
#include "schema/ItemTypes.h"
#include "services/DayNumber.h"

#include <QString>
#include <optional>

class cOccurrence;

// What the occurrence editor's fields hold, as OK reads them.
struct OccurrenceEntries {
    QString Contents;
    qint32 ItemColor = 0;
    DayNumber ADate = 0;
    bool IsSDate = false;
    DayNumber SDate = 0;
    std::optional<qint32> STime;       // the chosen time's code; none when none is chosen
    std::optional<qint32> PriorityId;  // the chosen priority; none when none is chosen
    AppointmentDuration::Entry Length;
    AppointmentDuration::Entry LoadedLength;
};

namespace OccurrenceEditorRules {

enum class Field { Text, Duration };

// The help topic by the occurrence's kind: a task's, or the appointment's
// for any other kind.
QString HelpTopic(short occStyle);

// The fields as loading shows them; a ticked start date after the date
// shows as the date (the tick rule).
OccurrenceEntries EntriesOf(const cOccurrence& occurrence);

// The start date once the box is ticked or the date changed while ticked:
// never after the date.
DayNumber StartDateFor(DayNumber aDate, DayNumber sDate);
// The date once the start date changed while ticked: never before it.
DayNumber DateFor(DayNumber aDate, DayNumber sDate);

// The length OK stores and the zero-length check reads.
int LengthOf(const OccurrenceEntries& entries, int storedDuration);

// The checks of OK in order (the text by kind, an appointment's length);
// the first that fails shows its message and names the field to focus.
std::optional<Field> Check(const OccurrenceEntries& entries, short occStyle, int storedDuration);

// Writes the fields into the occurrence and marks it an exception; the
// start date only while the box is ticked. OrigADate, Status and the
// values the editor does not show are left alone.
void ApplyEntries(const OccurrenceEntries& entries, cOccurrence& occurrence);

// Stores the occurrence: a new active row in add mode, the row written
// back in edit mode, as one action. False when the file refused it: one
// message said so, nothing was stored and the occurrence is as it was.
// The store runs with the dialog's ticket (of one item): after "perhaps",
// the next OK finds out first, and an add the file turned out to hold is
// written over, never added again.
bool Save(UnsureAction& ticket, cOccurrence& occurrence, EditorMode mode);

} // namespace OccurrenceEditorRules
