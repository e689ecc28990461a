/*
 * Lays the task list on pages: the constructor scales the columns to the page, measures the rows
 * and plans the pages, and Print then draws them. Each page gets the caption and column titles
 * from DrawHead, then its slices of rows from DrawRow. The model is read again while drawing, so
 * its rows must not change between construction and Print. The static functions build the print
 * from a list view, the last of them by way of the print job's dialog.
 */
#include "calendar/ui/TaskListPrint.h"

#include "calendar/ui/CalendarPictures.h"
#include "calendar/ui/TaskListModel.h"
#include "calendar/ui/TaskListView.h"
#include "ui/BgrColor.h"
#include "ui/IconService.h"
#include "ui/PrintJob.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <numeric>

namespace {

QFont PrintFont(const QString& name, double points, bool bold = false)
{
    QFont font(name);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

// The steps build on each other: fonts first, then the heights measured with them, then the plan
// made from those heights. The plan starts out without rows because it can only be made at the
// end. A second-line size of 0 or less, which Qt reports for a font sized in pixels, becomes 8
// points.
TaskListPrint::TaskListPrint(const TaskListModel& model, const std::vector<int>& columnWidths,
                             double secondLinePoints, qint32 secondLineColour, QPrinter& printer,
                             const TaskListPrintSetup& setup)
    : m_model(model)
    , m_printer(printer, PrintMargins{})
    , m_setup(setup)
    , m_font(PrintFont(setup.FontName, 9))
    , m_captionFont(PrintFont(setup.FontName, 11, true))
    , m_secondFont(PrintFont(setup.FontName, secondLinePoints > 0 ? secondLinePoints : 8))
    , m_secondColour(secondLineColour)
    , m_plan({}, 1, QString())
{
    // The columns keep their proportions across the page's width.
    const QRectF area = m_printer.RowArea();
    m_width = area.width();
    const double total = std::accumulate(columnWidths.begin(), columnWidths.end(), 0.0);
    // Widths of 100 and 300 on an area 800 wide become 200 and 600. If they add up to 0, each
    // column gets 0 and nothing is divided by zero.
    for (int width : columnWidths)
        m_widths.push_back(total > 0 ? width * m_width / total : 0);

    // Measured against the printer, since its resolution differs from the screen's. The factors
    // leave space around the text: a font height of 10 gives a row line of 14 and a title row of
    // 16.8.
    m_captionHeight = QFontMetricsF(m_captionFont, &printer).height() * 1.8;
    m_lineHeight = QFontMetricsF(m_font, &printer).height() * 1.4;
    m_titleHeight = m_lineHeight * 1.2;
    m_secondHeight = QFontMetricsF(m_secondFont, &printer).height();
    std::vector<double> heights;
    // A row is one line of cells plus its second lines: with a line height of 14 and second lines
    // of 9, two of them make 14 + 18 = 32. DrawRow steps down by the same amounts, so the two must
    // change together.
    for (const TaskListRowData& row : m_model.Rows())
        heights.push_back(m_lineHeight + m_secondHeight * double(TaskListModel::SecondLines(row.SecondLine).size()));
    // The caption and titles are repeated on each page, so their height is taken off first: 1000
    // with 40 and 30 for them leaves 930 for rows.
    m_plan = PagePlan(heights, area.height() - m_captionHeight - m_titleHeight, setup.Caption, 0);
}

bool TaskListPrint::Print(const PagePrinter::GoOn& goOn)
{
    // Has to be set before printing starts, as the printer's Print call is not given it.
    m_printer.SetGoOn(goOn);
    return m_printer.Print(m_plan, m_plan.PagesToPrint(true, 0, 0), true,
                           [this](QPainter& painter, const PlannedPage& page) { DrawPage(painter, page); });
}

// Adds up the widths before the column, so column 0 starts at 0. The column must not exceed the
// number of widths.
double TaskListPrint::ColumnLeft(int column) const
{
    return std::accumulate(m_widths.begin(), m_widths.begin() + column, 0.0);
}

void TaskListPrint::DrawPage(QPainter& painter, const PlannedPage& page) const
{
    DrawHead(painter);
    const double top = m_captionHeight + m_titleHeight;
    for (const PlannedSlice& slice : page.Slices) {
        // A slice may show only part of a row. The row is drawn whole, shifted up by the offset,
        // and the clip cuts off the rest: with an offset of 60, the part from 60 down appears at
        // the slice's top. Save and restore keep one slice's clip from limiting the next.
        painter.save();
        painter.setClipRect(QRectF(0, top + slice.Top, m_width, slice.Height), Qt::IntersectClip);
        DrawRow(painter, slice.Row, top + slice.Top - slice.Offset);
        painter.restore();
    }
}

void TaskListPrint::DrawHead(QPainter& painter) const
{
    painter.setPen(Qt::black);
    painter.setFont(m_captionFont);
    const QRectF caption(0, 0, m_width, m_captionHeight);
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_setup.Caption);
    painter.drawText(caption, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, m_setup.SecondCaption);

    painter.setFont(m_font);
    const QFontMetricsF metrics(m_font, painter.device());
    const std::vector<TaskListColumn>& columns = m_model.Columns();
    // Stops at the shorter of the two lists, as the widths come from the view and the columns from
    // the model.
    for (size_t c = 0; c < columns.size() && c < m_widths.size(); ++c) {
        const QRectF cell(ColumnLeft(int(c)), m_captionHeight, m_widths[c], m_titleHeight);
        painter.fillRect(cell, QColor(230, 230, 230));
        // A pen of width 0 is cosmetic: one device pixel wide at any scale.
        painter.setPen(QPen(QColor(150, 150, 150), 0));
        painter.drawRect(cell);
        const short picture = columns[c].HeaderPicture;
        // A header picture takes the place of the title. It is drawn as a centred square, 0.8 of
        // the cell's shorter side.
        if (picture >= 1 && picture <= CalendarPictures::LastPicture) {
            const double side = std::min(cell.width(), cell.height()) * 0.8;
            IconService::instance().Picture(CalendarPictures::Name(picture))
                .paint(&painter, QRectF(cell.center().x() - side / 2, cell.center().y() - side / 2, side, side)
                                     .toRect());
        } else {
            painter.setPen(Qt::black);
            const QRectF text = cell.adjusted(metrics.averageCharWidth() / 2, 0, 0, 0);
            painter.drawText(text, int((columns[c].Centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter |
                                       Qt::TextSingleLine),
                             metrics.elidedText(columns[c].Title, Qt::ElideRight, text.width()));
        }
    }
}

// Draws the row from its top, which may lie above the visible slice. In each cell a tick mark
// comes before a picture, and a picture before text.
void TaskListPrint::DrawRow(QPainter& painter, int row, double top) const
{
    const TaskListRowData& data = m_model.Row(row);
    const QFontMetricsF metrics(m_font, painter.device());
    const std::vector<TaskListColumn>& columns = m_model.Columns();
    for (size_t c = 0; c < columns.size() && c < m_widths.size(); ++c) {
        const QRectF cell(ColumnLeft(int(c)), top, m_widths[c], m_lineHeight);
        const double side = std::min(cell.width(), cell.height()) * 0.75;
        const QRect box = QRectF(cell.center().x() - side / 2, cell.center().y() - side / 2, side, side).toRect();
        if (int(c) == m_model.TickColumn()) {
            // The mark is held to 0 to 2, so a stored 5 is drawn as 2 and still has a name.
            IconService::instance().Picture(CalendarPictures::MarkName(std::clamp(int(data.Mark), 0, 2)))
                .paint(&painter, box);
            continue;
        }
        const short picture = data.Pictures.value(int(c), 0);
        if (picture >= 1 && picture <= CalendarPictures::LastPicture) {
            IconService::instance().Picture(CalendarPictures::Name(picture)).paint(&painter, box);
            continue;
        }
        const QString text = data.Cells.value(int(c));
        if (text.isEmpty())
            continue;
        const auto colour = m_model.CellColour(row, int(c));
        painter.setPen(colour ? ColorFromBgr(*colour) : QColor(Qt::black));
        painter.setFont(m_font);
        // Half a character is kept free on both sides, and the text is shortened to what is left,
        // so it does not run into the next column.
        const QRectF inner = cell.adjusted(metrics.averageCharWidth() / 2, 0, -metrics.averageCharWidth() / 2, 0);
        painter.drawText(inner, int((columns[c].Centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter |
                                    Qt::TextSingleLine),
                         metrics.elidedText(text, Qt::ElideRight, inner.width()));
    }
    // The second line from the fill column's left, as on the screen.
    const QStringList lines = TaskListModel::SecondLines(data.SecondLine);
    if (!lines.isEmpty()) {
        // With no valid fill column the second lines start at the first column. They run on to the
        // page's right edge, across the columns between.
        const int fill = m_model.HasColumn(m_model.FillColumn()) ? m_model.FillColumn() : 0;
        const double left = ColumnLeft(fill) + metrics.averageCharWidth() / 2;
        const QFontMetricsF second(m_secondFont, painter.device());
        painter.setFont(m_secondFont);
        painter.setPen(ColorFromBgr(m_secondColour));
        double y = top + m_lineHeight;
        for (const QString& line : lines) {
            const QRectF place(left, y, m_width - left, m_secondHeight);
            painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             second.elidedText(line, Qt::ElideRight, place.width()));
            y += m_secondHeight;
        }
    }
    painter.setPen(QPen(QColor(210, 210, 210), 0));
    // The same sum as the height planned for the row, so the rule falls on its lower end.
    const double bottom = top + m_lineHeight + m_secondHeight * double(lines.size());
    painter.drawLine(QPointF(0, bottom), QPointF(m_width, bottom));
}

// Takes the widths, second-line font and colour from the view, so the print follows the list as it
// is set now.
std::unique_ptr<TaskListPrint> TaskListPrint::Of(const TaskListView& list, QPrinter& printer,
                                                 const TaskListPrintSetup& setup)
{
    return std::make_unique<TaskListPrint>(list.Model(), list.ColumnWidths(), list.SecondLineFont().pointSizeF(),
                                           list.Settings().SecondLineColour, printer, setup);
}

bool TaskListPrint::Print(const TaskListView& list, QPrinter& printer, const TaskListPrintSetup& setup,
                          const PagePrinter::GoOn& goOn)
{
    return Of(list, printer, setup)->Print(goOn);
}

void TaskListPrint::PrintWithDialog(TaskListView& list, const TaskListPrintSetup& setup)
{
    // The page choice handed to the function is not used, since Print goes through the whole plan.
    // The list and setup are captured by reference.
    PrintJob::Run(&list, setup.Caption, PrintJob::Form::Whole,
                  [&](QPrinter& printer, const PrintJob::Pages&, const PagePrinter::GoOn& goOn) {
                      return Print(list, printer, setup, goOn);
                  });
}
