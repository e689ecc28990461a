#pragma once
// Prints a filled tree page by page: each node's icon and text in its own
// colour, indented by level, the lines from each parent to its children
// carried across page breaks, the heading on the first page and "Page n"
// at the top right of every page. Nodes in collapsed branches print too.
// It reads the tree through its adapter, so any tree the builders fill
// (the success tree, the search results) prints alike.

#include <QString>

class QWidget;
class TreePrintOutput;
class TreeWidgetSink;

namespace basTreePrint {

// Margins in twips from the paper's edges; the heading size in points. The
// page plan takes the page breaks. A tree without nodes beeps and prints
// nothing; without an output, or with a printer that cannot be started,
// nothing is printed; a printer that cannot be started is told in the
// print job's message.
void PrintTreeView(TreeWidgetSink& tree, TreePrintOutput* output, short topMargin, short bottomMargin,
                   short leftMargin, short rightMargin, const QString& heading, short headingFontSize);

// The print buttons' command: the print job in its whole form, then the
// tree on the chosen printer with margins of 1000 twips and a 14-point
// heading.
void PrintWithDialog(QWidget* parent, TreeWidgetSink& tree, const QString& heading);

} // namespace basTreePrint
