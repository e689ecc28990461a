#pragma once
// Where a report document's columns and rows fall when drawn: column
// widths from the grid font, widened where a text would not fit, row
// heights fitted to wrapped text and pictures, and the cell under a point.
// Grid units are points; the layout is in pixels of the resolution it is
// made for, and every font it hands out is sized in those pixels, so a
// painter may scale the whole layout onto a printer.

#include "reports/ReportDocument.h"

#include <QFont>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <map>
#include <vector>

// What the windows' grid handlers read for a cell: its row and column, the
// row's kind and id (columns 1 and 2) and its marker text (column 3).
struct ReportHit {
    int Row = 0;        // 0 outside the rows
    int Column = 0;     // 0 outside the columns
    qint32 Kind = 0;
    qint32 ItemId = 0;
    QString Marker;

    bool operator==(const ReportHit&) const = default;
};

class ReportLayout {
public:
    // The grid's own font, for cells that set none and for column widths.
    static QFont GridFont();
    static constexpr double ScreenDpi = 96;

    // Lays out the document as it stands; lay out again after it changes.
    explicit ReportLayout(const ReportDocument& document, double dpi = ScreenDpi);

    const ReportDocument& Document() const { return m_document; }
    double Dpi() const { return m_dpi; }
    double PixelsFromPoints(double points) const { return points * m_dpi / 72.0; }

    // Columns 1 to 55; the tag columns have no width.
    double ColumnLeft(int column) const { return m_columnLeft[column]; }
    double ColumnWidth(int column) const { return m_columnLeft[column + 1] - m_columnLeft[column]; }
    double Width() const { return m_columnLeft[ReportDocument::ColumnCount + 1]; }
    // Rows 1 to RowCount().
    double RowTop(int row) const { return m_rowTop[row]; }
    double RowHeight(int row) const { return m_rowTop[row + 1] - m_rowTop[row]; }
    double Height() const { return m_rowTop.back(); }
    std::vector<double> RowHeights() const;

    // The rectangle of columns first..last on rows firstRow..lastRow.
    QRectF CellRect(int firstColumn, int firstRow, int lastColumn, int lastRow) const;
    // The font a block is drawn in, sized in the layout's pixels.
    QFont BlockFont(const ReportCellStyle& style) const;
    // A block's picture at the size it is drawn: its own, or scaled down to
    // the block's width keeping its proportions. Null when it cannot be read
    // or is beyond the picture reader's limit.
    QPixmap BlockPicture(const ReportBlock& block) const;
    // How a block's text sits in a line width of the font: a multi-line
    // block wraps between words, and inside a word only when one of its
    // words is longer than the line.
    static int TextFlags(const ReportCellStyle& style, const QString& text, const QFont& font, double width);
    static constexpr double Padding = 2;   // pixels between a cell's edge and its text

    ReportHit HitAt(const QPointF& point) const;

private:
    // A file through the program's picture reader, or a program picture.
    QPixmap LoadPicture(const QString& picture) const;
    double FittedHeight(const ReportRow& row) const;
    void WidenColumnsToTheirTexts(std::vector<double>& widths) const;

    const ReportDocument& m_document;
    double m_dpi;
    std::vector<double> m_columnLeft;   // index 1..56
    std::vector<double> m_rowTop;       // index 1..RowCount()+1
    mutable std::map<QString, QPixmap> m_pictures;
};
