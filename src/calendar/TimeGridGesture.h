#pragma once
// What a drag of the mouse does to the times of a time grid's item or to a
// free range, without a screen: a moved item keeps its length and starts on
// the row boundary nearest where it was dropped, a dragged edge lands on a
// row boundary, and an item is left at least one row long. All values are
// minutes after midnight; first and last are the grid's laid-out hours.

#include <utility>

namespace TimeGridGesture {

// The start and end of an item moved by a distance in minutes (unrounded,
// as the pointer went): the start rounded to the nearest row boundary and
// held to the laid-out hours, the length kept, and never under one row.
std::pair<int, int> Moved(int start, int end, double minutes, int rowMinutes, int first, int last);

// The start and end after the bottom edge was dragged to a row boundary:
// the end is that boundary, or the first boundary one row past the start.
std::pair<int, int> ResizedAtBottom(int start, int end, int boundary, int rowMinutes);
// The same for the top edge: the start is the boundary, or the last
// boundary one row before the end.
std::pair<int, int> ResizedAtTop(int start, int end, int boundary, int rowMinutes);

// The free range marked from the row first pressed to the row the pointer
// is over now, in either direction; both rows belong to it.
std::pair<int, int> Range(int pressedRow, int currentRow, int rowMinutes);

} // namespace TimeGridGesture
