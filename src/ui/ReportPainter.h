#pragma once
// Draws a laid-out report document with a QPainter, for the view and for
// the printed pages alike: each block's back colour, text or picture, and
// the frames, in the layout's pixels.

#include "ui/ReportLayout.h"

#include <QColor>
#include <QPen>

class QPainter;

class ReportPainter {
public:
    explicit ReportPainter(const ReportLayout& layout) : m_layout(layout) {}

    // The blocks of one row at its place in the layout.
    void PaintRow(QPainter& painter, int row) const;
    // A frame's sides from top to bottom (layout pixels) over its columns;
    // an open side is not drawn, for a frame that a page break cuts.
    void PaintFrame(QPainter& painter, const ReportBorder& border, double top, double bottom, bool openTop,
                    bool openBottom) const;
    // Rows first..last and every frame that touches them.
    void PaintRows(QPainter& painter, int first, int last) const;

    // The pen of a BorderStyle code; Qt::NoPen for None or an unknown code.
    QPen FramePen(qint16 style, qint32 color) const;

private:
    const ReportLayout& m_layout;
};
