#pragma once
// A graph printed: the print dialog in its whole-print form (no pages, no
// colour choice), then the chart with its footnote drawn as large as fits
// on one page of the chosen printer. It prints within the call; no window
// event runs meanwhile.

class GraphChart;
class QPrinter;
class QWidget;

namespace GraphPrint {

// The print button of a window that shows a graph. Cancel prints nothing.
void PrintWithDialog(QWidget* parent, GraphChart& chart);

// The chart on one page of the printer. Answers false when the printer
// could not be started.
bool PrintOn(QPrinter& printer, GraphChart& chart);

} // namespace GraphPrint
