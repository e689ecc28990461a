#pragma once
// The colours of an item's block in the calendar's views and on their
// printout: a light fill of the item's colour, an edge in the colour itself
// and text that reads on the fill. An item without a colour of its own takes
// the view's ordinary item style, drawn from its palette's highlight.

#include <QColor>
#include <optional>

class QPalette;

struct ItemColourStyle {
    QColor Fill;
    QColor Edge;
    QColor Text;

    // The style of an item of a stored colour (0x00BBGGRR); none, or 0,
    // for an item the user gave no colour.
    static ItemColourStyle Of(std::optional<qint32> bgr, const QPalette& palette);
    // How far apart two colours read, as the ratio of their relative
    // luminances (WCAG 2): 1 for equal colours, 21 for black on white.
    static double Contrast(const QColor& a, const QColor& b);
};
