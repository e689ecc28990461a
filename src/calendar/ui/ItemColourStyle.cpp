#include "calendar/ui/ItemColourStyle.h"

#include "ui/BgrColor.h"

#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {

// The share of the item's colour in its fill; the rest is the paper. Light
// enough that black text reads on the darkest colour, strong enough that
// two items of different colours stay apart.
constexpr double Tint = 0.3;
// An edge as light as the paper (white, pale yellow) is darkened until it
// stands out from the rows around it.
constexpr double LeastEdgeContrast = 2.0;

const QColor Paper(Qt::white);

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

int blend(int colour, int ground)
{
    return int(std::lround(Tint * colour + (1 - Tint) * ground));
}

} // namespace

double ItemColourStyle::Contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ItemColourStyle ItemColourStyle::Of(std::optional<qint32> bgr, const QPalette& palette)
{
    // Every item holds 0 until the user picks a colour. By value that is
    // black, but it is nobody's choice, and a whole week of black blocks
    // hides the text; such an item is drawn as the view draws a plain item.
    const QColor hue = bgr && *bgr != 0 ? ColorFromBgr(*bgr) : palette.color(QPalette::Active, QPalette::Highlight);
    ItemColourStyle style;
    style.Fill = QColor(blend(hue.red(), Paper.red()), blend(hue.green(), Paper.green()),
                        blend(hue.blue(), Paper.blue()));
    style.Edge = hue;
    for (int step = 0; step < 12 && Contrast(style.Edge, Paper) < LeastEdgeContrast; ++step)
        style.Edge = style.Edge.darker(125);
    const QColor dark(Qt::black);
    const QColor light(Qt::white);
    style.Text = Contrast(dark, style.Fill) >= Contrast(light, style.Fill) ? dark : light;
    return style;
}
