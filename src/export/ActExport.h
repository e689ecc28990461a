#pragma once
// An item sent to ACT! through its automation server: an activity of the
// database ACT! has open, scheduled with the current contact record (the
// user's own for a stored event); a task's activity is made timeless.

#include "export/ExportedItem.h"

#include <functional>

namespace ActExport {

// Sends the item and, once the activity is stored, runs `record` (the flag
// or the link), before the database is closed. A database that is not open
// gives the plain "Failed to connect" message; any other failure says ACT!
// does not respond, without closing the database (both through
// AutomationExportRun). Nothing is recorded after a failure.
void Send(const ExportedItem& item, const std::function<void()>& record);

// The priority class of field 26: 0 for the priorities "1" to "4" (ids 1 to
// 4), 1 for "A" to "D" (5 to 8), 2 for any other id.
qint32 PriorityClass(int priorityId);

} // namespace ActExport
