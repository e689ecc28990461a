#pragma once
// The sizes of the calendar window's panes, in pixels, from the two sizes
// the user chose: the view pane's width (the routine's
// PreferredCalendarSize, in twips) and the month block's height
// (CalendarPaneHeight, in twips, for the program's run). Each layout
// clamps working copies only, so shrinking the window never changes what
// was chosen and enlarging it brings the chosen sizes back.

#include <QSize>

namespace CalendarLayout {

// The margin between the panes and the smallest pane, in pixels.
constexpr int MarginPixels = 10;
constexpr int MinimumPanePixels = 60;
// A window in its normal state is never smaller than this, in twips.
constexpr int MinimumWindowTwips = 4000;
// The task list's fixed columns, in pixels, and the task column's least.
constexpr int TaskListFixedPixels = 160;
constexpr int NarrowTaskColumnPixels = 80;

// A wanted size held below the upper bound first; only a size within it is
// raised to the smallest pane. So in a window too small for the smallest
// pane, the pane takes the upper bound.
int Clamp(double wantedPixels, double upperPixels);

// The view pane's width in a window of that inner width: at most
// 0.85 × width less two margins.
int ViewWidth(double storedTwips, int innerWidth);
// The month block's height in a window of that inner height: at most
// 0.75 × height less two margins.
int MonthBlockHeight(double chosenTwips, int innerHeight);

// What a release of the vertical splitter stores, in twips: the released
// width held below 0.85 × the window's outer width less two margins, else
// raised to the smallest pane.
double StoredViewWidth(int releasedPixels, int outerWidth);

// The size of a window in its normal state, in twips: each side below
// MinimumWindowTwips raised to it.
QSize NormalWindowTwips(QSize twips);

// The task column's width for a task list of that width: all but the fixed
// columns, or the narrow width when the list is narrower than them.
int TaskColumnWidth(int listWidth);

} // namespace CalendarLayout
