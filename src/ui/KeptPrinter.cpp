#include "ui/KeptPrinter.h"

#include <QPrinter>

namespace KeptPrinter {

QPrinter& Of(Resolution resolution)
{
    // Made at the first print, with the application running, and never
    // destroyed: a printer torn down among the statics at exit may reach a
    // print system already gone.
    static QPrinter* const screen = new QPrinter(QPrinter::ScreenResolution);
    static QPrinter* const high = new QPrinter(QPrinter::HighResolution);
    return resolution == Resolution::High ? *high : *screen;
}

bool HasSomewhereToPrint(const QPrinter& printer)
{
    return !printer.outputFileName().isEmpty() || (printer.isValid() && !printer.printerName().isEmpty());
}

bool SetUpToPrint(const QPrinter& printer, const std::function<bool()>& setUp)
{
    return HasSomewhereToPrint(printer) || (setUp() && HasSomewhereToPrint(printer));
}

} // namespace KeptPrinter
