// A predicted occurrence as a view item (PredictedViewItem.h).

#include "calendar/PredictedViewItem.h"

#include "engine/CalendarColour.h"
#include "items/CalendarItemKey.h"
#include "items/cEvent.h"
#include "items/cRecurrence.h"

namespace PredictedViewItem {

int Add(CalendarItemTarget& target, const cEvent& event, const cRecurrence& recurrence, DayNumber date,
        const CalendarColourSettings& colours, std::optional<qint32> column)
{
    const int start = recurrence.StartTimeMinutes();
    const int end = start + recurrence.Duration;
    const int index = target.AddItem(
        start, end, date, event.Contents,
        CalendarItemKey::Write(CalendarItemKey::Kind::PredictedOccurrence, event.Id, CalendarItemKey::Spacing::Blank));
    if (column)
        target.SetItemColumn(index, *column);
    target.SetItemPicture(index, 1, CalendarPicture::Active);
    target.SetItemPicture(index, 2, CalendarPicture::Occurrence);
    if (recurrence.PerformanceTrack)
        target.SetItemPicture(index, 3, CalendarPicture::PerformanceTracked);
    target.SetItemColor(index, PredictedOccurrenceColour(event.ItemColor, colours));
    return index;
}

} // namespace PredictedViewItem
