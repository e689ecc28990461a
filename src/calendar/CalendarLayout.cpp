#include "calendar/CalendarLayout.h"

#include <algorithm>
#include <cmath>

namespace CalendarLayout {

namespace {

constexpr double kTwipsPerPixel = 15.0;
constexpr double kReferenceTwips = ReferenceWidthPixels * kTwipsPerPixel;

} // namespace

double ViewShare(double storedTwips)
{
    if (storedTwips == NewRoutineTwips || !std::isfinite(storedTwips))
        return DefaultViewShare;
    return std::clamp(storedTwips / kReferenceTwips, 0.0, 1.0);
}

int Split(double wantedFirst, int across, int firstMinimum, int secondMinimum)
{
    across = std::max(across, 0);
    firstMinimum = std::max(firstMinimum, 0);
    secondMinimum = std::max(secondMinimum, 0);
    const int least = firstMinimum + secondMinimum;
    if (across < least) {
        // The second pane keeps its least width while the first keeps half
        // of its own; below that both share the room by their least widths.
        const int proportional = int(std::lround(double(across) * firstMinimum / least));
        return std::max(across - secondMinimum, std::min((firstMinimum + 1) / 2, proportional));
    }
    const double wanted = std::isfinite(wantedFirst) ? wantedFirst : 0.0;
    return std::clamp(int(std::lround(wanted)), firstMinimum, across - secondMinimum);
}

int ViewWidth(double storedTwips, int across, int viewMinimum, int sideMinimum)
{
    return Split(ViewShare(storedTwips) * std::max(across, 0), across, viewMinimum, sideMinimum);
}

int MonthBlockHeight(double chosenTwips, int down, int blockMinimum, int taskMinimum)
{
    // The task list scrolls where the month calendar would be cut: the
    // month block is the pane that keeps its least height first.
    down = std::max(down, 0);
    return down - Split(down - chosenTwips / kTwipsPerPixel, down, taskMinimum, blockMinimum);
}

double StoredViewWidth(int releasedPixels, int across, int viewMinimum, int sideMinimum)
{
    if (across <= 0)
        return NewRoutineTwips;
    const int view = Split(releasedPixels, across, viewMinimum, sideMinimum);
    double twips = std::round(double(view) / across * kReferenceTwips);
    // A chosen split never reads back as "never chosen".
    if (twips == NewRoutineTwips)
        twips += 1;
    return twips;
}

QSize NormalWindowTwips(QSize twips)
{
    return {std::max(twips.width(), MinimumWindowTwips), std::max(twips.height(), MinimumWindowTwips)};
}

} // namespace CalendarLayout
