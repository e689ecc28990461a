#pragma once
// Draws a laid-out time grid on any painter: the screen's view and the
// printed page alike. Prime time is white and the hours outside it grey,
// bands are shaded over their day, the busy bar marks booked time, and
// each item is painted in its colour style (ItemColourStyle) with its
// pictures and its text. Free rows the user marked
// are shaded under the items, and where a dragged item would land is
// outlined over them.

#include "calendar/TimeGridLayout.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <vector>

class QPaintDevice;
class QPainter;

struct TimeGridPaintStyle {
    QFont Font;
    QPalette Palette;              // the view's: the style of an item without a colour
    std::vector<QString> Headers;  // one per lane
    int Selected = 0;              // the selected item's index, 0 for none
    int CurrentLane = -1;          // the current day's lane, -1 for none
    bool Hours24 = false;
    int PrimeTimeStart = 0;
    int PrimeTimeEnd = 0;
    QRectF MarkedRange;            // free rows the user marked; empty for none
    QRectF DropMark;               // where a dragged item would land; empty for none
};

namespace TimeGridPainter {

void Paint(QPainter& painter, const TimeGrid& grid, const TimeGridLayout& layout, const TimeGridPaintStyle& style);

// The gutter's text for a time of day: "8:00 AM" or "08:00".
QString TimeText(int minute, bool hours24);

// The lines an item's title takes in a box `width` wide that holds at most
// `maxLines` lines, measured on `device` (the screen's or the printer's).
// Lines break between words, never inside one: a word wider than the box
// stands elided on its own line ("Dentis…"), and the last line ends
// elided where text is left over.
std::vector<QString> TitleLines(const QString& title, const QFont& font, const QPaintDevice* device, double width,
                                int maxLines);
} // namespace TimeGridPainter
