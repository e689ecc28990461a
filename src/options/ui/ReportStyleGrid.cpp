/*
 * Builds a locked sample report as a table and draws the frames of its blocks over it. The
 * constructor sizes the columns and rows from the grid's font, gives every cell an item, joins the
 * cells that a sample spans and sets the picture. Rows with no fixed height wait for FitRowToText,
 * which needs the cells' texts, fonts and spans to be in place. Callers count columns and rows
 * from 1 and the table counts from 0, so each crossing between the two shifts by one.
 */
#include "options/ui/ReportStyleGrid.h"

#include "options/ReportPreview.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>

#include <cmath>

namespace {

// Column widths in characters of the grid's font; 0 hides the column.
constexpr double kColumnWidths[ReportStyles::GridColumns] = {1.62, 16.12, 1.0, 3.75, 3.75, 3.87,
                                                             3.75, 22.5, 1.75, 0, 0, 0};
// Row heights in a unit where a row of text measures 10.5; 0 for the rows
// fitted to their sample's text.
constexpr double kRowHeights[ReportStyles::GridRows] = {10.5, 0, 10.5, 0, 4.0, 0, 16.8, 4.2, 0, 4.0, 0, 4.2, 0, 10.5};

// The item's picture under the goal text: a small landscape made for the
// program, a sun over two hills in a frame.
QPixmap SamplePicture()
{
    QPixmap picture(20, 20);
    picture.fill(QColor(176, 216, 240));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QRectF(11.5, 3, 5, 5));
    p.setBrush(QColor(70, 140, 70));
    // Both hills are ellipses larger than what shows: this one runs from -6 to 14 across and from
    // 11 to 27 down, and the picture's edge cuts off the rest. The second is drawn later and so
    // stands in front.
    p.drawEllipse(QRectF(-6, 11, 20, 16));
    p.setBrush(QColor(40, 110, 60));
    p.drawEllipse(QRectF(6, 13, 20, 16));
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::NoBrush);
    // The half pixel puts the one-pixel line on the centres of the outermost pixels, 0 and 19, so
    // the frame stays sharp under antialiasing.
    p.drawRect(QRectF(0.5, 0.5, 19, 19));
    return picture;
}

} // namespace

ReportStyleGrid::ReportStyleGrid(QWidget* parent)
    : QTableWidget(ReportStyles::GridRows, ReportStyles::GridColumns, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QPalette white = palette();
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);

    const QFontMetricsF metrics(font());
    // The report fonts are larger than the grid's own: a label such as
    // "Accomplish By:" fits its column on one line.
    const double character = metrics.averageCharWidth() * 1.3;
    // Pixels for one unit of kRowHeights, so that a row of 10.5 gets the font's height plus 4.
    // With a font 17 pixels high the unit is 2, and a row of 16.8 becomes 34 pixels.
    const double unit = (metrics.height() + 4) / 10.5;
    for (int c = 0; c < ReportStyles::GridColumns; ++c) {
        if (kColumnWidths[c] == 0)
            setColumnHidden(c, true);
        else
            setColumnWidth(c, int(std::lround(kColumnWidths[c] * character)));
    }
    for (int r = 0; r < ReportStyles::GridRows; ++r) {
        for (int c = 0; c < ReportStyles::GridColumns; ++c) {
            // Every cell gets an item, blank ones too, because FitRowToText reads each cell of its
            // row without a null check. The table owns the items once they are set.
            auto* item = new QTableWidgetItem;
            // Locked: the cells show the sample and take no edits.
            item->setFlags(Qt::ItemIsEnabled);
            setItem(r, c, item);
        }
        // A row marked 0 keeps the table's default height until FitRowToText sets it.
        if (kRowHeights[r] > 0)
            setRowHeight(r, std::max(1, int(std::lround(kRowHeights[r] * unit))));
    }
    // A sample from column 2 to column 4 joins three cells of its row; one that stays in a single
    // column needs no span.
    for (const ReportStyles::Sample& sample : ReportStyles::Samples())
        if (sample.LastColumn > sample.Column)
            setSpan(sample.Row - 1, sample.Column - 1, 1, sample.LastColumn - sample.Column + 1);
    // This must follow the loop above, which creates the item that Cell returns.
    Cell(ReportStyles::PictureColumn, ReportStyles::PictureRow)->setData(Qt::DecorationRole, SamplePicture());

    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) { emit CellClicked(column + 1, row + 1); });
}

QTableWidgetItem* ReportStyleGrid::Cell(int column, int row) const
{
    Q_ASSERT(column >= 1 && column <= ReportStyles::GridColumns && row >= 1 && row <= ReportStyles::GridRows);
    return item(row - 1, column - 1);
}

void ReportStyleGrid::SetFrames(std::vector<Frame> frames)
{
    // The frames are no part of the table's model, so the viewport has to be told to repaint.
    m_frames = std::move(frames);
    viewport()->update();
}

void ReportStyleGrid::FitRowToText(int row)
{
    // The tallest text so far; a row with no text at all ends one pixel high.
    int height = 1;
    for (int column = 1; column <= ReportStyles::GridColumns; ++column) {
        const QTableWidgetItem* cell = Cell(column, row);
        if (cell->text().isEmpty())
            continue;
        int width = 0;
        // The text may use all the columns its cell joins, so their widths are added up; a hidden
        // column adds nothing.
        for (int c = column; c < column + columnSpan(row - 1, column - 1); ++c)
            width += columnWidth(c - 1);
        const QFontMetrics metrics(cell->font());
        // The width is held 6 pixels under the cell's to leave a margin, while the height of
        // 100000 leaves the wrapped text free to grow. A text that needs 30 pixels makes the row
        // at least 36 high.
        const QRect needed = metrics.boundingRect(QRect(0, 0, std::max(1, width - 6), 100000),
                                                  int(cell->textAlignment()) | Qt::TextWordWrap, cell->text());
        height = std::max(height, needed.height() + 6);
    }
    setRowHeight(row - 1, height);
}

void ReportStyleGrid::paintEvent(QPaintEvent* event)
{
    // The cells come first, so that the frames lie on top of them.
    QTableWidget::paintEvent(event);
    QPainter painter(viewport());
    for (const Frame& frame : m_frames) {
        if (frame.Pen.style() == Qt::NoPen)
            continue;
        const QRect first = visualRect(model()->index(frame.Row - 1, frame.Column - 1));
        const QRect last = visualRect(model()->index(frame.LastRow - 1, frame.LastColumn - 1));
        const int left = first.left();
        const int top = first.top();
        // The last pixel inside the column, hence the 1 taken off: a column at 100 that is 50 wide
        // ends at 149.
        const int right = columnViewportPosition(frame.LastColumn - 1) + columnWidth(frame.LastColumn - 1) - 1;
        const int bottom = last.top() + rowHeight(frame.LastRow - 1) - 1;
        painter.setPen(frame.Pen);
        // With left 10 and right 49 the line runs from 10.5 to 49.5, through the centres of the
        // block's outermost pixels.
        painter.drawRect(QRectF(left + 0.5, top + 0.5, right - left, bottom - top));
    }
}
