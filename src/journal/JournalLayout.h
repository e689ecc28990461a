#pragma once
// The sizes of the journal window's panes, in twips: the left pane's width
// from the routine's PreferredJournalSize, the height of the date header
// and month calendar from the window's own JournalCalendarSize, and what a
// splitter's release keeps. Each layout bounds working copies only, so a
// smaller window never changes what was chosen and a larger one brings it
// back.

namespace JournalLayout {

// What the layout works from, in twips: the client area, the margins and
// the screen's twips per pixel.
struct Frame {
    double Width = 0;
    double Height = 0;
    double MarginH = 150;
    double MarginV = 150;
    double TwipsPerPixel = 15;
};

// The left pane's width: at most 0.85 × width less two horizontal margins,
// tested first; otherwise at least 150 pixels.
double ViewWidth(double storedTwips, const Frame& frame);
// The right pane's width beside it: the width less three vertical margins
// and the left pane.
double TaskWidth(double viewWidth, const Frame& frame);
// The date header and calendar together: at most 0.75 × height less two
// vertical margins, tested first; otherwise at least 60 pixels.
double CalendarHeight(double storedTwips, const Frame& frame);
// The height each window load starts from: 200 pixels.
double InitialCalendarHeight(double twipsPerPixel);

// What a release of the vertical splitter stores as the preferred width:
// at most 0.85 × the window's outer width less two horizontal margins,
// otherwise at least 60 pixels.
double StoredViewWidth(double releasedTwips, double outerWidthTwips, const Frame& frame);

// From this width in twips the month calendar shows its weekday header.
constexpr double WideCalendarTwips = 3400;
bool ShowsWeekdayHeader(double calendarWidthTwips);

// Each of the three topic buttons: a third of the list's width, the list
// counted as at least 750 twips wide.
int TopicButtonWidth(double listWidthTwips);

// A window in its normal state is never narrower or lower than this.
constexpr int MinimumWindowTwips = 4000;

} // namespace JournalLayout
