/*
 * Runs a print job on a QPrinter page by page, either as planned pages of rows with a footer or as
 * one page drawn whole. Both ways pass through Begin, NextPage and End, which share one painter,
 * the count of pages begun and the stop flag. NextPage must come before the drawing of each page,
 * the first included. Positions are in pixels at the printer's resolution.
 */
#include "ui/PagePrinter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

PagePrinter::PagePrinter(QPrinter& printer, PrintMargins margins) : m_printer(printer), m_margins(margins)
{
    // Margins are measured from the paper's edge, not from the printer's
    // own unprintable border.
    m_printer.setFullPage(true);
}

// Leaves the printer's full-page setting as it is; without margins only PrintPage can be used,
// since Print and RowArea need them.
PagePrinter::PagePrinter(QPrinter& printer) : m_printer(printer) {}

PagePrinter::~PagePrinter()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

double PagePrinter::PixelsFromTwips(int twips) const
{
    // A twip is 1/1440 inch: at 600 dots per inch, 720 twips give 300 pixels.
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
    // Measured on the printer, as screen metrics would give a height in the wrong pixels.
    return QFontMetricsF(FooterFont(), &m_printer).height();
}

QRectF PagePrinter::RowArea() const
{
    Q_ASSERT(m_margins);
    const PrintMargins margins = m_margins.value_or(PrintMargins{});
    const QRectF paper = m_printer.pageLayout().fullRectPixels(m_printer.resolution());
    const double left = PixelsFromTwips(margins.Left);
    const double top = PixelsFromTwips(margins.Top);
    const double right = paper.width() - PixelsFromTwips(margins.Right);
    // The footer takes its line and half a line of space above it.
    const double bottom = paper.height() - PixelsFromTwips(margins.Bottom) - 1.5 * FooterHeight();
    return QRectF(QPointF(left, top), QPointF(right, std::max(top + 1, bottom)));
}

QRectF PagePrinter::PageArea() const
{
    return QRectF(QPointF(0, 0), QSizeF(m_printer.pageLayout().paintRectPixels(m_printer.resolution()).size()));
}

QPainter& PagePrinter::Painter()
{
    if (!m_painter)
        m_painter = std::make_unique<QPainter>();
    return *m_painter;
}

bool PagePrinter::Begin(bool inColour, int pages)
{
    Q_ASSERT(!m_painter || !m_painter->isActive());
    m_printer.setColorMode(inColour ? QPrinter::Color : QPrinter::GrayScale);
    m_pages = pages;
    m_printed = 0;
    m_stopped = false;
    return Painter().begin(&m_printer);
}

bool PagePrinter::NextPage()
{
    if (m_stopped || !m_painter || !m_painter->isActive())
        return false;
    // Asked before each page with the pages already done: for three pages 0, 1 and 2 of 3.
    if (m_goOn && !m_goOn(m_printed, m_pages)) {
        // What the printer holds of the job is dropped: a stopped print
        // leaves no half document behind it.
        m_stopped = true;
        m_printer.abort();
        m_painter->end();
        return false;
    }
    // Begin already opens the first page, so a new one here would leave a blank sheet in front.
    if (m_printed > 0)
        m_printer.newPage();
    ++m_printed;
    return true;
}

bool PagePrinter::End()
{
    if (!m_painter || !m_painter->isActive())
        return false;
    return m_painter->end() && !m_stopped;
}

bool PagePrinter::Print(const PagePlan& plan, const std::vector<int>& pages, bool inColour, const DrawRows& drawRows)
{
    if (pages.empty())
        return true;
    if (!Begin(inColour, int(pages.size())))
        return false;
    QPainter& painter = Painter();
    const QRectF rows = RowArea();
    const QRectF paper = m_printer.pageLayout().fullRectPixels(m_printer.resolution());
    // With a footer 40 pixels high and the bottom margin starting at 6000, rows end at 5940 and
    // the footer fills 5960 to 6000.
    const double footerTop = paper.height() - PixelsFromTwips(m_margins->Bottom) - FooterHeight();
    for (int number : pages) {
        if (!NextPage())
            return false;
        const PlannedPage& page = plan.Page(number);
        // The clip and the shifted origin are for the rows alone; kept on, they would cut off the
        // footer, which lies below the row area.
        painter.save();
        painter.setClipRect(rows);
        painter.translate(rows.topLeft());
        drawRows(painter, page);
        painter.restore();
        painter.setFont(FooterFont());
        painter.setPen(Qt::black);
        painter.drawText(QRectF(rows.left(), footerTop, rows.width(), FooterHeight()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, page.Footer);
    }
    return End();
}

bool PagePrinter::PrintPage(bool inColour, const DrawPage& drawPage)
{
    if (!Begin(inColour, 1) || !NextPage())
        return false;
    drawPage(Painter(), PageArea());
    return End();
}
