/*
 * Keeps the task list's columns and rows in two vectors and answers Qt's data and header requests
 * from them. AddColumn and AddRow return the new index, which the setters then take; a row setter
 * does nothing for a row that is not there. Adding or clearing is wrapped in Qt's begin and end
 * calls so that attached views stay in step, and RowChanged announces changes to a row's look.
 */
#include "calendar/ui/TaskListModel.h"

#include "calendar/ui/CalendarPictures.h"
#include "ui/BgrColor.h"
#include "ui/IconService.h"
#include "ui/PlainText.h"


TaskListModel::TaskListModel(QObject* parent) : QAbstractTableModel(parent) {}

int TaskListModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent must get 0; otherwise Qt would find the
    // whole table again under each cell.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TaskListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

std::optional<qint32> TaskListModel::CellColour(int row, int column) const
{
    // A column without a colour falls through to the row's, which may be unset too.
    if (HasColumn(column) && m_columns[size_t(column)].Colour)
        return m_columns[size_t(column)].Colour;
    return HasRow(row) ? m_rows[size_t(row)].Colour : std::nullopt;
}

QVariant TaskListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !HasRow(index.row()) || !HasColumn(index.column()))
        return {};
    const TaskListRowData& row = m_rows[size_t(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The tick column shows no text; its state goes out under MarkRole. A row with fewer cells
        // than columns gives an empty text for the rest.
        return column == m_tickColumn ? QVariant() : QVariant(row.Cells.value(column));
    case Qt::ToolTipRole:
        // The whole text of a cell its column cuts short, and the second
        // line: the user's own texts.
        if (column == m_tickColumn || row.Cells.value(column).isEmpty())
            return {};
        return PlainText::Tip(row.SecondLine.isEmpty() ? row.Cells.value(column)
                                                       : row.Cells.value(column) + QLatin1Char('\n') + row.SecondLine);
    case Qt::ForegroundRole:
        if (const auto colour = CellColour(index.row(), column))
            return ColorFromBgr(*colour);
        // No value leaves the text in the view's own colour.
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_columns[size_t(column)].Centred ? Qt::AlignCenter
                                                                      : Qt::AlignLeft | Qt::AlignVCenter);
    case MarkRole:
        return column == m_tickColumn ? QVariant(int(row.Mark)) : QVariant();
    case PictureRole:
        return int(row.Pictures.value(column, 0));
    case KeyRole:
        return row.Key;
    default:
        return {};
    }
}

QVariant TaskListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || !HasColumn(section))
        return {};
    const TaskListColumn& column = m_columns[size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        return column.Title;
    case PictureRole:
        return int(column.HeaderPicture);
    case Qt::DecorationRole:
        // The check keeps numbers without a picture, 0 among them, from reaching the icon service.
        if (column.HeaderPicture < 1 || column.HeaderPicture > CalendarPictures::LastPicture)
            return {};
        return IconService::instance().Picture(CalendarPictures::Name(column.HeaderPicture));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.Centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

Qt::ItemFlags TaskListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

void TaskListModel::RemoveAllColumns()
{
    beginResetModel();
    // The rows stay. The tick and fill columns are indexes into the cleared columns, so they go
    // back to -1; kept, they would point at whatever columns come next.
    m_columns.clear();
    m_tickColumn = -1;
    m_fillColumn = -1;
    endResetModel();
}

int TaskListModel::AddColumn(const TaskListColumn& column)
{
    // The size before the insertion is the new column's index, 0 for the first. Qt must hear of it
    // before the vector grows and again afterwards.
    const int at = int(m_columns.size());
    beginInsertColumns(QModelIndex(), at, at);
    m_columns.push_back(column);
    endInsertColumns();
    return at;
}

void TaskListModel::SetColumnWidth(int column, int width)
{
    // No signal goes out, since no role answers the width; readers take it from Columns.
    if (HasColumn(column))
        m_columns[size_t(column)].Width = width;
}

void TaskListModel::SetColumnColour(int column, qint32 colour)
{
    if (!HasColumn(column))
        return;
    m_columns[size_t(column)].Colour = colour;
    // Without rows the last index would be row -1, which is not valid.
    if (!m_rows.empty())
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::ForegroundRole});
}

void TaskListModel::RemoveAllRows()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int TaskListModel::AddRow(const QStringList& cells)
{
    const int at = int(m_rows.size());
    beginInsertRows(QModelIndex(), at, at);
    TaskListRowData row;
    row.Cells = cells;
    m_rows.push_back(std::move(row));
    endInsertRows();
    return at;
}

// Announces the whole row with no role named, so that views read everything about it again.
// Callers have checked the row.
void TaskListModel::RowChanged(int row)
{
    if (!m_columns.empty())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TaskListModel::SetKey(int row, const QString& key)
{
    if (HasRow(row))
        m_rows[size_t(row)].Key = key;
}

// The date is not answered under any role, so it is stored without a signal.
void TaskListModel::SetDate(int row, qint32 date)
{
    if (HasRow(row))
        m_rows[size_t(row)].Date = date;
}

void TaskListModel::SetMark(int row, short mark)
{
    if (!HasRow(row))
        return;
    m_rows[size_t(row)].Mark = mark;
    RowChanged(row);
}

void TaskListModel::SetPicture(int row, int column, short picture)
{
    // Pictures are kept in a hash by column, so one may be set before its column exists; only a
    // negative column is refused.
    if (!HasRow(row) || column < 0)
        return;
    m_rows[size_t(row)].Pictures[column] = picture;
    RowChanged(row);
}

void TaskListModel::SetRowColour(int row, qint32 colour)
{
    if (!HasRow(row))
        return;
    m_rows[size_t(row)].Colour = colour;
    RowChanged(row);
}

void TaskListModel::SetSecondLine(int row, const QString& text)
{
    if (!HasRow(row))
        return;
    m_rows[size_t(row)].SecondLine = text;
    RowChanged(row);
}

QStringList TaskListModel::SecondLines(const QString& text)
{
    // Splitting an empty text would give one empty line, and the print would then add height to
    // each row without a second line.
    if (text.isEmpty())
        return {};
    QString lines = text;
    // CR LF goes first: if the lone CR were replaced before it, one break would become two. A text
    // of a, CR LF, b, CR, c gives the three lines a, b and c, and a break at the very end adds an
    // empty line.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines.split(QLatin1Char('\n'));
}
