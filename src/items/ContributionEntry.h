#pragma once
// The rules of the contribution dialog without the screen: which dates it
// offers, what it starts with, and what OK writes into the occurrence.
// frmContribution only wires its controls to these.

#include "items/AmountFormat.h"
#include "schema/ItemTypes.h"
#include "services/DayNumber.h"

#include <QString>

class cOccurrence;

struct ContributionEntry {
    DayNumber Earliest = 0;
    DayNumber Latest = 0;
    DayNumber Date = 0;   // shown first
    float Amount = 0;     // shown first

    // A new unscheduled contribution (mode 1) starts today with 0, on dates
    // from the event's start date to today; a recorded one (mode 2) starts
    // at its own date and amount. The range always holds the starting date:
    // a start date after today offers today alone, and a recorded date
    // outside the range widens it, so opening and confirming never moves a
    // recorded date.
    static ContributionEntry Start(const cOccurrence& occurrence, EditorMode mode, DayNumber startDate,
                                   DayNumber today);

    // What OK does: the date and the amount into the occurrence, and the
    // contribution marked as made. Nothing is checked.
    static void Confirm(cOccurrence& occurrence, DayNumber date, float amount);

    // An amount as the amount field shows it, with the routine's decimal
    // character (AmountFormat::EditText).
    static QString AmountText(float amount, const AmountChars& chars = AmountChars());
};
