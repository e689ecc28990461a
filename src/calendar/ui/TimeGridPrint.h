#pragma once
// A time-grid view printed: the day, column or week view on one page of the
// printer, the printed hours fitted to the page's height and the lanes side
// by side under the captions, in the view's settings, items and translated
// names.

#include "calendar/TimeGridPrintSetup.h"
#include "ui/PagePrinter.h"
#include "services/DayNumber.h"

#include <QString>

class QPainter;
class QPaintDevice;
class QPrinter;
class QRectF;
class TimeGridView;

class TimeGridPrint {
public:
    // Prints the view on one page of the printer, in the font given (or the
    // system's substitute); goOn is asked before the page. False when the
    // printer cannot be started or the print was stopped.
    static bool Print(const TimeGridView& view, QPrinter& printer, const TimeGridPrintSetup& setup,
                      const PagePrinter::GoOn& goOn = {});
    // The same through the print job, on the printer the user picks.
    static void PrintWithDialog(TimeGridView& view, const TimeGridPrintSetup& setup);
    // The date as the print caption writes it, with the view's translated
    // names: "Sunday, Dec. 13. 2026".
    static QString Caption(const TimeGridView& view, DayNumber date);

private:
    // The printed page: the captions over the grid, fitted to the page.
    static void PrintPage(const TimeGridView& view, QPainter& painter, const QRectF& page, QPaintDevice& printer,
                          const TimeGridPrintSetup& setup);
};
