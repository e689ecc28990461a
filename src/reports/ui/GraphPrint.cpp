/*
 * Prints a graph on one page: PrintWithDialog runs the print job under the graph's title and
 * passes the printer it gets to PrintOn, where a PagePrinter supplies the painter and page
 * rectangle that the chart renders itself into.
 */
#include "reports/ui/GraphPrint.h"

#include "ui/PagePrinter.h"
#include "reports/ui/GraphChart.h"
#include "ui/PrintJob.h"

#include <QPainter>
#include <QPrinter>

namespace GraphPrint {

bool PrintOn(QPrinter& printer, GraphChart& chart, const PagePrinter::GoOn& goOn)
{
    PagePrinter pages(printer);
    pages.SetGoOn(goOn);
    return pages.PrintPage(true, [&](QPainter& painter, const QRectF& page) { chart.Render(painter, page); });
}

void PrintWithDialog(QWidget* parent, GraphChart& chart)
{
    PrintJob::Run(parent, chart.Shown().Title, PrintJob::Form::Whole,
                  [&](QPrinter& printer, const PrintJob::Pages&, const PagePrinter::GoOn& goOn) {
                      return PrintOn(printer, chart, goOn);
                  });
}

} // namespace GraphPrint
