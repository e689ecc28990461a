#pragma once
// The calendar's task list: a list of rows under column headers, filled
// through TaskListTarget. The tick column shows three marks (clear, ticked,
// the third mark of a row not completed); picture columns show the
// calendar's pictures; a row may carry a second line under it, in its own
// colour and font size, and grows to show it. Column numbers in its
// reports count from 1, row indexes from 0.
//
// It reports what the user does: set-up once, before its first row is
// added or it is first shown; the selected row (-1 when the selection is
// cleared); a click on a mark (clear and the third mark become ticked,
// ticked becomes clear; the new mark is reported), which leaves the
// selection where it was; a double
// click on a row; a click on a column header; a right click (or the menu
// key) with the row under it, -1 beside the rows; and the calendar's drags
// (CalendarDrag): a row dragged out, a calendar drag moving over the list,
// which is refused unless the handler gives feedback, and a drop.

#include "calendar/TaskListTarget.h"
#include "services/DayNumber.h"

#include <QFont>
#include <QTreeView>
#include <vector>

class TaskListModel;

class TaskListView : public QTreeView, public TaskListTarget {
    Q_OBJECT
public:
    // The state of a drag over the list.
    enum class DragState { Enter = 0, Leave = 1, Over = 2 };

    explicit TaskListView(QWidget* parent = nullptr);

    // TaskListTarget.
    void RemoveAllColumns() override;
    int AddColumn(const QString& title, int widthPixels, bool centred, short headerPicture) override;
    void SetColumnWidth(int column, int widthPixels) override;
    int ColumnWidth(int column) const override;
    void SetTickColumn(int column) override;
    void SetFillColumn(int column, int minimumPixels) override;
    int ListWidth() const override { return width(); }
    void RemoveAllRows() override;
    int AddRow(const QStringList& cells) override;
    int RowCount() const override;
    void SetRowKey(int row, const QString& key) override;
    QString RowKey(int row) const override;
    void SetRowDate(int row, DayNumber date) override;
    DayNumber RowDate(int row) const override;
    void SetCheckMark(int row, short mark) override;
    short CheckMark(int row) const override;
    void SetCellPicture(int row, int column, short picture) override;
    void SetRowColor(int row, qint32 colour) override;
    void SetSecondLine(int row, const QString& text) override;
    void SetColumnColor(int column, qint32 colour) override;
    // The settings, in one call that lays the rows out again once.
    void SetSettings(const TaskListSettings& settings) override;
    const TaskListSettings& Settings() const override { return m_settings; }

    int ColumnCount() const;
    // The least width at which every column but the task's shows its title
    // and texts whole and the task column has its minimum.
    int ReadableWidth() const;
    QString CellText(int row, int column) const;
    short CellPicture(int row, int column) const;
    QString SecondLine(int row) const;
    // The text colour of a cell as drawn, -1 for the list's own.
    qint32 CellColor(int row, int column) const;
    // The second lines' font: the list's own at the settings' size.
    QFont SecondLineFont() const;
    // The row's height on the screen, in pixels.
    int RowHeight(int row) const;

    // -1 when no row is selected. Selecting from code reports as a click does.
    int SelectedIndex() const;
    void SetSelectedIndex(int row);
    // After a fill: the row selected before it, found again by its key and
    // date wherever the new order put it, is selected without a report. A
    // fill never picks a row for the user; a row that is gone leaves none.
    void SelectKeptRow();

    // The drag-over feedback: called by a dragOver handler that takes the
    // drag, it marks the row at the point (in the list's viewport) as the
    // drop place and lets the drop happen.
    void ShowDragFeedback(const QPoint& position, DragState state);
    // The row marked by the feedback, -1 for none.
    int DropRow() const { return m_dropRow; }

    const TaskListModel& Model() const { return *m_model; }
    // The widths of the columns on the screen, in pixels, from the first.
    std::vector<int> ColumnWidths() const;

signals:
    void setUp();
    void rowSelected(int index);
    void checkMarkChanged(int index, short mark);
    void doubleClick();
    void columnHeaderClicked(int column);
    void rightClick(int index, const QPoint& globalPosition);
    void dragStarted();
    // source is CalendarDrag's; the point is in the list's viewport.
    void dragOver(short source, const QPoint& position, TaskListView::DragState state);
    void dropped(short source, const QString& key, DayNumber date);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void RaiseSetUp();
    void ToggleMark(int row);
    void ReportSelection();
    void FitFillColumn();
    // Widens a column other than the fill column to the width, never
    // narrows it.
    void WidenColumn(int column, int widthPixels);
    int TextWidth(const QString& text) const;
    void RowsResized();
    // Column numbers of the reports (from 1) to the model's (from 0).
    static int FromNumber(int column) { return column - 1; }
    bool ReportDragOver(const QMimeData* data, const QPoint& position, DragState state);

    TaskListModel* m_model;
    bool m_setUpRaised = false;
    int m_reportedSelection = -1;
    // The row selected when the rows were last removed, by key and date: a
    // recurring task's predicted rows share a key, one for each day.
    QString m_keptKey;
    DayNumber m_keptDate = 0;
    // A press on a mark, up to its release: the press changes the mark, not
    // the selection, and no drag or selection follows it.
    bool m_markPressed = false;
    int m_fillMinimum = 0;
    bool m_fitting = false;
    TaskListSettings m_settings;
    short m_dragSource = 0;
    bool m_feedbackGiven = false;
    int m_dropRow = -1;

    friend class TaskListDelegate;
};
