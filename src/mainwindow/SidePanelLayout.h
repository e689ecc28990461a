#pragma once
// The side panel's sizes: the list bar's design places, the bounds of the
// pane's width and of the splitter, and the panel's width with and without
// a pane. Sizes are in twips (TwipsPerPixel of them to a screen pixel), as
// the panel's state and the routine's preferences keep them.

namespace SidePanelLayout {

// The list bar's three buttons: left, width, height and tops, in twips.
inline constexpr int ListBarLeft = 150;
inline constexpr int ListBarButtonWidth = 2265;
inline constexpr int ListBarButtonHeight = 960;
inline constexpr int ListBarTops[3] = {90, 1035, 1980};

// The pane is never narrower than this, and the panel leaves this much of
// the window's outer width free (pixels).
inline constexpr int MinPanePixels = 185;
inline constexpr int FreePixels = 100;

// The pane's width kept within its bounds: at most the window's outer
// width less 100 pixels, two margins and the list bar's width; else at
// least 185 pixels. The upper bound wins where both cannot be met.
int BoundPaneWidth(int treeViewSize, int outerWidth, int listBarSize, int marginH, int twipsPerPixel);

// The panel takes at most this share of the window's outer width, so a
// pane widened on a large screen leaves a small one its child windows.
inline constexpr double MaxPanelShare = 0.3;
// A new routine's pane width (TreePanelWidth), at which the tree and the
// coach were laid out to read whole: the share never cuts a pane below it.
inline constexpr int DefaultPanePixels = 250;

// The pane's width as laid out: the width kept, cut to what holds the
// panel (list bar, pane and splitter) within its share of the window, but
// never below the default width for that. The width kept is left as it
// is, so the pane comes back on a larger screen.
int PaneWidthWithinShare(int treeViewSize, int outerWidth, int marginH, int twipsPerPixel);

// Where the pane begins: right of the list bar, one margin apart.
inline constexpr int PaneLeft(int marginH)
{
    return ListBarLeft + ListBarButtonWidth + marginH;
}

// The panel's width: the list bar, the pane and three margins (the last of
// them the splitter) while a pane is shown; the list bar and two and a half
// margins otherwise.
int PanelWidth(bool paneShown, int treeViewSize, int marginH);

// Where a dragged splitter may stand, in pixels of the window: at least
// 185 pixels right of the pane's left edge, at most 100 pixels short of the
// window's outer width.
int BoundSplitter(int xPixels, int outerWidth, int marginV, int twipsPerPixel);

// The pane's width once the splitter was let go at x (twips).
inline constexpr int PaneWidthAtSplitter(int x, int marginH)
{
    return x - PaneLeft(marginH);
}

} // namespace SidePanelLayout
