#pragma once
// The one paginator that puts pages on a printer, a PDF file included: it
// starts the job, turns every page, asks before each page whether to go
// on (the stop box's question), and ends or aborts the job. A page plan's
// rows are printed inside margins with each page's footer in plain Arial
// 10; a window that lays out its own pages draws each one from the
// printable area's top-left corner.

#include "platform/print/PagePlan.h"

#include <QFont>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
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
    // Pages of a page plan, inside the margins.
    PagePrinter(QPrinter& printer, PrintMargins margins);
    // Pages the caller lays out, on the printer's printable area.
    explicit PagePrinter(QPrinter& printer);
    ~PagePrinter();

    // Asked before each page with the pages printed so far and the pages of
    // the job (0 while not known); false stops the job there.
    using GoOn = std::function<bool(int printed, int pages)>;
    void SetGoOn(GoOn goOn) { m_goOn = std::move(goOn); }

    // Starts the job, in colour or in greys, for a number of pages (0 while
    // not known). False when the printer cannot be started.
    bool Begin(bool inColour, int pages = 0);
    // Starts a page: the first after Begin, a fresh sheet after that. False
    // when the job was stopped here (it is then aborted) or is not running.
    bool NextPage();
    // Ends the job. False when it did not start, was stopped or failed.
    bool End();
    bool Stopped() const { return m_stopped; }
    // The job's painter, active between Begin and End.
    QPainter& Painter();

    // Where a page plan's rows go on every page, in the printer's pixels
    // from the paper's top-left corner: inside the margins and above the
    // footer.
    QRectF RowArea() const;
    // The page a window lays out itself: the printable area, from its
    // top-left corner.
    QRectF PageArea() const;
    static QFont FooterFont();

    using DrawRows = std::function<void(QPainter& painter, const PlannedPage& page)>;
    // Prints the pages of the plan, in order; drawRows gets a painter whose
    // origin is the row area's top-left, clipped to it. False when the
    // printer cannot be started or the print was stopped.
    bool Print(const PagePlan& plan, const std::vector<int>& pages, bool inColour, const DrawRows& drawRows);

    using DrawPage = std::function<void(QPainter& painter, const QRectF& page)>;
    // One page that the window lays out itself.
    bool PrintPage(bool inColour, const DrawPage& drawPage);

private:
    double PixelsFromTwips(int twips) const;
    double FooterHeight() const;

    QPrinter& m_printer;
    std::optional<PrintMargins> m_margins;
    std::unique_ptr<QPainter> m_painter;
    GoOn m_goOn;
    int m_pages = 0;
    int m_printed = 0;
    bool m_stopped = false;
};
