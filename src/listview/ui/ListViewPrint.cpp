/*
 * Prints a list in two phases, measuring first and drawing later. The constructor measures the
 * heading, the columns and every entry in the printer's units and makes the page plan from those
 * heights. Print hands this plan to the page printer with a callback that draws one page: heading,
 * column titles and the planned slices of entries. Both phases share the stored column edges and
 * heights, so drawing must stack the same parts that measuring added up, and the list must keep
 * its entries unchanged in between.
 */
#include "listview/ui/ListViewPrint.h"

#include "listview/ListViewReadBack.h"
#include "listview/ui/ListPictures.h"
#include "listview/ui/ListViewList.h"
#include "ui/DialogSupport.h"
#include "ui/PrintJob.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTreeWidgetItem>

#include <algorithm>

namespace {

// The list's columns on screen, in pixels; the text takes what the others
// leave, and never less than the list gives it when narrow.
constexpr int kColumnWidths[] = {20, 20, 20, 60, 0, 100};
constexpr int kTextPadding = 4;
// The date column ends at the right of the list: it keeps a margin as wide
// as the left one.
constexpr PrintMargins kMargins{750, 750, 500, 500};

QFont Arial(double pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// Padding comes off left and right only: a cell from 40 to 100 with padding 4 gives a box at 44,
// 52 wide. A cell narrower than its two paddings gets width 0, not a negative one.
QRectF TextBox(double left, double right, double top, double height, double padding)
{
    return QRectF(left + padding, top, std::max(0.0, right - left - 2 * padding), height);
}

} // namespace

// Members are initialised in the order the class declares them. m_plan must stay last, because
// Layout uses the page printer and the fonts and fills the edges and heights on the way. The list
// and the printer are held by reference and must outlive this object. A font sized in pixels
// reports a point size of -1; the entries then take 9 points.
ListViewPrint::ListViewPrint(const ListViewList& list, const QString& heading, QPrinter& printer)
    : m_list(list)
    , m_heading(heading)
    , m_printerDevice(printer)
    , m_printer(printer, kMargins)
    , m_headingFont(Arial(12, true))
    , m_entryFont(Arial(list.font().pointSizeF() > 0 ? list.font().pointSizeF() : 9, false))
    , m_titlesFont(Arial(m_entryFont.pointSizeF(), true))
    , m_plan(Layout())
{
}

// Goes through twips, 1440 to the inch, so a measure keeps its physical size at any resolution:
// 720 twips become 300 dots at 600 dpi.
double ListViewPrint::Pixels(double screenPixels) const
{
    return screenPixels * DialogSupport::TwipsPerPixel * m_printerDevice.resolution() / 1440.0;
}

PagePlan ListViewPrint::Layout()
{
    const QRectF area = m_printer.RowArea();
    const double width = area.width();
    double fixed = 0;
    for (int w : kColumnWidths)
        fixed += Pixels(w);
    // The fixed columns take 220 screen pixels. When the page leaves less than the minimum, the
    // minimum wins and the columns run past the right of the row area.
    const double text = std::max(Pixels(ListViewList::NarrowContentsWidth), width - fixed);
    // Each column adds its right edge to the last one. In screen pixels the edges are 0, 20, 40,
    // 60, 120, and then 120 and 220 plus the text's width.
    m_columnLeft.assign(1, 0.0);
    for (int w : kColumnWidths)
        m_columnLeft.push_back(m_columnLeft.back() + (w > 0 ? Pixels(w) : text));

    const QFontMetricsF entry(m_entryFont, &m_printerDevice);
    m_line = entry.height();
    m_headingLine = QFontMetricsF(m_headingFont, &m_printerDevice).height();
    // DrawPage takes this sum apart again to place the titles and the rule, so the 1.5 and the 3
    // pixels must change in both places.
    m_headingHeight = 1.5 * m_headingLine + QFontMetricsF(m_titlesFont, &m_printerDevice).height() + Pixels(3);

    const double padding = Pixels(kTextPadding);
    const double firstLine = std::max(m_line, Pixels(ListPictures::Size + 2));
    const double textWidth = std::max(1.0, m_columnLeft[ListViewList::ContentsColumn + 1]
                                               - m_columnLeft[ListViewList::ContentsColumn] - 2 * padding);
    std::vector<double> heights;
    const int count = m_list.topLevelItemCount();
    heights.reserve(size_t(count));
    m_textHeights.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem& item = *m_list.topLevelItem(i);
        // The huge height leaves the width as the only limit, so this is the full height of the
        // wrapped text.
        const double wrapped =
            entry.boundingRect(QRectF(0, 0, textWidth, 1e9), Qt::TextWordWrap, item.text(ListViewList::ContentsColumn))
                .height();
        m_textHeights.push_back(std::max(m_line, wrapped));
        const double second = ListViewList::SecondLine(item).isEmpty() ? 0 : m_line;
        heights.push_back(std::max(firstLine, m_textHeights.back()) + second + Pixels(ListEntry::Spacing));
    }
    // Rows get only what the heading block leaves; DrawPage therefore adds m_headingHeight back to
    // each slice's top.
    return PagePlan(heights, area.height() - m_headingHeight, m_heading);
}

bool ListViewPrint::Print(bool printAll, double fromPage, double toPage, bool inColour,
                          const PagePrinter::GoOn& goOn)
{
    m_printer.SetGoOn(goOn);
    return m_printer.Print(m_plan, m_plan.PagesToPrint(printAll, fromPage, toPage), inColour,
                           [this](QPainter& painter, const PlannedPage& page) { DrawPage(painter, page); });
}

void ListViewPrint::DrawPage(QPainter& painter, const PlannedPage& page) const
{
    const double width = m_columnLeft.back();
    const double padding = Pixels(kTextPadding);
    painter.setPen(Qt::black);
    painter.setFont(m_headingFont);
    painter.drawText(QRectF(0, 0, width, m_headingLine), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     m_heading);

    // The column titles, as the list's header shows them, ruled off below.
    const double titlesTop = 1.5 * m_headingLine;
    const double titlesHeight = m_headingHeight - titlesTop - Pixels(3);
    painter.setFont(m_titlesFont);
    const QTreeWidgetItem* titles = m_list.headerItem();
    for (int column = ListViewList::PriorityColumn; column <= ListViewList::DateColumn; ++column) {
        const Qt::Alignment align = column == ListViewList::PriorityColumn ? Qt::AlignHCenter : Qt::AlignLeft;
        painter.drawText(TextBox(m_columnLeft[column], m_columnLeft[column + 1], titlesTop, titlesHeight, padding),
                         align | Qt::AlignVCenter | Qt::TextSingleLine, titles->text(column));
    }
    painter.setPen(QPen(Qt::black, Pixels(1)));
    painter.drawLine(QPointF(0, titlesTop + titlesHeight + Pixels(1)),
                     QPointF(width, titlesTop + titlesHeight + Pixels(1)));

    for (const PlannedSlice& slice : page.Slices) {
        // The clip is intersected with the one before it, so without save and restore the next
        // slice would keep only its overlap with this one.
        painter.save();
        painter.setClipRect(QRectF(0, m_headingHeight + slice.Top, width, slice.Height), Qt::IntersectClip);
        // Plan rows count from 1, list items from 0. Offset is how far into the entry the slice
        // begins: at 500 the entry starts 500 dots above the slice, and the clip hides that part.
        DrawEntry(painter, slice.Row - 1, m_headingHeight + slice.Top - slice.Offset);
        painter.restore();
    }
}

void ListViewPrint::DrawEntry(QPainter& painter, int index, double top) const
{
    const QTreeWidgetItem& item = *m_list.topLevelItem(index);
    const double padding = Pixels(kTextPadding);
    const double firstLine = std::max(m_line, Pixels(ListPictures::Size + 2));
    const double icon = Pixels(ListPictures::Size);
    for (int column = ListViewList::ItemPictureColumn; column <= ListViewList::PerformanceColumn; ++column) {
        // An item without picture data also reads as 0 here and leaves the cell empty.
        const int number = item.data(column, ListViewList::PictureRole).toInt();
        if (number == 0)
            continue;
        const double left = (m_columnLeft[column] + m_columnLeft[column + 1] - icon) / 2;
        ListPictures::Picture(number).paint(&painter, QRectF(left, top + (firstLine - icon) / 2, icon, icon).toRect());
    }

    painter.setFont(m_entryFont);
    const auto cell = [&](int column, double height, Qt::Alignment align, int flags) {
        painter.setPen(item.foreground(column).color());
        painter.drawText(TextBox(m_columnLeft[column], m_columnLeft[column + 1], top, height, padding),
                         int(align) | flags, item.text(column));
    };
    cell(ListViewList::PriorityColumn, firstLine, Qt::AlignHCenter | Qt::AlignVCenter, Qt::TextSingleLine);
    const double text = m_textHeights[size_t(index)];
    // Text of one line is centred beside the pictures; wrapped text starts at the top and may
    // reach below them.
    cell(ListViewList::ContentsColumn, std::max(firstLine, text),
         text > m_line ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter, Qt::TextWordWrap);
    cell(ListViewList::DateColumn, firstLine, Qt::AlignLeft | Qt::AlignVCenter, Qt::TextSingleLine);

    const QString second = ListViewList::SecondLine(item);
    if (second.isEmpty())
        return;
    // Starts below the taller of text and pictures, the same sum Layout planned for the entry.
    const QRectF line = TextBox(m_columnLeft[ListViewList::ContentsColumn],
                                m_columnLeft[ListViewList::ContentsColumn + 1], top + std::max(firstLine, text),
                                m_line, padding);
    painter.setPen(m_list.ParentColour());
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(m_entryFont, &m_printerDevice).elidedText(second, Qt::ElideRight, line.width()));
}

void ListViewPrint::PrintWithDialog(QWidget* parent, const ListViewList& list, const QString& heading)
{
    // The print is built inside the callback because its layout depends on the resolution and page
    // of the printer the job hands over.
    PrintJob::Run(parent, heading, PrintJob::Form::Range,
                  [&](QPrinter& printer, const PrintJob::Pages& pages, const PagePrinter::GoOn& goOn) {
                      return ListViewPrint(list, heading, printer)
                          .Print(pages.All, pages.From, pages.To, pages.InColour, goOn);
                  });
}
