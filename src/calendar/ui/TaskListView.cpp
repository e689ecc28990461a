/*
 * Shows the task list as a flat tree view: TaskListModel holds the rows and columns,
 * TaskListDelegate paints the cells, and drawRow adds the second lines below them. Callers fill it
 * through numbered columns and row indexes; widths go to both the header and the model, and the
 * fill column is refitted whenever another width or the viewport changes. User input becomes
 * signals, with flags that stop a set-up or a selection from being reported twice. A refill relies
 * on an order of calls: RemoveAllRows keeps the selected row's key and date, AddRow and the row
 * setters fill the list, and SelectKeptRow then finds that row again.
 */
#include "calendar/ui/TaskListView.h"

#include "calendar/CalendarDrag.h"
#include "calendar/ui/CalendarPictures.h"
#include "services/cTranslator.h"
#include "calendar/ui/TaskListModel.h"
#include "services/ProgramState.h"
#include "ui/BgrColor.h"
#include "ui/IconService.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <utility>

namespace {

// Room around the text of a row and between its lines.
constexpr int Padding = 2;

} // namespace

// Draws a cell: its mark or picture centred in the row's first line, or its
// text in the row's colour; the second line is the row's (drawRow).
class TaskListDelegate : public QStyledItemDelegate {
public:
    // The view is also the parent, so Qt deletes the delegate with it and the reference stays
    // valid for the delegate's whole life.
    explicit TaskListDelegate(TaskListView& view) : QStyledItemDelegate(&view), m_view(view) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The height of the first line is worked out the same way here, in paint and in drawRow;
        // all three must change together, or the second lines will overlap the cells or be cut
        // off. The minimum of 18 holds a 16-pixel picture with a pixel above and below.
        const int firstLine = option.fontMetrics.height() + 2 * Padding;
        const QStringList second = TaskListModel::SecondLines(m_view.SecondLine(index.row()));
        int height = std::max(firstLine, 18);
        // With a first line of 19 pixels and two second lines of 13 each, the row becomes 19 + 26
        // + 2 = 47 pixels high.
        if (!second.isEmpty())
            height += int(second.size()) * QFontMetrics(m_view.SecondLineFont()).height() + Padding;
        return {m_view.Model().Columns()[size_t(index.column())].Width, height};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The style draws only the cell's background and selection, over the full row height. Text
        // and icon are cleared after initStyleOption because that call fills them from the model,
        // and the style would otherwise draw them a second time.
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        background.icon = QIcon();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

        const int lineHeight = std::max(option.fontMetrics.height() + 2 * Padding, 18);
        const QRect line(option.rect.left(), option.rect.top(), option.rect.width(), lineHeight);
        const QVariant mark = index.data(TaskListModel::MarkRole);
        const int picture = index.data(TaskListModel::PictureRole).toInt();
        // The picture shrinks with a narrow column: 10 pixels of width leave a side of 8. At a
        // width of 2 or less nothing is drawn.
        const int side = std::min({16, line.height() - 2, line.width() - 2});
        QString name;
        // A valid mark takes precedence over a picture, and is clamped so that an unexpected
        // number still gives one of the existing mark names.
        if (mark.isValid())
            name = CalendarPictures::MarkName(std::clamp(mark.toInt(), 0, CalendarPictures::MarkCount - 1));
        else if (picture >= 1 && picture <= CalendarPictures::LastPicture)
            name = CalendarPictures::Name(picture);
        if (!name.isEmpty()) {
            if (side > 0) {
                const QRect box(line.center().x() - side / 2 + 1, line.center().y() - side / 2 + 1, side, side);
                IconService::instance().Picture(name).paint(painter, box);
            }
            // A cell with a mark or picture never shows its text, even when the column is too
            // narrow for the picture.
            return;
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            return;
        const bool selected = option.state & QStyle::State_Selected;
        const QVariant colour = index.data(Qt::ForegroundRole);
        painter->save();
        painter->setFont(option.font);
        // The selection's text colour wins over the model's colour, which wins over the palette's,
        // so coloured rows stay readable on the highlight.
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                                 : colour.isValid() ? colour.value<QColor>() : option.palette.color(QPalette::Text));
        // The text loses 3 pixels on the left and 2 on the right. TextWidth allows 6, so a column
        // widened to it shows the text without an ellipsis.
        const QRect textRect = line.adjusted(Padding + 1, 0, -Padding, 0);
        const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        painter->drawText(textRect, int(alignment | Qt::TextSingleLine),
                          option.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width()));
        painter->restore();
    }

private:
    TaskListView& m_view;
};

// The model is set before the signals are connected, because setModel creates the selection model
// they use. A model reset clears the selection without selectionChanged, so modelReset leads to
// ReportSelection as well.
TaskListView::TaskListView(QWidget* parent)
    : QTreeView(parent)
    , m_model(new TaskListModel(this))
{
    setModel(m_model);
    setItemDelegate(new TaskListDelegate(*this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Rows with second lines are taller than the others, so the tree must measure each row by
    // itself.
    setUniformRowHeights(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setMinimumSectionSize(8);

    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit columnHeaderClicked(section + 1); });
    // Runs for widths set by the user and by code alike, and keeps the model in step with the
    // header. The fill column does not refit itself here; otherwise a width the user dragged it to
    // would snap back at once.
    connect(header(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        m_model->SetColumnWidth(section, size);
        if (section != m_model->FillColumn())
            FitFillColumn();
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ReportSelection(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { ReportSelection(); });
}

// Columns.

void TaskListView::RemoveAllColumns()
{
    m_model->RemoveAllColumns();
}

// Returns the column's number counted from 1, as the other column calls expect it, while the model
// and header count from 0.
int TaskListView::AddColumn(const QString& title, int widthPixels, bool centred, short headerPicture)
{
    TaskListColumn column;
    column.Title = title;
    column.Width = std::max(0, widthPixels);
    column.Centred = centred;
    column.HeaderPicture = headerPicture;
    const int at = m_model->AddColumn(column);
    header()->resizeSection(at, column.Width);
    // A title reads whole ("Priority" over a column of 20 pixels).
    if (!title.isEmpty())
        WidenColumn(at, header()->sectionSizeHint(at));
    FitFillColumn();
    return at + 1;
}

// Takes the column counted from 0, unlike SetColumnWidth, hence the added 1 in the call. The fill
// column is left alone because FitFillColumn decides its width.
void TaskListView::WidenColumn(int column, int widthPixels)
{
    if (column == m_model->FillColumn() || widthPixels <= header()->sectionSize(column))
        return;
    SetColumnWidth(column + 1, widthPixels);
}

int TaskListView::TextWidth(const QString& text) const
{
    // The delegate's room on both sides of a cell's text, and a pixel to spare.
    return fontMetrics().horizontalAdvance(text) + 2 * Padding + 2;
}

// The fill column counts with its minimum, since its present width only follows the viewport. The
// scroll bar is counted even while hidden: columns of 20 and 60, a minimum of 100, a frame of 1
// and a bar of 17 give 180 + 2 + 17 = 199.
int TaskListView::ReadableWidth() const
{
    int columns = 0;
    for (int c = 0; c < m_model->columnCount(); ++c)
        columns += c == m_model->FillColumn() ? m_fillMinimum : header()->sectionSize(c);
    return columns + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

// An unknown column is ignored and a negative width becomes 0. When the header's width really
// changes, its sectionResized signal also refits the fill column, so callers need not do it.
void TaskListView::SetColumnWidth(int column, int widthPixels)
{
    const int at = FromNumber(column);
    if (!m_model->HasColumn(at))
        return;
    m_model->SetColumnWidth(at, std::max(0, widthPixels));
    header()->resizeSection(at, std::max(0, widthPixels));
}

int TaskListView::ColumnWidth(int column) const
{
    const int at = FromNumber(column);
    return m_model->HasColumn(at) ? header()->sectionSize(at) : 0;
}

void TaskListView::SetTickColumn(int column)
{
    m_model->SetTickColumn(FromNumber(column));
    viewport()->update();
}

void TaskListView::SetFillColumn(int column, int minimumPixels)
{
    m_model->SetFillColumn(FromNumber(column));
    m_fillMinimum = minimumPixels;
    FitFillColumn();
}

// Gives the fill column its width from the viewport's width, the sum of the other columns and the
// minimum. Changing a width can bring further resize events; m_fitting makes such a nested call
// return at once.
void TaskListView::FitFillColumn()
{
    const int fill = m_model->FillColumn();
    if (!m_model->HasColumn(fill) || m_fitting)
        return;
    int others = 0;
    for (int c = 0; c < m_model->columnCount(); ++c)
        others += c == fill ? 0 : header()->sectionSize(c);
    m_fitting = true;
    SetColumnWidth(fill + 1, FillColumnWidth(viewport()->width(), others, m_fillMinimum));
    m_fitting = false;
}

int TaskListView::ColumnCount() const
{
    return m_model->columnCount();
}

// Rows.

void TaskListView::RemoveAllRows()
{
    // A second emptying before the fill (the list is emptied by the
    // collection and again by the display) keeps what the first saw.
    if (RowCount() > 0) {
        // The key and date must be read before the model is emptied. With no row selected the
        // index is -1, the key comes back empty, and SelectKeptRow then does nothing.
        const int selected = SelectedIndex();
        m_keptKey = RowKey(selected);
        m_keptDate = RowDate(selected);
    }
    // The old index could mark an unrelated row after the next fill.
    m_dropRow = -1;
    m_model->RemoveAllRows();
}

// The set-up signal comes first, so that its handler can add the columns before the first row goes
// in. The returned index is what the row setters take.
int TaskListView::AddRow(const QStringList& cells)
{
    RaiseSetUp();
    const int row = m_model->AddRow(cells);
    // The columns beside the task's own (the priority, the date) show their
    // texts whole; the task column takes what they leave.
    for (int c = 0; c < std::min(int(cells.size()), m_model->columnCount()); ++c) {
        // The tick column shows a mark instead of text, so its text must not widen it; WidenColumn
        // itself leaves out the fill column. Cells beyond the last column are not measured.
        if (c != m_model->TickColumn() && !cells[c].isEmpty())
            WidenColumn(c, TextWidth(cells[c]));
    }
    return row;
}

int TaskListView::RowCount() const
{
    return m_model->rowCount();
}

void TaskListView::SetRowKey(int row, const QString& key)
{
    m_model->SetKey(row, key);
}

// The getters for a row accept any index: one outside the list, such as the -1 of an empty
// selection, gives an empty key, date 0 or mark 0.
QString TaskListView::RowKey(int row) const
{
    return m_model->HasRow(row) ? m_model->Row(row).Key : QString();
}

void TaskListView::SetRowDate(int row, DayNumber date)
{
    m_model->SetDate(row, date);
}

DayNumber TaskListView::RowDate(int row) const
{
    return m_model->HasRow(row) ? m_model->Row(row).Date : DayNumber(0);
}

// Sets the mark without a signal; checkMarkChanged comes only from ToggleMark, so a fill does not
// look like a click.
void TaskListView::SetCheckMark(int row, short mark)
{
    m_model->SetMark(row, mark);
}

short TaskListView::CheckMark(int row) const
{
    return m_model->HasRow(row) ? m_model->Row(row).Mark : short(0);
}

void TaskListView::SetCellPicture(int row, int column, short picture)
{
    m_model->SetPicture(row, FromNumber(column), picture);
}

// A cell without a picture gives 0, which lies below the range the delegate draws.
short TaskListView::CellPicture(int row, int column) const
{
    return m_model->HasRow(row) ? m_model->Row(row).Pictures.value(FromNumber(column), 0) : short(0);
}

void TaskListView::SetRowColor(int row, qint32 colour)
{
    m_model->SetRowColour(row, colour);
}

// The second line changes the row's height, so a new layout is scheduled. Many calls during a fill
// still lead to one layout, as Qt merges the scheduled ones.
void TaskListView::SetSecondLine(int row, const QString& text)
{
    m_model->SetSecondLine(row, text);
    RowsResized();
}

QString TaskListView::SecondLine(int row) const
{
    return m_model->HasRow(row) ? m_model->Row(row).SecondLine : QString();
}

QString TaskListView::CellText(int row, int column) const
{
    return m_model->HasRow(row) ? m_model->Row(row).Cells.value(FromNumber(column)) : QString();
}

qint32 TaskListView::CellColor(int row, int column) const
{
    return m_model->CellColour(row, FromNumber(column)).value_or(-1);
}

void TaskListView::SetColumnColor(int column, qint32 colour)
{
    m_model->SetColumnColour(FromNumber(column), colour);
}

// The sizes are compared before the old settings are overwritten. Only the font size changes row
// heights; a new colour needs just the repaint.
void TaskListView::SetSettings(const TaskListSettings& settings)
{
    const bool resized = settings.SecondLineFontPoints != m_settings.SecondLineFontPoints;
    m_settings = settings;
    if (resized)
        RowsResized();
    viewport()->update();
}

// A size of 0 or less keeps the list's own size. Both the row's measuring and its drawing take the
// font from here, so they agree.
QFont TaskListView::SecondLineFont() const
{
    QFont second = font();
    if (m_settings.SecondLineFontPoints > 0)
        second.setPointSizeF(m_settings.SecondLineFontPoints);
    return second;
}

void TaskListView::RowsResized()
{
    // The tree keeps the rows' heights; a new second line or font asks it to
    // measure them again.
    scheduleDelayedItemsLayout();
}

// A scheduled layout is carried out first, as the tree would otherwise give the height from before
// the last SetSecondLine. That call is not const, hence the cast. An unknown row, or a list
// without columns, gives 0.
int TaskListView::RowHeight(int row) const
{
    if (!m_model->HasRow(row) || m_model->columnCount() == 0)
        return 0;
    const_cast<TaskListView*>(this)->executeDelayedItemsLayout();
    return rowHeight(m_model->index(row, 0));
}

// Selection and the user's actions.

int TaskListView::SelectedIndex() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// An index outside the list, such as -1, clears the selection. The report comes through
// selectionChanged, and ReportSelection keeps the two selecting calls from sending it twice.
void TaskListView::SetSelectedIndex(int row)
{
    if (!m_model->HasRow(row)) {
        clearSelection();
        return;
    }
    setCurrentIndex(m_model->index(row, 0));
    selectionModel()->select(m_model->index(row, 0),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(m_model->index(row, 0));
}

// Does nothing when no key was kept or a row is already selected. Key and date must both match: of
// two rows with the same key on days 10 and 11, only the one with the kept day is taken.
void TaskListView::SelectKeptRow()
{
    if (m_keptKey.isEmpty() || SelectedIndex() >= 0)
        return;
    for (int row = 0; row < RowCount(); ++row) {
        if (RowKey(row) != m_keptKey || RowDate(row) != m_keptDate)
            continue;
        // Told as already reported: the calendar item stays the user's.
        m_reportedSelection = row;
        // m_reportedSelection must already hold this row, because selecting it runs
        // ReportSelection, which stays silent only when the two are equal.
        setCurrentIndex(m_model->index(row, 0));
        selectionModel()->select(m_model->index(row, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return;
    }
}

void TaskListView::ReportSelection()
{
    const int selected = SelectedIndex();
    if (selected == m_reportedSelection)
        return;
    // Stored before the signal, so a handler that changes the selection is compared with the value
    // just reported.
    m_reportedSelection = selected;
    emit rowSelected(selected);
}

void TaskListView::RaiseSetUp()
{
    if (m_setUpRaised)
        return;
    // Set before the signal: a handler that adds rows comes back here through AddRow and must not
    // raise it again.
    m_setUpRaised = true;
    emit setUp();
}

void TaskListView::ToggleMark(int row)
{
    // A click ticks a clear row and a row with the third mark, and clears a
    // ticked one: clearing only the third mark would make a row that was not
    // completed active again.
    const short mark = CheckMark(row) == TaskListMark::Ticked ? TaskListMark::Clear : TaskListMark::Ticked;
    // Stored before the report, so a handler that asks for CheckMark gets the new mark.
    SetCheckMark(row, mark);
    // The handler may fill the list again; nothing of the row is used after.
    emit checkMarkChanged(row, mark);
}

// Raises the set-up for a list shown before it has any rows, ahead of the base class, and fits the
// fill column once the viewport has been laid out.
void TaskListView::showEvent(QShowEvent* event)
{
    RaiseSetUp();
    QTreeView::showEvent(event);
    FitFillColumn();
}

void TaskListView::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    FitFillColumn();
}

void TaskListView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    // A release lost to a box the last mark's command showed ends here.
    m_markPressed = false;
    if (event->button() == Qt::LeftButton && at.isValid() && at.column() == m_model->TickColumn()) {
        // The tick is a box of its own: the row the user had selected stays
        // selected, so the item the next command acts on is still the one
        // the user chose.
        m_markPressed = true;
        event->accept();
        // Comes last because the handler may open a box or refill the list; the model index is not
        // used after it.
        ToggleMark(at.row());
        return;
    }
    QTreeView::mousePressEvent(event);
}

void TaskListView::mouseMoveEvent(QMouseEvent* event)
{
    // The tree never saw this press, so a move passed on to it could start a selection or a drag
    // that does not belong to the mark.
    if (m_markPressed) {
        event->accept();
        return;
    }
    QTreeView::mouseMoveEvent(event);
}

// Tests and clears the flag in one step, and keeps from the tree the release of a press it was
// never given.
void TaskListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (std::exchange(m_markPressed, false)) {
        event->accept();
        return;
    }
    QTreeView::mouseReleaseEvent(event);
}

// Qt sends the second of two quick presses as a double click instead of a press, so a mark has to
// be toggled here too. The flag then swallows the release that follows.
void TaskListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton) {
        QTreeView::mouseDoubleClickEvent(event);
        return;
    }
    // The second click on a mark is a click of its own.
    if (at.isValid() && at.column() == m_model->TickColumn()) {
        m_markPressed = true;
        ToggleMark(at.row());
        return;
    }
    QTreeView::mouseDoubleClickEvent(event);
    // Reported only for a double click on a row, after the tree has handled it, so a handler can
    // read the selection.
    if (at.isValid() && SelectedIndex() >= 0)
        emit doubleClick();
}

// Space toggles the selected row's mark, and Return or Enter raises the same signal as a double
// click. Without a selected row, or for Space without a tick column, the key goes on to the tree.
void TaskListView::keyPressEvent(QKeyEvent* event)
{
    const int selected = SelectedIndex();
    if (event->key() == Qt::Key_Space && selected >= 0 && m_model->TickColumn() >= 0) {
        ToggleMark(selected);
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && selected >= 0) {
        emit doubleClick();
        return;
    }
    // Qt turns the menu key into a context-menu event but leaves Shift+F10
    // to the widget; both open the selected row's pop-up.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        // The empty positions do no harm: for the keyboard reason contextMenuEvent works out its
        // own point.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint(), Qt::NoModifier);
        contextMenuEvent(&menu);
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TaskListView::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QModelIndex at = indexAt(event->pos());
        emit rightClick(at.isValid() ? at.row() : -1, event->globalPos());
        return;
    }
    // The menu key and Shift+F10 act on the selected row.
    const int selected = SelectedIndex();
    // Only the vertical centre of this cell is used; the pop-up opens at half the viewport's
    // width. In a viewport 300 wide, a row from 40 to 58 gives the point 150, 49. With no
    // selection it opens at the top left corner.
    const QRect rect = selected >= 0 ? visualRect(m_model->index(selected, 0)) : QRect();
    const QPoint point = selected >= 0 ? QPoint(viewport()->width() / 2, rect.center().y()) : QPoint(0, 0);
    emit rightClick(selected, viewport()->mapToGlobal(point));
}

// Drags.

void TaskListView::startDrag(Qt::DropActions)
{
    // The press that began the drag has normally selected the row already; without a selection
    // there is nothing to drag.
    const int row = SelectedIndex();
    if (row < 0)
        return;
    emit dragStarted();
    auto* drag = new QDrag(this);
    // The data carries the row's key with the calendar's current date, not the row's own date from
    // RowDate.
    drag->setMimeData(CalendarDrag::Encode(CalendarDrag::FromTaskList, RowKey(row),
                                           ProgramState::current().CalendarCurrentDate));
    drag->setPixmap(IconService::instance().Picture(CalendarPictures::Name(1)).pixmap(24, 24));
    // Waits until the drag ends. The result is not used, so nothing in the list changes here even
    // after a move.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

// Returns whether a dragOver handler took the drag by calling ShowDragFeedback while the signal
// was being sent, so the handler must be connected directly, not queued. Data that cannot be
// decoded is refused without a signal.
bool TaskListView::ReportDragOver(const QMimeData* data, const QPoint& position, DragState state)
{
    short source = 0;
    QString key;
    DayNumber date = 0;
    if (!data || !CalendarDrag::Decode(*data, source, key, date))
        return false;
    // Remembered because the leave event brings no data to decode the source from.
    m_dragSource = source;
    m_feedbackGiven = false;
    emit dragOver(source, position, state);
    return m_feedbackGiven;
}

// Over the empty space beside the rows the index is -1: the drag is still accepted, but no row is
// framed. The viewport is repainted only when the marked row changes, as move events come often.
void TaskListView::ShowDragFeedback(const QPoint& position, DragState state)
{
    m_feedbackGiven = state != DragState::Leave;
    const int row = state == DragState::Leave ? -1 : indexAt(position).row();
    if (row != m_dropRow) {
        m_dropRow = row;
        viewport()->update();
    }
}

// The tree's own handler is not called, so the signal's handler alone decides. Qt sends move
// events only after the enter event has been accepted.
void TaskListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (ReportDragOver(event->mimeData(), event->position().toPoint(), DragState::Enter))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Asks again at each move, so a handler can accept the drag over one row and refuse it over
// another.
void TaskListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (ReportDragOver(event->mimeData(), event->position().toPoint(), DragState::Over))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TaskListView::dragLeaveEvent(QDragLeaveEvent* event)
{
    emit dragOver(m_dragSource, QPoint(-1, -1), DragState::Leave);
    // Clears the frame even when the handler does not answer the leave report.
    if (m_dropRow >= 0) {
        m_dropRow = -1;
        viewport()->update();
    }
    event->accept();
}

void TaskListView::dropEvent(QDropEvent* event)
{
    short source = 0;
    QString key;
    DayNumber date = 0;
    // Cleared before anything else, so the frame goes even when the drop is refused. A handler of
    // dropped therefore gets -1 from DropRow.
    m_dropRow = -1;
    viewport()->update();
    if (!event->mimeData() || !CalendarDrag::Decode(*event->mimeData(), source, key, date)) {
        event->ignore();
        return;
    }
    // Whatever action was proposed, the drag's source is told of a copy.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit dropped(source, key, date);
}

// Drawing: the cells through the delegate, then the second line under them
// from the left of the fill column (the task's text) to the row's end.

void TaskListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The cells come first: their backgrounds cover the full row height and would paint over the
    // frame and the second lines.
    QTreeView::drawRow(painter, option, index);
    const int row = index.row();
    if (row == m_dropRow) {
        painter->save();
        painter->setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter->setBrush(Qt::NoBrush);
        // Drawn inwards so that both pixels of the pen's width stay inside the row.
        painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        painter->restore();
    }
    const QStringList lines = TaskListModel::SecondLines(SecondLine(row));
    if (lines.isEmpty())
        return;
    const int firstLine = std::max(option.fontMetrics.height() + 2 * Padding, 18);
    const int fill = m_model->FillColumn();
    // The header's position follows horizontal scrolling, so the second lines move with the task's
    // text. Without a fill column they start at the row's left edge.
    const int left = m_model->HasColumn(fill) ? header()->sectionViewportPosition(fill) : option.rect.left();
    const QFont secondFont = SecondLineFont();
    const QFontMetrics metrics(secondFont);
    const bool selected = selectionModel()->isRowSelected(row, QModelIndex());
    painter->save();
    painter->setFont(secondFont);
    painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                             : ColorFromBgr(m_settings.SecondLineColour));
    int top = option.rect.top() + firstLine;
    // With a right edge of 299 and a left of 80 the width is 215: the text runs from 83 to 297,
    // leaving 2 pixels free at the end.
    const int width = option.rect.right() - left - 2 * Padding;
    for (const QString& line : lines) {
        painter->drawText(QRect(left + Padding + 1, top, width, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(line, Qt::ElideRight, width));
        // Steps by the same font height that sizeHint counted for each line.
        top += metrics.height();
    }
    painter->restore();
}

// Read from the header, so they are the widths now on the screen. Its sections cannot be moved, so
// the model's order is also the order seen.
std::vector<int> TaskListView::ColumnWidths() const
{
    std::vector<int> widths;
    for (int c = 0; c < m_model->columnCount(); ++c)
        widths.push_back(header()->sectionSize(c));
    return widths;
}
