#pragma once
// Prints a page plan on a printer, a PDF file included: the margins, the
// pages chosen, colour or greys, and each page's footer in plain Arial 10
// at the foot of the page. What a page's rows look like is the caller's:
// it draws them into the row area.

#include "platform/print/PagePlan.h"

#include <QFont>
#include <QRectF>
#include <functional>
#include <vector>

class QPainter;
class QPrinter;

// Margins from the paper's edges, in twips.
struct PrintMargins {
    int Left = 750;
    int Right = 1;
    int Top = 500;
    int Bottom = 500;
};

class PagePrinter {
public:
    explicit PagePrinter(QPrinter& printer, PrintMargins margins = {});

    // Where rows go on every page, in the printer's pixels from the paper's
    // top-left corner: inside the margins and above the footer.
    QRectF RowArea() const;
    static QFont FooterFont();

    using DrawRows = std::function<void(QPainter& painter, const PlannedPage& page)>;
    // Asked before each page with the pages printed so far and the pages of
    // the print; false stops the print there and aborts the job.
    using GoOn = std::function<bool(int printed, int pages)>;
    // Prints the pages, in order; drawRows gets a painter whose origin is
    // the row area's top-left, clipped to it. Without colour the print is
    // in greys. False when the printer cannot be started or the print was
    // stopped.
    bool Print(const PagePlan& plan, const std::vector<int>& pages, bool inColour, const DrawRows& drawRows,
               const GoOn& goOn = {});

private:
    double PixelsFromTwips(int twips) const;
    double FooterHeight() const;

    QPrinter& m_printer;
    PrintMargins m_margins;
};
