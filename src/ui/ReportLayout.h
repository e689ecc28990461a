#pragma once
// Where a report document's columns and rows fall when drawn: column
// widths from the grid font, widened where a text would not fit, row
// heights fitted to wrapped text and pictures, and the cell under a point.
// Grid units are points; the layout is in pixels of the resolution it is
// made for, and every font it hands out is sized in those pixels, so a
// painter may scale the whole layout onto a printer. Laid out for pages,
// it holds every text and picture inside its cell and the page.

#include "reports/ReportDocument.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <map>
#include <memory>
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

class QTextLayout;

class ReportLayout {
public:
    // The grid's own font, for cells that set none and for column widths.
    static QFont GridFont();
    static constexpr double ScreenDpi = 96;

    // Lays out the document as it stands; lay out again after it changes,
    // or Extend it after rows were appended.
    explicit ReportLayout(const ReportDocument& document, double dpi = ScreenDpi);
    // Lays the document out for pages whose rows area is `page`, in the
    // printer's pixels: columns 4 to 55 fill its width, each layout pixel
    // PageScale() printer pixels; a text too long for its cell wraps inside
    // it rather than being cut, and a picture is drawn within its cell's
    // width and the page's height: nothing of a row runs off its page.
    ReportLayout(const ReportDocument& document, const QSizeF& page);

    const ReportDocument& Document() const { return m_document; }
    // Lays out the rows appended to the document since, as a layout made
    // now would; answers true when a text among them widened columns, so
    // that every row was laid out again and may have moved. The document
    // must only have grown.
    bool Extend();
    double Dpi() const { return m_dpi; }
    double PixelsFromPoints(double points) const { return points * m_dpi / 72.0; }
    bool ForPages() const { return m_pageHeight > 0; }
    // Printer pixels per layout pixel (1 on screen), and the height of a
    // page's rows area in layout pixels (0 on screen).
    double PageScale() const { return m_pageScale; }
    double PageHeight() const { return m_pageHeight; }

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
    // The size a block's picture is drawn at: its own, or scaled down
    // keeping its proportions to the block's width and, on pages, to the
    // page's height. Empty when it cannot be read or is beyond the picture
    // reader's limit.
    QSizeF PictureSize(const ReportBlock& block) const;
    // The picture to draw at that size: on screen scaled to it, on pages
    // the picture itself, which the printer scales at its own resolution.
    // Null when it cannot be read.
    QPixmap BlockPicture(const ReportBlock& block) const;
    // A block's text laid out in lines `width` wide from (0, 0), answering
    // the height they take. A multi-line block, and a text longer than its
    // line, wraps between words, and inside a word only where that word
    // alone is longer than the line; any other text stays on one line.
    double LayOutText(QTextLayout& lines, const ReportBlock& block, double width) const;
    static constexpr double Padding = 2;   // pixels between a cell's edge and its text

    ReportHit HitAt(const QPointF& point) const;
    // Where a row may be cut over a page break without cutting a line of
    // its texts or a picture: offsets from the row's top, rising.
    std::vector<double> CleanCuts(int row) const;

private:
    void LayOutColumns();
    void PlaceColumns();
    // Rows from `first` on.
    void LayOutRows(int first = 1);
    // The metrics of a block's font, measured once a set-up.
    const QFontMetricsF& Metrics(const ReportCellStyle& style) const;
    const QPixmap& LoadedPicture(const QString& picture) const;
    // A file through the program's picture reader, or a program picture.
    QPixmap LoadPicture(const QString& picture) const;
    double FittedHeight(const ReportRow& row) const;
    // Widens the columns to the texts of rows `first` on; true when one widened.
    bool WidenColumnsToTheirTexts(int first);

    const ReportDocument& m_document;
    double m_dpi;
    double m_pageScale = 1;
    double m_pageHeight = 0;
    std::vector<double> m_columnWidth;  // index 1..55
    std::vector<double> m_columnLeft;   // index 1..56
    std::vector<double> m_rowTop;       // index 1..RowCount()+1
    mutable std::map<QString, QPixmap> m_pictures;
    // The fonts the widening measured with, and within one widening the
    // room each text needs.
    struct Measured {
        const ReportCellStyle* Style;
        std::unique_ptr<QFontMetricsF> Metrics;
        QHash<QString, double> Needed;
    };
    std::vector<Measured> m_measured;
    mutable std::map<const ReportCellStyle*, std::unique_ptr<QFontMetricsF>> m_metrics;
};
