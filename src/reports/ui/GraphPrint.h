#pragma once
// A graph printed: the print job in its whole form (no pages, no colour
// choice), then the chart with its footnote drawn as large as fits on one
// page of the chosen printer, as lines and text rather than a picture.

#include "ui/PagePrinter.h"

class GraphChart;
class QPrinter;
class QWidget;

namespace GraphPrint {

// The print button of a window that shows a graph. Cancel prints nothing.
void PrintWithDialog(QWidget* parent, GraphChart& chart);

// The chart on one page of the printer; goOn is asked before the page.
// Answers false when the printer could not be started or the print was
// stopped.
bool PrintOn(QPrinter& printer, GraphChart& chart, const PagePrinter::GoOn& goOn = {});

} // namespace GraphPrint
