/*
 * Prints a report by laying it out for the printer's row area, planning which slice of which row
 * falls on which page, and drawing the planned pages one by one. DrawPage is called back by the
 * page printer and maps layout pixels onto the paper.
 */
#include "ui/ReportPrint.h"

#include "ui/ReportPainter.h"
#include "ui/PrintJob.h"

#include <QPainter>
#include <QPrinter>

namespace {

// The page printer's margins, with the right one as wide as the left: a
// row's last column ends inside what a printer can reach, not at the
// paper's edge.
PrintMargins ReportMargins()
{
    PrintMargins margins;
    margins.Right = margins.Left;
    return margins;
}

} // namespace

// Each member is built from the one before: the layout needs the printer's row area, the plan the
// layout's heights. The plan's callback holds this object's address, so the object must stay where
// it was built.
ReportPrint::ReportPrint(const ReportDocument& document, QPrinter& printer, const QString& caption)
    : m_document(document)
    , m_printer(printer, ReportMargins())
    , m_layout(document, m_printer.RowArea().size())
    , m_plan(m_layout.RowHeights(), m_layout.PageHeight(), caption, 1,
             [this](int row) { return m_layout.CleanCuts(row); })
{
}

bool ReportPrint::Print(bool printAll, double fromPage, double toPage, bool inColour,
                        const PagePrinter::GoOn& goOn)
{
    m_printer.SetGoOn(goOn);
    return m_printer.Print(m_plan, m_plan.PagesToPrint(printAll, fromPage, toPage), inColour,
                           [this](QPainter& painter, const PlannedPage& page) { DrawPage(painter, page); });
}

void ReportPrint::DrawPage(QPainter& painter, const PlannedPage& page) const
{
    const ReportPainter rows(m_layout);
    const double scale = m_layout.PageScale();
    painter.scale(scale, scale);
    painter.translate(-m_layout.ColumnLeft(ReportDocument::MarginColumn), 0);
    const double width = m_layout.Width();
    for (const PlannedSlice& slice : page.Slices) {
        painter.save();
        painter.setClipRect(QRectF(0, slice.Top, width, slice.Height), Qt::IntersectClip);
        // Moves the slice's first visible line to its place on the page: with Top 100, Offset 40
        // and a row top of 500 the shift is -440, so layout y 540 lands on 100.
        painter.translate(0, slice.Top - slice.Offset - m_layout.RowTop(slice.Row));
        rows.PaintRow(painter, slice.Row);
        painter.restore();
    }
    for (const ReportBorder& border : m_document.Borders()) {
        if (const auto part = m_plan.BoxPartOn(page.Number, border.FirstRow, border.LastRow))
            rows.PaintFrame(painter, border, part->Top, part->Bottom, part->OpenTop, part->OpenBottom);
    }
}

void ReportPrint::PrintWithDialog(QWidget* parent, const ReportDocument& document, const QString& caption)
{
    PrintJob::Run(parent, caption, PrintJob::Form::Range,
                  [&](QPrinter& printer, const PrintJob::Pages& pages, const PagePrinter::GoOn& goOn) {
                      // Built inside the callback because the layout depends on the printer passed
                      // in here.
                      return ReportPrint(document, printer, caption)
                          .Print(pages.All, pages.From, pages.To, pages.InColour, goOn);
                  });
}
