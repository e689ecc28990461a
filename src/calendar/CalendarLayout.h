#pragma once
// The sizes of the calendar window's panes, in pixels, from the two sizes
// the user chose: the view pane's share of the window (the routine's
// PreferredCalendarSize, in twips) and the month block's height
// (CalendarPaneHeight, in twips, for the program's run). Each layout
// clamps working copies only, so shrinking the window never changes what
// was chosen and enlarging it brings the chosen sizes back.
//
// Every pane has a least size at which its texts read whole (the views'
// day columns, the month calendar with its title and buttons, the task
// list's columns, the new-task box); the layout keeps each pane at it
// while the window has room for both (Split says what gives where not).

#include <QSize>

namespace CalendarLayout {

// The margin between the panes, in pixels.
constexpr int MarginPixels = 10;
// A window in its normal state is never smaller than this, in twips.
constexpr int MinimumWindowTwips = 4000;
// The task column's least width, in pixels.
constexpr int NarrowTaskColumnPixels = 80;

// PreferredCalendarSize keeps its meaning for older routines: the view
// pane's width in twips, taken in a calendar this many pixels wide. The
// layout reads it as that share of the window it lays out, so a split
// chosen on a large screen keeps its proportions on a small one.
constexpr int ReferenceWidthPixels = 1280;
// What a new routine holds (5000 twips). A release never stores it, so it
// always means "never chosen", and the view then takes the default share.
constexpr double NewRoutineTwips = 5000.0;
constexpr double DefaultViewShare = 0.72;

// The view pane's share of the width, 0 to 1, that a stored value means.
double ViewShare(double storedTwips);

// The first of two panes sharing `across` pixels: the wanted width held
// between the first pane's least width and what leaves the second its
// least. Where `across` cannot hold both least widths, the second keeps
// its least while the first gets half of its own (the views wrap their
// titles, where the month calendar and the task list would be cut); in a
// still smaller window each gets its least width's share.
int Split(double wantedFirst, int across, int firstMinimum, int secondMinimum);

// The view pane's width when the two panes share `across` pixels.
int ViewWidth(double storedTwips, int across, int viewMinimum, int sideMinimum);
// The month block's height when it and the task pane share `down` pixels.
int MonthBlockHeight(double chosenTwips, int down, int blockMinimum, int taskMinimum);

// What a release of the vertical splitter stores, in twips: the released
// width, kept within the least widths, as a share of `across`, written as a
// width in the reference calendar.
double StoredViewWidth(int releasedPixels, int across, int viewMinimum, int sideMinimum);

// The size of a window in its normal state, in twips: each side below
// MinimumWindowTwips raised to it.
QSize NormalWindowTwips(QSize twips);

} // namespace CalendarLayout
