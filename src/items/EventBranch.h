#pragma once
// What the branch operations of a task or appointment share: another event
// of the same file loaded by id, an event's recurrence, and the hold on the
// file a branch is copied into.

#include "platform/db/Database.h"

#include <QString>

class cEvent;
class cRecurrence;

namespace EventBranch {

// The event with this id, defaulted and loaded; Id -1 when no row was read.
cEvent Loaded(const QString& file, int id);

// The event's recurrence, loaded by the event's Id and given its EventStyle;
// Id -1 when the event has none.
cRecurrence RecurrenceOf(const cEvent& e);

// Holds the file open for a whole copy: what the copy writes there is kept
// together when the last handle goes, and nothing of it when the process is
// killed before. A file that cannot be opened gives no handle; the copy's
// own steps then meet the failure and report it.
db::Database HoldFile(const QString& file);

} // namespace EventBranch
