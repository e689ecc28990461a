/*
 * Turns a mouse drag into a new start and end by arithmetic alone, keeping nothing between calls;
 * the two resizes use the rounding helpers to hold the dragged edge at least one row from the
 * other.
 */
#include "calendar/TimeGridGesture.h"

#include <algorithm>
#include <cmath>

namespace TimeGridGesture {

namespace {

int FloorToRow(int minute, int rowMinutes)
{
    return int(std::floor(double(minute) / rowMinutes)) * rowMinutes;
}

int CeilToRow(int minute, int rowMinutes)
{
    return int(std::ceil(double(minute) / rowMinutes)) * rowMinutes;
}

} // namespace

// An item of 600 to 660 moved by 20 minutes on 15-minute rows goes to 620, is rounded to 615 and
// ends at 675. The clamp holds the start alone, so the end may pass last.
std::pair<int, int> Moved(int start, int end, double minutes, int rowMinutes, int first, int last)
{
    const int length = std::max(end - start, rowMinutes);
    int moved = int(std::lround((start + minutes) / rowMinutes)) * rowMinutes;
    moved = std::clamp(moved, first, std::max(first, last - rowMinutes));
    return {moved, moved + length};
}

std::pair<int, int> ResizedAtBottom(int start, int, int boundary, int rowMinutes)
{
    return {start, std::max(boundary, CeilToRow(start + rowMinutes, rowMinutes))};
}

std::pair<int, int> ResizedAtTop(int, int end, int boundary, int rowMinutes)
{
    return {std::min(boundary, FloorToRow(end - rowMinutes, rowMinutes)), end};
}

std::pair<int, int> Range(int pressedRow, int currentRow, int rowMinutes)
{
    return {std::min(pressedRow, currentRow), std::max(pressedRow, currentRow) + rowMinutes};
}

} // namespace TimeGridGesture
