#pragma once
// A report grid printed: the document laid out for the page, columns 4 to
// 55 fitted to the printable width (rows and fonts scaled with them), texts
// wrapped and pictures shrunk to stay on it, planned on pages and drawn
// through the page printer. The tag columns never print, and
// neither do grid lines or headings, which the view does not draw either.

#include "platform/print/PagePlan.h"
#include "ui/PagePrinter.h"
#include "ui/ReportLayout.h"

#include <QString>

class QPrinter;
class QWidget;

class ReportPrint {
public:
    // The caption goes into each page's footer.
    ReportPrint(const ReportDocument& document, QPrinter& printer, const QString& caption);

    const PagePlan& Plan() const { return m_plan; }
    // Printer pixels per layout pixel.
    double Scale() const { return m_layout.PageScale(); }
    const ReportLayout& Layout() const { return m_layout; }

    // The print dialog's choices: all pages or a range, colour or greys.
    // goOn is asked before each page (PagePrinter); false stops the print.
    // False when the printer did not start or the print was stopped.
    bool Print(bool printAll, double fromPage, double toPage, bool inColour, const PagePrinter::GoOn& goOn = {});

    // The print button of a window with a report grid: the print job in its
    // range form, named after the caption.
    static void PrintWithDialog(QWidget* parent, const ReportDocument& document, const QString& caption);

private:
    void DrawPage(QPainter& painter, const PlannedPage& page) const;

    const ReportDocument& m_document;
    PagePrinter m_printer;
    ReportLayout m_layout;
    PagePlan m_plan;
};
