/*
 * Converts positions and sizes between twips and the printer's device units and draws through a
 * PagePrinter. Each drawing method gets its painter from Painter(), which starts the job on first
 * use. The measuring methods need only the QPrinter, so a layout can be worked out before the job
 * starts. ExpectPages must come before the first Ready, which hands the page count to the job.
 */
#include "tree/ui/TreePrintOutput.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace {
constexpr double kTwipsPerInch = 1440.0;
}

PrinterOutput::PrinterOutput(QPrinter& printer, const PagePrinter::GoOn& goOn)
    : m_printer(printer), m_pages(printer)
{
    m_pages.SetGoOn(goOn);
}

PrinterOutput::~PrinterOutput() = default;

QPainter& PrinterOutput::Painter()
{
    Ready();
    return m_pages.Painter();
}

bool PrinterOutput::Ready()
{
    // The flag is set before the attempt, so a printer that failed to start is not tried again;
    // later calls give the stored result, and false once the print is stopped.
    if (!m_started) {
        m_started = true;
        m_ready = m_pages.Begin(true, m_pageCount) && m_pages.NextPage();
        if (m_ready)
            m_pages.Painter().setRenderHint(QPainter::Antialiasing);
    }
    return m_ready && !m_pages.Stopped();
}

QSizeF PrinterOutput::PageSize() const
{
    // A point is 20 twips (1440 / 72), so a paper 595 points wide gives 11900.
    const QRectF paper = m_printer.paperRect(QPrinter::Point);
    return paper.size() * (kTwipsPerInch / 72.0);
}

QPointF PrinterOutput::PhysicalOffset() const
{
    const QRectF paper = m_printer.paperRect(QPrinter::Point);
    const QRectF page = m_printer.pageRect(QPrinter::Point);
    return (page.topLeft() - paper.topLeft()) * (kTwipsPerInch / 72.0);
}

QPointF PrinterOutput::ToDevice(const QPointF& twips) const
{
    // At 600 dpi, 720 twips become 300 device pixels.
    return QPointF(twips.x() * m_printer.logicalDpiX() / kTwipsPerInch, twips.y() * m_printer.logicalDpiY() / kTwipsPerInch);
}

double PrinterOutput::PixelsToTwipsX(double px) const
{
    return px * kTwipsPerInch / m_printer.logicalDpiX();
}

double PrinterOutput::TextHeight(const QFont& font, const QString&) const
{
    return QFontMetricsF(font, &m_printer).height() * kTwipsPerInch / m_printer.logicalDpiY();
}

double PrinterOutput::TextWidth(const QFont& font, const QString& text) const
{
    return PixelsToTwipsX(QFontMetricsF(font, &m_printer).horizontalAdvance(text));
}

void PrinterOutput::DrawText(const QPointF& topLeft, const QString& text, const QFont& font, const QColor& colour)
{
    QPainter& p = Painter();
    p.setFont(QFont(font, &m_printer));
    p.setPen(colour);
    const QFontMetricsF metrics(p.font(), &m_printer);
    // QPainter places text by its baseline, so the ascent, already in device pixels, is added to
    // the top-left corner.
    p.drawText(ToDevice(topLeft) + QPointF(0, metrics.ascent()), text);
}

void PrinterOutput::DrawPixmap(const QRectF& target, const QPixmap& pixmap)
{
    const QPointF a = ToDevice(target.topLeft()), b = ToDevice(target.bottomRight());
    Painter().drawPixmap(QRectF(a, b), pixmap, QRectF(pixmap.rect()));
}

void PrinterOutput::DrawLine(const QPointF& from, const QPointF& to)
{
    QPainter& p = Painter();
    // A pen of width 0 is cosmetic: one device pixel wide at any resolution.
    p.setPen(QPen(Qt::black, 0, Qt::SolidLine));
    p.drawLine(ToDevice(from), ToDevice(to));
}

void PrinterOutput::NewPage()
{
    if (Ready())
        m_pages.NextPage();
}

void PrinterOutput::EndDoc()
{
    if (m_ready)
        m_printed = m_pages.End();
}
