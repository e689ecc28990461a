// A predicted occurrence as a view item (PredictedViewItem.h).

#include "calendar/PredictedViewItem.h"

#include "engine/CalendarColour.h"
#include "engine/PredictedEvent.h"
#include "items/CalendarItemKey.h"

namespace PredictedViewItem {

// The item is added first, because each later call needs its index.
int Add(CalendarItemTarget& target, const PredictedEvent& event, DayNumber date, const CalendarColourSettings& colours,
        std::optional<qint32> column)
{
    const int start = event.StartTimeMinutes();
    // A start of 1430 and a duration of 60 give 1490, past the 1440 minutes of a day.
    const int end = start + event.Duration;
    const int index = target.AddItem(
        start, end, date, event.Contents,
        CalendarItemKey::Write(CalendarItemKey::Kind::PredictedOccurrence, event.Id, CalendarItemKey::Spacing::Blank));
    // Tests whether a column was given, not its value, so a key of 0 still places the item.
    if (column)
        target.SetItemColumn(index, *column);
    target.SetItemPicture(index, 1, CalendarPicture::Active);
    target.SetItemPicture(index, 2, CalendarPicture::Occurrence);
    if (event.PerformanceTrack)
        target.SetItemPicture(index, 3, CalendarPicture::PerformanceTracked);
    // Neither status nor date is passed, unlike for a stored item.
    target.SetItemColor(index, PredictedOccurrenceColour(event.ItemColor, colours));
    return index;
}

} // namespace PredictedViewItem
