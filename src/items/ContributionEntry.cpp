/*
 * Start only reads the occurrence to work out the dialog's opening values and range, and Confirm
 * is the one function here that changes it.
 */
#include "items/ContributionEntry.h"

#include "items/cOccurrence.h"

#include <algorithm>

ContributionEntry ContributionEntry::Start(const cOccurrence& occurrence, EditorMode mode, DayNumber startDate,
                                           DayNumber today)
{
    ContributionEntry e;
    e.Earliest = std::min(startDate, today);
    e.Latest = today;
    if (mode == EditorMode::Add) {
        e.Date = today;
        e.Amount = 0;
    } else {
        e.Date = occurrence.ADate;
        e.Amount = occurrence.ActualContribution;
        // With startDate 100, today 120 and a recorded date of 90, the range 100 to 120 becomes 90
        // to 120; a recorded date of 125 makes it 100 to 125.
        e.Earliest = std::min(e.Earliest, e.Date);
        e.Latest = std::max(e.Latest, e.Date);
    }
    return e;
}

void ContributionEntry::Confirm(cOccurrence& occurrence, DayNumber date, float amount)
{
    occurrence.ADate = date;
    occurrence.ActualContribution = amount;
    occurrence.ContributionMade = true;
}

QString ContributionEntry::AmountText(float amount, const AmountChars& chars)
{
    return AmountFormat::EditText(amount, chars);
}
