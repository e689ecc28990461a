/*
 * Prints a report by scaling its own layout to the paper and cutting its rows into pages.
 * Constructing a ReportPrint fixes the scale and the page plan; Print then hands the plan, the
 * chosen pages and a drawing callback to the printer, and DrawPage paints the slices and frames of
 * one page. PrintWithDialog wraps this for the user: it asks for range and colour, shows a box
 * that can stop the run, and reports a failure unless the user stopped it.
 */
#include "reports/ui/ReportPrint.h"

#include "reports/ui/ReportPainter.h"
#include "services/cTranslator.h"
#include "services/frmPrint.h"
#include "services/modFuncs.h"
#include "services/ui/DialogSupport.h"

#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>

namespace {

// Sheet width runs from the margin column's left edge to the layout's right edge. With that edge
// at 100, a layout width of 900 and a row area 400 wide, the scale is 400 / 800 = 0.5. A sheet
// without width gets 1.0, which avoids dividing by zero.
double FittedScale(const ReportLayout& layout, const QRectF& rows)
{
    const double sheet = layout.Width() - layout.ColumnLeft(ReportDocument::MarginColumn);
    return sheet > 0 ? rows.width() / sheet : 1.0;
}

} // namespace

// Row heights are in layout units, so the paper's height is divided by the scale: 1000 at scale
// 0.5 holds 2000 units of rows. The plan needs the layout and the scale, and the scale needs the
// layout, so the members must be declared in that order.
ReportPrint::ReportPrint(const ReportDocument& document, QPrinter& printer, const QString& caption)
    : m_document(document)
    , m_printer(printer)
    , m_layout(document)
    , m_scale(FittedScale(m_layout, m_printer.RowArea()))
    , m_plan(m_layout.RowHeights(), m_printer.RowArea().height() / m_scale, caption)
{
}

bool ReportPrint::Print(bool printAll, double fromPage, double toPage, bool inColour,
                        const PagePrinter::GoOn& goOn)
{
    return m_printer.Print(
        m_plan, m_plan.PagesToPrint(printAll, fromPage, toPage), inColour,
        [this](QPainter& painter, const PlannedPage& page) { DrawPage(painter, page); }, goOn);
}

void ReportPrint::DrawPage(QPainter& painter, const PlannedPage& page) const
{
    const ReportPainter rows(m_layout);
    painter.scale(m_scale, m_scale);
    // Comes after the scaling, so the shift counts in layout units and puts the margin column's
    // left edge at x = 0.
    painter.translate(-m_layout.ColumnLeft(ReportDocument::MarginColumn), 0);
    const double width = m_layout.Width();
    for (const PlannedSlice& slice : page.Slices) {
        painter.save();
        painter.setClipRect(QRectF(0, slice.Top, width, slice.Height), Qt::IntersectClip);
        // The clip above is set in page coordinates, so it must precede this shift. For a row at
        // 500 whose slice has Offset 200 and Top 0, the shift is -700: the part already shown on
        // an earlier page falls above the clip.
        painter.translate(0, slice.Top - slice.Offset - m_layout.RowTop(slice.Row));
        rows.PaintRow(painter, slice.Row);
        painter.restore();
    }
    // Frames come after the rows and outside the slice clips. A frame that crosses a page break is
    // drawn in parts, with the open flags telling PaintFrame which edge continues elsewhere.
    for (const ReportBorder& border : m_document.Borders()) {
        if (const auto part = m_plan.BoxPartOn(page.Number, border.FirstRow, border.LastRow))
            rows.PaintFrame(painter, border, part->Top, part->Bottom, part->OpenTop, part->OpenBottom);
    }
}

void ReportPrint::PrintWithDialog(QWidget* parent, const ReportDocument& document, const QString& caption)
{
    frmPrint dialog(parent);
    dialog.PrepareRangePrint();
    DialogSupport::RunModal(dialog);
    if (dialog.pubWasCancelled)
        return;
    cTranslator words;
    QPrinter& printer = dialog.Printer();
    printer.setDocName(caption);

    // The box in which the user can stop the print; it is modal, so no
    // other command runs while the pages are drawn.
    QProgressDialog stopBox(parent);
    stopBox.setObjectName(QStringLiteral("ReportPrintStopBox"));
    stopBox.setWindowTitle(caption);
    stopBox.setCancelButtonText(words.GetContents(QStringLiteral("ReportPrint.btnStop")));
    stopBox.setWindowModality(Qt::ApplicationModal);
    // Left on, these two would reset and hide the box as soon as its value reached the maximum.
    stopBox.setAutoClose(false);
    stopBox.setAutoReset(false);
    stopBox.setMinimumDuration(0);
    const QString progress = words.GetContents(QStringLiteral("ReportPrint.Printing"));
    bool stopped = false;
    const auto goOn = [&](int printed, int pages) {
        stopBox.setMaximum(pages);
        stopBox.setLabelText(progress.arg(printed + 1).arg(pages));
        // For a modal box setValue also processes pending events, so a click on the stop button is
        // seen by the wasCanceled call that follows.
        stopBox.setValue(printed);
        stopped = stopBox.wasCanceled();
        return !stopped;
    };
    // A printer that is not valid is still accepted when it has an output file name. With neither,
    // nothing is planned or drawn and the error message appears.
    const bool printed = (printer.isValid() || !printer.outputFileName().isEmpty())
                         && ReportPrint(document, printer, caption)
                                .Print(dialog.PrintAll(), dialog.FromPage(), dialog.ToPage(), dialog.PrintInColor(), goOn);
    stopBox.close();
    if (!printed && !stopped)
        modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("ReportPrint.NotPrintedMsg")),
                                   words.GetContents(QStringLiteral("ReportPrint.NotPrintedTitle")));
}
