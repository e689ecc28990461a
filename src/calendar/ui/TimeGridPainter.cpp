/*
 * Draws a laid-out time grid back to front: background, rows with their bands, gutter and busy
 * bar, headers and strips, marked rows, items, and last the drop outline. The TimeGridLayout turns
 * minutes into coordinates and the TimeGridPaintStyle brings fonts and flags, so nothing is kept
 * between calls. Text is measured on the painter's own device, which lets the same code serve
 * screen and printer. Stages that clip save and restore the painter, since a clip left behind
 * would cut off whatever is drawn next. TitleLines supplies paintItem with its text, and TimeText
 * supplies the gutter labels.
 */
#include "calendar/ui/TimeGridPainter.h"

#include "calendar/ui/CalendarPictures.h"
#include "calendar/ui/ItemColourStyle.h"
#include "ui/BgrColor.h"
#include "ui/IconService.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <vector>

namespace TimeGridPainter {

namespace {

const QColor OutsidePrime(236, 236, 236);
const QColor InsidePrime(255, 255, 255);
const QColor HourLine(190, 190, 190);
const QColor RowLine(225, 225, 225);
const QColor HeaderFill(214, 214, 214);
const QColor CurrentHeaderFill(186, 208, 240);
const QColor StripFill(228, 228, 228);
const QColor GutterFill(244, 244, 244);
const QColor Booked(60, 120, 216);
const QColor MarkedFill(176, 200, 236);

// Fills come first and lines second, because a lane's fill would wipe out lines drawn before it.
// Within a lane, the grey, the white prime time and the bands cover one another in that order, and
// a later band covers an earlier one.
void paintRows(QPainter& p, const TimeGrid& grid, const TimeGridLayout& layout, const TimeGridPaintStyle& style)
{
    const TimeGridMetrics& m = layout.Metrics();
    const QRectF viewport = layout.GridViewport();
    p.save();
    p.setClipRect(viewport);
    for (const PlacedLane& lane : layout.Lanes()) {
        // Below the last row the lane is left plain.
        const QRectF column(lane.Column.left(), lane.Column.top(), lane.Column.width(),
                            std::min(lane.Column.height(), layout.YOfMinute(m.LastMinute) - lane.Column.top()));
        p.fillRect(lane.Column, GutterFill);
        p.fillRect(column, OutsidePrime);
        // Prime time is cut to the shown minutes: with 480 to 1020 as prime time and rows from 540
        // to 1440, the white runs from 540 to 1020. Where the two don't overlap, the bottom is not
        // past the top and nothing is filled.
        const int primeTop = std::max(style.PrimeTimeStart, m.FirstMinute);
        const int primeBottom = std::min(style.PrimeTimeEnd, m.LastMinute);
        if (primeBottom > primeTop)
            p.fillRect(QRectF(column.left(), layout.YOfMinute(primeTop), column.width(),
                              layout.YOfMinute(primeBottom) - layout.YOfMinute(primeTop)),
                       InsidePrime);
        for (const TimeGridBand& band : grid.Bands()) {
            // A band belongs to a date, not to a lane, so lanes that share a date all get it.
            if (band.Date != lane.Lane.Date || band.End <= band.Start)
                continue;
            // Clamping turns a band outside the shown rows inside out: one from 300 to 400 over
            // rows starting at 480 becomes 480 to 400, which the test on y1 then drops.
            const double y0 = layout.YOfMinute(std::max(band.Start, m.FirstMinute));
            const double y1 = layout.YOfMinute(std::min(band.End, m.LastMinute));
            if (y1 > y0)
                p.fillRect(QRectF(column.left(), y0, column.width(), y1 - y0), ColorFromBgr(band.Colour));
        }
    }
    const double left = layout.BusyBar().right();
    const double right = m.Area.right();
    // LastMinute is included, so the last row gets its closing line.
    for (int minute = m.FirstMinute; minute <= m.LastMinute; minute += m.RowMinutes) {
        const double y = layout.YOfMinute(minute);
        if (y < viewport.top() - 1 || y > viewport.bottom() + 1)
            continue;
        // A pen of width 0 draws one device pixel whatever the painter's scaling. Minute 540 is a
        // full hour and gets the darker line, 570 the lighter one.
        p.setPen(QPen(minute % 60 == 0 ? HourLine : RowLine, 0));
        p.drawLine(QPointF(left, y), QPointF(right, y));
    }
    p.setPen(QPen(HourLine, 0));
    for (const PlacedLane& lane : layout.Lanes())
        p.drawLine(lane.Column.topLeft(), lane.Column.bottomLeft());
    p.restore();
}

void paintGutter(QPainter& p, const TimeGridLayout& layout, const TimeGridPaintStyle& style)
{
    const TimeGridMetrics& m = layout.Metrics();
    const QRectF gutter = layout.Gutter();
    p.save();
    p.setClipRect(gutter);
    p.fillRect(gutter, GutterFill);
    p.setPen(Qt::black);
    p.setFont(style.Font);
    // The start is rounded up to a full hour: 450 gives 509 / 60 * 60 = 480, and 480 stays 480.
    // The end is left out, as a label there would hang below the last row.
    for (int minute = (m.FirstMinute + 59) / 60 * 60; minute < m.LastMinute; minute += 60) {
        const double y = layout.YOfMinute(minute);
        p.drawText(QRectF(gutter.left(), y + 1, gutter.width() - 4, m.RowHeight), Qt::AlignRight | Qt::AlignTop,
                   TimeText(minute, style.Hours24));
        // Text and lines share the painter's pen, so it goes back to black for the next label.
        p.setPen(QPen(HourLine, 0));
        p.drawLine(QPointF(gutter.left() + 4, y), QPointF(gutter.right(), y));
        p.setPen(Qt::black);
    }
    p.restore();

    const QRectF bar = layout.BusyBar();
    // A width of 0 means that the view has no busy bar.
    if (bar.width() > 0) {
        p.save();
        p.setClipRect(bar);
        p.fillRect(bar, Qt::white);
        // The spans come as y coordinates already, not as minutes.
        for (const auto& [y0, y1] : layout.BookedSpans())
            p.fillRect(QRectF(bar.left(), y0, bar.width(), y1 - y0), Booked);
        p.setPen(QPen(HourLine, 0));
        p.drawLine(bar.topRight(), bar.bottomRight());
        p.restore();
    }
}

// Draws one item in its place: fill, side bar, frame, pictures, then text. The pen, brush, font
// and render hint are left changed, so the caller must save the painter before and restore it
// after.
void paintItem(QPainter& p, const TimeGridItem& item, const PlacedItem& placed, const TimeGridPaintStyle& style)
{
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF rect = placed.Rect;
    if (rect.width() < 1 || rect.height() < 1)
        return;
    const QFontMetricsF metrics(style.Font, p.device());
    const double line = std::ceil(metrics.height());
    const ItemColourStyle colours = ItemColourStyle::Of(item.Colour, style.Palette);
    const bool selected = placed.Index == style.Selected;
    // Sized from the font, so the edge reads as well on paper, whose pixels
    // are many times finer than the screen's.
    const double edge = std::max(1.0, std::round(line / 16));
    p.fillRect(rect, colours.Fill);
    // The item's colour stands whole in a bar down its left side, so items
    // of near colours stay apart where their light fills read alike.
    const double bar = rect.width() >= 4 * line ? std::max(3.0, std::round(line / 5)) : 0;
    // A narrow item goes without the bar to leave its width to the text. With a text line of 16
    // the bar appears from a width of 64 on and is max(3, round(3.2)) = 3 wide.
    if (bar > 0)
        p.fillRect(QRectF(rect.left(), rect.top(), bar + edge, rect.height()), colours.Edge);
    // Selection shows in the frame alone, which is doubled in width and takes the text colour.
    p.setPen(QPen(selected ? colours.Text : colours.Edge, selected ? 2 * edge : edge));
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the path is drawn half an edge inwards.
    p.drawRect(rect.adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2));
    const double inset = bar + edge + 2;

    std::vector<short> pictures;
    // Numbers outside 1 to Count are dropped here, so they take no room in the row and Name is not
    // asked for them.
    for (short picture : item.Pictures) {
        if (picture >= 1 && picture <= CalendarPictures::Count)
            pictures.push_back(picture);
    }
    // The pictures go before the text on its first line; where that leaves
    // the text too little room, they stand on a line of their own above it
    // when the item is tall enough, or give way to the text when it is not.
    const double icon = std::min(line, rect.height() - 2);
    const double leastText = 8 * metrics.averageCharWidth();
    // Below 6 pixels pictures are left out altogether.
    size_t shown = icon >= 6 ? pictures.size() : 0;
    bool ownLine = false;
    // Take a width of 100, an inset of 6, two pictures of 16 and 56 as the least text: 100 - 12 -
    // 34 = 54 is too little. With a line of 16 and a height of 36 or more, the pictures get their
    // own line. In a lower item one is dropped, and 100 - 12 - 17 = 71 is enough.
    while (shown > 0 && rect.width() - 2 * inset - double(shown) * (icon + 1) < leastText) {
        if (rect.height() >= 2 * line + 4 && rect.width() - 2 * inset >= double(shown) * (icon + 1)) {
            ownLine = true;
            break;
        }
        // Pictures give way from the end of the list, so the first one stays longest.
        --shown;
    }
    double x = rect.left() + inset;
    const double top = rect.top() + 2;
    for (size_t i = 0; i < shown; ++i) {
        const QRectF place(x, top, icon, icon);
        // A light ground under each picture, so it shows on any colour.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 215));
        p.drawRoundedRect(place.adjusted(-0.5, -0.5, 0.5, 0.5), icon / 5, icon / 5);
        // Drawn scaled to the place: a printer's place is far more pixels
        // than any of the picture's sizes, and QIcon::paint never enlarges.
        const int side = std::clamp(int(std::ceil(icon)), 16, 64);
        const QPixmap pixmap = IconService::instance().Picture(CalendarPictures::Name(pictures[i])).pixmap(side, side);
        // The source is the pixmap's real rectangle, as the icon may hand back a smaller pixmap
        // than the one asked for.
        p.drawPixmap(place, pixmap, QRectF(pixmap.rect()));
        x += icon + 1;
    }
    p.setPen(colours.Text);
    p.setFont(style.Font);
    // Below a line of pictures the text starts at the inset again. Otherwise it starts at x, which
    // the loop has moved past the last picture.
    const QRectF textRect = ownLine ? QRectF(rect.left() + inset, top + icon + 1, rect.width() - inset - 3,
                                             rect.bottom() - top - icon - 2)
                                    : QRectF(x + 2, rect.top() + 1, rect.right() - x - 4, rect.height() - 2);
    const std::vector<QString> lines = textRect.width() > 0 && textRect.height() > 0
        ? TitleLines(item.Text, style.Font, p.device(), textRect.width(),
                     std::max(1, int(textRect.height() / line)))
        : std::vector<QString>();
    if (lines.empty() || lines.front() == QString(QChar(0x2026))) {
        // Too narrow for a letter and the ellipsis (items side by side in a
        // day of the week view): the first letters, cut at the item's edge,
        // still tell one item from the next; the tooltip holds the title.
        const QRectF inside = rect.adjusted(edge, edge, -edge, -edge);
        p.save();
        p.setClipRect(inside);
        // The box is wider than the whole title, so the clip does the cutting and not the text
        // drawing.
        p.drawText(QRectF(inside.left() + 1, inside.top(), metrics.horizontalAdvance(item.Text) + line, line),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, item.Text.simplified());
        p.restore();
        return;
    }
    double y = textRect.top();
    for (const QString& text : lines) {
        p.drawText(QRectF(textRect.left(), y, textRect.width(), line), Qt::AlignLeft | Qt::AlignTop, text);
        y += line;
    }
}

// Strips and the closing line are drawn even without headers, when HeaderHeight is 0.
void paintHeaders(QPainter& p, const TimeGridLayout& layout, const TimeGridPaintStyle& style)
{
    const TimeGridMetrics& m = layout.Metrics();
    if (m.HeaderHeight > 0) {
        p.fillRect(QRectF(m.Area.left(), m.Area.top(), m.Area.width(), m.HeaderHeight), HeaderFill);
    }
    const auto& lanes = layout.Lanes();
    for (size_t i = 0; i < lanes.size(); ++i) {
        const PlacedLane& lane = lanes[i];
        if (lane.Strip.height() > 0)
            p.fillRect(lane.Strip, StripFill);
        if (m.HeaderHeight <= 0)
            continue;
        const bool current = int(i) == style.CurrentLane;
        if (current)
            p.fillRect(lane.Header, CurrentHeaderFill);
        QFont font = style.Font;
        font.setBold(current);
        p.setFont(font);
        p.setPen(Qt::black);
        // Fewer headers than lanes are allowed: the lanes left over get a blank one.
        const QString text = i < style.Headers.size() ? style.Headers[i] : QString();
        // The text is measured in the font it is drawn in, because bold runs wider. The 6 taken
        // off the width is the padding of 3 on both sides.
        p.drawText(lane.Header.adjusted(3, 0, -3, 0), Qt::AlignCenter,
                   QFontMetricsF(font, p.device()).elidedText(text, Qt::ElideRight, lane.Header.width() - 6));
        p.setPen(QPen(QColor(150, 150, 150), 0));
        p.drawLine(lane.Header.topLeft(), lane.Header.bottomLeft());
    }
    if (m.HeaderHeight > 0 || !lanes.empty()) {
        p.setPen(QPen(QColor(150, 150, 150), 0));
        const double bottom = layout.GridViewport().top();
        p.drawLine(QPointF(m.Area.left(), bottom), QPointF(m.Area.right(), bottom));
    }
}

} // namespace

// Expects a minute of 0 or more and wraps after a day: 1440 reads "12:00 AM" or "00:00", and 810
// reads "1:30 PM" or "13:30".
QString TimeText(int minute, bool hours24)
{
    const int hour = (minute / 60) % 24;
    const int minutes = minute % 60;
    if (hours24)
        return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(twelve)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// QTextLayout finds where the lines break; the text of a line is then cut out of the title at
// those positions and elided to the width. The result is empty when there is no room or the title
// is blank.
std::vector<QString> TitleLines(const QString& title, const QFont& font, const QPaintDevice* device, double width,
                                int maxLines)
{
    std::vector<QString> lines;
    // Written as a negation so that a width that is not a number is refused too.
    if (!(width > 0) || maxLines < 1)
        return lines;
    // A title typed over several lines keeps its breaks.
    QString flowing = title;
    // The pair must go before the single newline, or a carriage return would stay behind in the
    // text.
    flowing.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    flowing.replace(u'\n', QChar::LineSeparator);
    const QFontMetricsF metrics(font, device);
    const auto fitted = [&](QString text) {
        // The cut for the last line can span several typed lines, which run on here as one.
        text.replace(QChar::LineSeparator, u' ');
        return metrics.elidedText(text.trimmed(), Qt::ElideRight, width);
    };
    const auto saysNothing = [](const QString& text) { return text.isEmpty() || text == QString(QChar(0x2026)); };
    // Word wrap lets a word wider than the line run past its end, where
    // wrapping anywhere would break it into letters; such a line is elided.
    QTextLayout layout(flowing, font, device);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int previousStart = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Setting the width is what fills the line; its text length can't be used before that.
        line.setLineWidth(width);
        const bool last = int(lines.size()) + 1 == maxLines;
        // The last line allowed takes all the text that is left, not just what fits, so that
        // eliding marks the cut.
        const QString text = fitted(last ? flowing.mid(line.textStart())
                                         : flowing.mid(line.textStart(), line.textLength()));
        if (saysNothing(text) && !lines.empty()) {
            // A word of which not one letter fits ends the title on the
            // line before, elided over what is left.
            lines.back() = fitted(flowing.mid(previousStart));
            break;
        }
        lines.push_back(text);
        // A first line that says nothing is still returned, and paintItem recognises it by the
        // lone ellipsis.
        if (last || saysNothing(text))
            break;
        previousStart = line.textStart();
    }
    layout.endLayout();
    // A blank title yields one empty line, which is reported as no lines at all.
    if (lines.size() == 1 && lines.front().isEmpty())
        lines.clear();
    return lines;
}

void Paint(QPainter& painter, const TimeGrid& grid, const TimeGridLayout& layout, const TimeGridPaintStyle& style)
{
    painter.save();
    painter.fillRect(layout.Metrics().Area, Qt::white);
    paintRows(painter, grid, layout, style);
    paintGutter(painter, layout, style);
    paintHeaders(painter, layout, style);

    const QRectF viewport = layout.GridViewport();
    // Marked rows are filled after the row lines and before the items, so they cover the lines and
    // stay under the items.
    if (!style.MarkedRange.isEmpty()) {
        painter.save();
        painter.setClipRect(viewport);
        painter.fillRect(style.MarkedRange, MarkedFill);
        painter.restore();
    }
    for (const PlacedItem& placed : layout.Items()) {
        const TimeGridItem* item = grid.Item(placed.Index);
        if (!item)
            continue;
        // The lane is used as an index just below for items without a time.
        Q_ASSERT(placed.Lane >= 0 && placed.Lane < int(layout.Lanes().size()));
        // Timed items are clipped to the scrolling rows, the others to the strip of their own
        // lane.
        const QRectF shown = placed.Timed ? viewport : layout.Lanes()[size_t(placed.Lane)].Strip;
        // An item draws within its place: one scrolled out of sight is
        // passed over (a crowded day holds many).
        if (!shown.intersects(placed.Rect))
            continue;
        painter.save();
        painter.setClipRect(shown);
        paintItem(painter, *item, placed, style);
        painter.restore();
    }
    if (!style.DropMark.isEmpty()) {
        painter.save();
        painter.setClipRect(viewport);
        painter.setPen(QPen(Qt::black, 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // Drawing 1 inwards keeps the pen of width 2 inside the mark.
        painter.drawRect(style.DropMark.adjusted(1, 1, -1, -1));
        painter.restore();
    }
    painter.restore();
}

} // namespace TimeGridPainter
