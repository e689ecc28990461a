#include "journal/JournalLayout.h"

#include <algorithm>
#include <cmath>

namespace JournalLayout {

namespace {

// The upper bound wins over the lower one: in a window too small for the
// least pane the pane takes the upper bound, except where the least size
// applies to a stored value already under it.
double Bound(double value, double upper, double lower)
{
    if (value > upper)
        return upper;
    return value < lower ? lower : value;
}

} // namespace

double ViewWidth(double storedTwips, const Frame& frame)
{
    return Bound(storedTwips, 0.85 * frame.Width - 2 * frame.MarginH, 150 * frame.TwipsPerPixel);
}

double TaskWidth(double viewWidth, const Frame& frame)
{
    return frame.Width - (3 * frame.MarginV + viewWidth);
}

double CalendarHeight(double storedTwips, const Frame& frame)
{
    return Bound(storedTwips, 0.75 * frame.Height - 2 * frame.MarginV, 60 * frame.TwipsPerPixel);
}

double InitialCalendarHeight(double twipsPerPixel)
{
    return 200 * twipsPerPixel;
}

double StoredViewWidth(double releasedTwips, double outerWidthTwips, const Frame& frame)
{
    return Bound(releasedTwips, 0.85 * outerWidthTwips - 2 * frame.MarginH, 60 * frame.TwipsPerPixel);
}

bool ShowsWeekdayHeader(double calendarWidthTwips)
{
    return calendarWidthTwips >= WideCalendarTwips;
}

int TopicButtonWidth(double listWidthTwips)
{
    const double width = std::max(std::round(listWidthTwips), 750.0);
    return int(width / 3);
}

} // namespace JournalLayout
