#pragma once
// The list view's list printed as it is shown: its entries in their
// current order, each with its pictures, its priority in blue, its text
// (wrapped to the column's width) and date in the entry's colour and its
// parent line under the text, planned on pages of whole entries through
// the page plan. Every page starts with the list's title as the heading
// and the column titles under it; the page printer adds the footer. The
// print reads the list and changes nothing on it.

#include "platform/print/PagePlan.h"
#include "ui/PagePrinter.h"

#include <QFont>
#include <QString>

#include <vector>

class ListViewList;
class QPrinter;
class QWidget;

class ListViewPrint {
public:
    // The heading goes on top of every page and into each page's footer.
    ListViewPrint(const ListViewList& list, const QString& heading, QPrinter& printer);

    const PagePlan& Plan() const { return m_plan; }
    // The heading's font and the entries' font: Arial, the entries at the
    // size of the list's own font.
    QFont HeadingFont() const { return m_headingFont; }
    QFont EntryFont() const { return m_entryFont; }

    // The print dialog's choices: all pages or a range, colour or greys;
    // goOn is asked before each page. False when the printer cannot be
    // started or the print was stopped.
    bool Print(bool printAll, double fromPage, double toPage, bool inColour, const PagePrinter::GoOn& goOn = {});

    // The print button: the print job in its range form.
    static void PrintWithDialog(QWidget* parent, const ListViewList& list, const QString& heading);

private:
    PagePlan Layout();
    void DrawPage(QPainter& painter, const PlannedPage& page) const;
    void DrawEntry(QPainter& painter, int index, double top) const;
    double Pixels(double screenPixels) const;

    const ListViewList& m_list;
    QString m_heading;
    QPrinter& m_printerDevice;
    PagePrinter m_printer;
    QFont m_headingFont;
    QFont m_entryFont;
    QFont m_titlesFont;
    std::vector<double> m_columnLeft;  // six columns and the right edge
    double m_headingLine = 0;          // the heading's line
    double m_headingHeight = 0;        // the heading and the column titles
    double m_line = 0;                 // a line of an entry
    std::vector<double> m_textHeights; // each entry's text, wrapped
    PagePlan m_plan;
};
