/*
 * Draws report rows and frames at positions a ReportLayout has already worked out, in layout
 * pixels. PaintRows puts down the blocks of its rows and then the frames over them; a caller that
 * splits rows over pages calls PaintRow and PaintFrame itself and has to keep that order. Both
 * leave the painter's pen, clip and hints as they found them.
 */
#include "ui/ReportPainter.h"

#include "ui/BgrColor.h"

#include <QPainter>
#include <QTextLayout>

void ReportPainter::PaintRow(QPainter& painter, int row) const
{
    const ReportRow& r = m_layout.Document().Row(row);
    for (const ReportBlock& block : r.Blocks) {
        const QRectF cell = m_layout.CellRect(block.FirstColumn, row, block.LastColumn(), row);
        // Filled before the checks below, so a block with no text or an unreadable picture still
        // shows its back colour.
        painter.fillRect(cell, ColorFromBgr(block.Style.BackColor));
        if (block.Style.CellType == ReportCellType::Picture) {
            const QPixmap picture = m_layout.BlockPicture(block);
            if (picture.isNull())
                continue;
            // On pages BlockPicture hands over the picture unscaled, so its drawn size must come
            // from PictureSize; on screen the pixmap already has that size.
            QRectF target(cell.topLeft(), m_layout.ForPages() ? m_layout.PictureSize(block) : QSizeF(picture.size()));
            if (block.CentrePicture)
                target.moveCenter(cell.center());
            painter.save();
            // Intersecting keeps a clip the caller has set, such as the slice of a row cut by a
            // page break.
            painter.setClipRect(cell, Qt::IntersectClip);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(target, picture, QRectF(picture.rect()));
            painter.restore();
            continue;
        }
        if (block.Text.isEmpty())
            continue;
        const double pad = ReportLayout::Padding;
        const QRectF text = cell.adjusted(pad, pad, -pad, -pad);
        QTextLayout lines;
        // This must stay the width FittedHeight measures with, or the lines would break
        // differently from those the row was sized for.
        const double height = m_layout.LayOutText(lines, block, std::max(1.0, text.width()));
        // A multi-line text starts at its row's top; a single-line cell's
        // text sits in the middle, also when a page wrapped it.
        const double top = block.Style.MultiLine ? text.top() : text.top() + (text.height() - height) / 2;
        painter.save();
        painter.setClipRect(cell, Qt::IntersectClip);
        painter.setPen(ColorFromBgr(block.Style.TextColor));
        // Lines outside the clip are left out, not only hidden: a row cut
        // by a page break puts on each page only the lines it shows there.
        lines.draw(&painter, QPointF(text.left(), top), {}, painter.clipBoundingRect());
        painter.restore();
    }
}

QPen ReportPainter::FramePen(qint16 style, qint32 color) const
{
    const bool known = (style >= BorderStyle::Solid && style <= BorderStyle::DashDotDot)
                       || (style >= BorderStyle::FineSolid && style <= BorderStyle::FineDashDotDot);
    if (!known)
        return QPen(Qt::NoPen);
    Qt::PenStyle line = Qt::SolidLine;
    // The last digit picks the dash pattern, so a fine style shares its pattern with the plain
    // style ending in the same digit.
    switch (style % 10) {
    case BorderStyle::Dash: line = Qt::DashLine; break;
    case BorderStyle::Dot: line = Qt::DotLine; break;
    case BorderStyle::DashDot: line = Qt::DashDotLine; break;
    case BorderStyle::DashDotDot: line = Qt::DashDotDotLine; break;
    default: break;
    }
    // The fine lines are half as wide as the others.
    const double width = m_layout.PixelsFromPoints(style > 10 ? 0.375 : 0.75);
    // At 96 dpi the two widths come to 0.5 and 1 pixel.
    QPen pen(ColorFromBgr(color), width, line, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

void ReportPainter::PaintFrame(QPainter& painter, const ReportBorder& border, double top, double bottom,
                               bool openTop, bool openBottom) const
{
    const QPen pen = FramePen(border.Style, border.Color);
    if (pen.style() == Qt::NoPen)
        return;
    // Only the left and right edges are used, so row 1 stands in for whichever rows the frame
    // spans.
    const QRectF columns = m_layout.CellRect(border.FirstColumn, 1, border.LastColumn, 1);
    const double left = columns.left();
    const double right = columns.right();
    painter.save();
    painter.setPen(pen);
    painter.drawLine(QPointF(left, top), QPointF(left, bottom));
    painter.drawLine(QPointF(right, top), QPointF(right, bottom));
    if (!openTop)
        painter.drawLine(QPointF(left, top), QPointF(right, top));
    if (!openBottom)
        painter.drawLine(QPointF(left, bottom), QPointF(right, bottom));
    painter.restore();
}

void ReportPainter::PaintRows(QPainter& painter, int first, int last) const
{
    for (int row = first; row <= last; ++row)
        PaintRow(painter, row);
    // Frames go over the blocks, so a neighbour's back colour never hides one.
    for (const ReportBorder& border : m_layout.Document().Borders()) {
        if (border.LastRow < first || border.FirstRow > last)
            continue;
        // The frame keeps its full height even where it reaches beyond first..last; the top of the
        // row after its last is its bottom edge.
        PaintFrame(painter, border, m_layout.RowTop(border.FirstRow), m_layout.RowTop(border.LastRow + 1), false,
                   false);
    }
}
