#pragma once
// The preview grid of the report styles page: a small sample report in a
// grid of 12 columns by 14 rows (counted from 1), with joined cells, a
// picture cell and a frame around each area's block drawn with the
// reports' own pens. Every cell is locked; a click still reports its cell.

#include <QPen>
#include <QTableWidget>

#include <vector>

class ReportStyleGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit ReportStyleGrid(QWidget* parent = nullptr);

    // The cell at a column and row counted from 1.
    QTableWidgetItem* Cell(int column, int row) const;

    // A frame around the block of cells from (column, row) to (lastColumn,
    // lastRow); a pen of Qt::NoPen draws none.
    struct Frame {
        int Column;
        int Row;
        int LastColumn;
        int LastRow;
        QPen Pen;
    };
    void SetFrames(std::vector<Frame> frames);
    const std::vector<Frame>& Frames() const { return m_frames; }

    // Makes a row as high as the tallest text of its cells needs, each
    // over the columns it joins.
    void FitRowToText(int row);

signals:
    // A click on a cell, its column and row counted from 1.
    void CellClicked(int column, int row);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Frame> m_frames;
};
