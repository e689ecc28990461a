/*
 * Paints the chosen pages of a plan through one QPainter: first a page's rows in a clipped,
 * shifted area, then its footer in paper coordinates. Row area and footer are both worked out from
 * the printer's resolution, page layout and margins, so these must stay the same between planning
 * and printing. A plan made with the height of RowArea() has slices that fit the clip.
 */
#include "platform/print/ui/PagePrinter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

PagePrinter::PagePrinter(QPrinter& printer, PrintMargins margins) : m_printer(printer), m_margins(margins)
{
    // Margins are measured from the paper's edge, not from the printer's
    // own unprintable border.
    m_printer.setFullPage(true);
}

double PagePrinter::PixelsFromTwips(int twips) const
{
    // A twip is 1/1440 inch: the default left margin of 750 at 600 dots per inch gives 750 * 600 /
    // 1440 = 312.5 pixels, fraction kept.
    return twips * m_printer.resolution() / 1440.0;
}

QFont PagePrinter::FooterFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

double PagePrinter::FooterHeight() const
{
    return QFontMetricsF(FooterFont(), &m_printer).height();
}

QRectF PagePrinter::RowArea() const
{
    const QRectF paper = m_printer.pageLayout().fullRectPixels(m_printer.resolution());
    const double left = PixelsFromTwips(m_margins.Left);
    const double top = PixelsFromTwips(m_margins.Top);
    const double right = paper.width() - PixelsFromTwips(m_margins.Right);
    // The footer takes its line and half a line of space above it.
    const double bottom = paper.height() - PixelsFromTwips(m_margins.Bottom) - 1.5 * FooterHeight();
    // Stays at least one pixel high when margins and footer use up the paper, because a PagePlan
    // given no height puts all rows on one page.
    return QRectF(QPointF(left, top), QPointF(right, std::max(top + 1, bottom)));
}

bool PagePrinter::Print(const PagePlan& plan, const std::vector<int>& pages, bool inColour,
                        const DrawRows& drawRows, const GoOn& goOn)
{
    if (pages.empty())
        return true;
    m_printer.setColorMode(inColour ? QPrinter::Color : QPrinter::GrayScale);
    QPainter painter;
    if (!painter.begin(&m_printer))
        return false;
    const QRectF rows = RowArea();
    const QRectF paper = m_printer.pageLayout().fullRectPixels(m_printer.resolution());
    const double footerTop = paper.height() - PixelsFromTwips(m_margins.Bottom) - FooterHeight();
    bool first = true;
    int printed = 0;
    for (int number : pages) {
        // Asked before the page is started, so a stop after two pages sees printed = 2 and begins
        // no third.
        if (goOn && !goOn(printed, int(pages.size()))) {
            m_printer.abort();
            painter.end();
            return false;
        }
        ++printed;
        // begin() has already opened the first page; asking for another there would put a blank
        // sheet in front.
        if (!first)
            m_printer.newPage();
        first = false;
        const PlannedPage& page = plan.Page(number);
        painter.save();
        painter.setClipRect(rows);
        painter.translate(rows.topLeft());
        drawRows(painter, page);
        // Drops the clip and the shift, as the footer lies below the row area, along with any pen
        // or font drawRows has set.
        painter.restore();
        painter.setFont(FooterFont());
        painter.setPen(Qt::black);
        painter.drawText(QRectF(rows.left(), footerTop, rows.width(), FooterHeight()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, page.Footer);
    }
    return painter.end();
}
