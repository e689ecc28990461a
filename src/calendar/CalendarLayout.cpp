#include "calendar/CalendarLayout.h"

#include <algorithm>
#include <cmath>

namespace CalendarLayout {

namespace {

constexpr double kTwipsPerPixel = 15.0;

} // namespace

int Clamp(double wantedPixels, double upperPixels)
{
    // The upper bound is tested first; when it applies, the lower is not.
    if (upperPixels < wantedPixels)
        return int(std::floor(upperPixels));
    if (wantedPixels < MinimumPanePixels)
        return MinimumPanePixels;
    return int(std::lround(wantedPixels));
}

int ViewWidth(double storedTwips, int innerWidth)
{
    return Clamp(storedTwips / kTwipsPerPixel, 0.85 * innerWidth - 2 * MarginPixels);
}

int MonthBlockHeight(double chosenTwips, int innerHeight)
{
    return Clamp(chosenTwips / kTwipsPerPixel, 0.75 * innerHeight - 2 * MarginPixels);
}

double StoredViewWidth(int releasedPixels, int outerWidth)
{
    return Clamp(releasedPixels, 0.85 * outerWidth - 2 * MarginPixels) * kTwipsPerPixel;
}

QSize NormalWindowTwips(QSize twips)
{
    return {std::max(twips.width(), MinimumWindowTwips), std::max(twips.height(), MinimumWindowTwips)};
}

int TaskColumnWidth(int listWidth)
{
    return listWidth >= TaskListFixedPixels ? listWidth - TaskListFixedPixels : NarrowTaskColumnPixels;
}

} // namespace CalendarLayout
