/*
 * Picks one of the caller's four colours by status; pastDue counts only for an active item, and an
 * unlisted status gives no colour.
 */
#include "items/StateColours.h"

#include "schema/ItemTypes.h"

std::optional<qint32> StatusColour(qint16 status, bool pastDue, const StateColours& colours)
{
    switch (status) {
    case ItemStatus::Active: return pastDue ? colours.PastDue : colours.Current;
    case ItemStatus::Completed: return colours.Completed;
    case ItemStatus::NotCompleted: return colours.NotCompleted;
    default: return std::nullopt;
    }
}
