#pragma once
// What the calendar's task list offers to the code that sets it up and
// fills it: columns numbered from 1 with widths in pixels, rows counted
// from 0 with their cells, a key that is never shown, a three-state mark,
// pictures, a text colour and a second line under the row. The list widget
// implements it; tests record it.

#include "calendar/CalendarPicture.h"
#include "services/DayNumber.h"

#include <QString>
#include <QStringList>

// The marks of the tick column.
namespace TaskListMark {
enum : short {
    Clear = 0,
    Ticked = 1,
    Third = 2,   // a row not completed
};
} // namespace TaskListMark

// What the whole list shows beside its rows, given in one call.
struct TaskListSettings {
    // The list's title, which names what it lists.
    QString Title;
    // The second lines' colour, 0x00BBGGRR, and font size in points (0
    // keeps the list's own size).
    qint32 SecondLineColour = 0x00808080;
    double SecondLineFontPoints = 0;
};

class TaskListTarget {
public:
    virtual ~TaskListTarget() = default;

    // Columns.
    virtual void RemoveAllColumns() = 0;
    // Adds a column at the right and answers its number (from 1). A header
    // picture of 0 shows none.
    virtual int AddColumn(const QString& title, int widthPixels, bool centred, short headerPicture) = 0;
    virtual void SetColumnWidth(int column, int widthPixels) = 0;
    virtual int ColumnWidth(int column) const = 0;
    // Makes the column the three-state tick column.
    virtual void SetTickColumn(int column) = 0;
    // The column that takes the width the other columns leave, never less
    // than the minimum, whenever the list or its columns change size.
    virtual void SetFillColumn(int column, int minimumPixels) = 0;
    // The list's width in pixels.
    virtual int ListWidth() const = 0;

    // Rows.
    virtual void RemoveAllRows() = 0;
    // Adds a row with one text a column (missing cells are empty) and
    // answers its index.
    virtual int AddRow(const QStringList& cells) = 0;
    virtual int RowCount() const = 0;
    virtual void SetRowKey(int row, const QString& key) = 0;
    // Empty for a row that does not exist.
    virtual QString RowKey(int row) const = 0;
    // The date the row stands for (0 none); never shown, read back by the
    // handlers. 0 for a row that does not exist.
    virtual void SetRowDate(int row, DayNumber date) = 0;
    virtual DayNumber RowDate(int row) const = 0;
    virtual void SetCheckMark(int row, short mark) = 0;
    virtual short CheckMark(int row) const = 0;
    virtual void SetCellPicture(int row, int column, short picture) = 0;
    // The text colour of the row, 0x00BBGGRR.
    virtual void SetRowColor(int row, qint32 colour) = 0;
    // Text shown under the row, one or more lines (separated by line
    // feeds); the row grows to show it. Empty shows none.
    virtual void SetSecondLine(int row, const QString& text) = 0;

    // Settings of the whole list.
    virtual void SetColumnColor(int column, qint32 colour) = 0;
    virtual void SetSettings(const TaskListSettings& settings) = 0;
    virtual const TaskListSettings& Settings() const = 0;

    // The rule of the fill column: what the other columns leave of the
    // list's width, and never less than the minimum.
    static int FillColumnWidth(int listWidth, int otherColumnsWidth, int minimumWidth)
    {
        const int left = listWidth - otherColumnsWidth;
        return left < minimumWidth ? minimumWidth : left;
    }
};
