#pragma once
// The rows and columns of the calendar's task list as a Qt table model:
// each column's title, width, alignment, header picture and colour; each
// row's cells, hidden key, tick mark, cell pictures, text colour and second
// line. The list view (TaskListView) draws it and its print (TaskListPrint)
// lays it on pages. Columns are stored from 0 here; the list's own
// operations number them from 1.

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <optional>
#include <vector>

struct TaskListColumn {
    QString Title;
    int Width = 0;               // pixels
    bool Centred = false;
    short HeaderPicture = 0;     // 0 none
    std::optional<qint32> Colour;
};

struct TaskListRowData {
    QStringList Cells;
    QString Key;
    qint32 Date = 0;  // a day number, 0 none
    short Mark = 0;
    QHash<int, short> Pictures;  // column (from 0) to picture
    std::optional<qint32> Colour;
    QString SecondLine;
};

class TaskListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // What the view's delegate reads beyond the text.
    enum Role {
        MarkRole = Qt::UserRole + 1,  // the tick mark, in the tick column only
        PictureRole,                  // a cell's picture number, 0 for none
        KeyRole,
    };

    explicit TaskListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void RemoveAllColumns();
    int AddColumn(const TaskListColumn& column);
    void SetColumnWidth(int column, int width);
    void SetColumnColour(int column, qint32 colour);
    void SetTickColumn(int column) { m_tickColumn = column; }
    int TickColumn() const { return m_tickColumn; }
    // The column that takes the width left; second lines start at its left.
    void SetFillColumn(int column) { m_fillColumn = column; }
    int FillColumn() const { return m_fillColumn; }
    const std::vector<TaskListColumn>& Columns() const { return m_columns; }
    bool HasColumn(int column) const { return column >= 0 && column < int(m_columns.size()); }

    void RemoveAllRows();
    int AddRow(const QStringList& cells);
    bool HasRow(int row) const { return row >= 0 && row < int(m_rows.size()); }
    const TaskListRowData& Row(int row) const { return m_rows[size_t(row)]; }
    const std::vector<TaskListRowData>& Rows() const { return m_rows; }
    void SetKey(int row, const QString& key);
    void SetDate(int row, qint32 date);
    void SetMark(int row, short mark);
    void SetPicture(int row, int column, short picture);
    void SetRowColour(int row, qint32 colour);
    void SetSecondLine(int row, const QString& text);
    // The lines of a second line, split at line breaks (CR LF, CR or LF).
    static QStringList SecondLines(const QString& text);

    // The text colour of a cell: its column's colour, else its row's.
    std::optional<qint32> CellColour(int row, int column) const;

private:
    void RowChanged(int row);

    std::vector<TaskListColumn> m_columns;
    std::vector<TaskListRowData> m_rows;
    int m_tickColumn = -1;
    int m_fillColumn = -1;
};
