#pragma once
// The routine's colours of an item's state under date-sensitive colouring,
// and the one rule that picks among them by status: an active item is
// past due or current, a completed and a not-completed one take their own.
// The tree and the calendar colour by it, each deciding past due its way.

#include <QtGlobal>
#include <optional>

struct StateColours {
    qint32 Current = 0;
    qint32 PastDue = 0;
    qint32 Completed = 0;
    qint32 NotCompleted = 0;
};

// None for a status other than 1 (active), 3 (completed) and 4 (not completed).
std::optional<qint32> StatusColour(qint16 status, bool pastDue, const StateColours& colours);
