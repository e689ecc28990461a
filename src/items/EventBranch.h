#pragma once
// Two rows that the branch operations of a task or appointment read: another
// event of the same file loaded by id, and an event's recurrence.

#include <QString>

class cEvent;
class cRecurrence;

namespace EventBranch {

// The event with this id, defaulted and loaded; Id -1 when no row was read.
cEvent Loaded(const QString& file, int id);

// The event's recurrence, loaded by the event's Id and given its EventStyle;
// Id -1 when the event has none.
cRecurrence RecurrenceOf(const cEvent& e);

} // namespace EventBranch
