#include "items/ContributionEntry.h"

#include "items/cOccurrence.h"

#include <QLocale>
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

QString ContributionEntry::AmountText(float amount)
{
    const QLocale locale;
    QString text;
    for (int digits = 6; digits <= 9; ++digits) {
        text = locale.toString(double(amount), 'g', digits);
        bool ok = false;
        if (float(locale.toDouble(text, &ok)) == amount && ok)
            break;
    }
    // No group separators: the field reads the text back as it is.
    return text.remove(locale.groupSeparator());
}
