/*
 * Plain arithmetic that keeps the side panel's pane and splitter within limits, working from the
 * arguments and the header's constants alone.
 */
#include "mainwindow/SidePanelLayout.h"

#include <algorithm>
#include <cmath>

namespace SidePanelLayout {

int BoundPaneWidth(int treeViewSize, int outerWidth, int listBarSize, int marginH, int twipsPerPixel)
{
    const int upper = outerWidth - (FreePixels * twipsPerPixel + 2 * marginH + listBarSize);
    if (upper < treeViewSize)
        return upper;
    const int lower = MinPanePixels * twipsPerPixel;
    if (lower > treeViewSize)
        return lower;
    return treeViewSize;
}

int PaneWidthWithinShare(int treeViewSize, int outerWidth, int marginH, int twipsPerPixel)
{
    // With outerWidth 15000, marginH 150 and 15 twips a pixel, share is 4500 - 2565 - 150 = 1785;
    // the default of 3750 is larger and becomes the cap.
    const int share = int(std::floor(MaxPanelShare * outerWidth)) - PaneLeft(marginH) - marginH;
    return std::min(treeViewSize, std::max(share, DefaultPanePixels * twipsPerPixel));
}

int PanelWidth(bool paneShown, int treeViewSize, int marginH)
{
    if (paneShown)
        return ListBarButtonWidth + treeViewSize + 3 * marginH;
    return int(std::lround(ListBarButtonWidth + 2.5 * marginH));
}

int BoundSplitter(int xPixels, int outerWidth, int marginV, int twipsPerPixel)
{
    // The twips part is converted before the pixels are added: (150 + 2265 + 150) / 15 + 185 =
    // 356.
    const double lower = double(ListBarLeft + ListBarButtonWidth + marginV) / twipsPerPixel + MinPanePixels;
    if (lower > xPixels)
        return int(std::lround(lower));
    const double upper = double(outerWidth) / twipsPerPixel - FreePixels;
    if (upper < xPixels)
        return int(std::lround(upper));
    return xPixels;
}

} // namespace SidePanelLayout
