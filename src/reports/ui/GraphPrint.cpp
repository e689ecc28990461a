#include "reports/ui/GraphPrint.h"

#include "reports/ui/GraphChart.h"
#include "services/cTranslator.h"
#include "services/frmPrint.h"
#include "services/modFuncs.h"
#include "services/ui/DialogSupport.h"

#include <QPainter>
#include <QPrinter>

namespace GraphPrint {

bool PrintOn(QPrinter& printer, GraphChart& chart)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter's origin is the top left of the printable area.
    const QSize page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    chart.Render(painter, QRectF(QPointF(0, 0), QSizeF(page)));
    return painter.end();
}

void PrintWithDialog(QWidget* parent, GraphChart& chart)
{
    frmPrint dialog(parent);
    dialog.PrepareWholePrint();
    DialogSupport::RunModal(dialog);
    if (dialog.pubWasCancelled)
        return;
    QPrinter& printer = dialog.Printer();
    printer.setDocName(chart.Shown().Title);
    if (!PrintOn(printer, chart))
    {
        cTranslator words;
        modFuncs::ShowErrorMessage(words.GetContents(QStringLiteral("GraphPrint.NotStartedMsg")),
                                   words.GetContents(QStringLiteral("GraphPrint.NotStartedTitle")));
    }
}

} // namespace GraphPrint
