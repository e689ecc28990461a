#pragma once
// How a list of rows falls on printed pages: the one page plan behind every
// printed grid (report grids, the calendar's task list). It knows rows only
// by their heights, in whatever unit the caller measures the page in, so it
// is laid out without a screen or a printer; drawing it is left to the
// printing code of the windows.
//
// Pages hold whole rows. A row taller than a page starts on a fresh page and
// is continued on the pages after it, cut where the caller says a cut is
// clean (between two lines of its text), else at the page's foot. Each page
// ends with the footer "<caption> - Page <n> of <count>".

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The part of a row drawn on one page: the row's band from Offset to
// Offset + Height, placed at Top on the page.
struct PlannedSlice {
    int Row = 0;
    double Top = 0;
    double Offset = 0;
    double Height = 0;

    bool operator==(const PlannedSlice&) const = default;
};

struct PlannedPage {
    int Number = 0;                      // from 1
    std::vector<PlannedSlice> Slices;    // top to bottom
    QString Footer;
};

// What a box over several rows (a frame) shows on one page. A side that a
// page break cuts is open: the box goes on over the break.
struct PlannedBoxPart {
    int Page = 0;
    double Top = 0;
    double Bottom = 0;
    bool OpenTop = false;
    bool OpenBottom = false;

    bool operator==(const PlannedBoxPart&) const = default;
};

class PagePlan {
public:
    // Where a row taller than a page may be cut: offsets from its top, in
    // rising order (none: anywhere).
    using CleanCuts = std::function<std::vector<double>(int row)>;

    // rowHeights[i] is the height of row firstRow + i; pageHeight is the
    // height left for rows on a page (a page of no height is taken as one
    // page of everything).
    PagePlan(const std::vector<double>& rowHeights, double pageHeight, const QString& caption,
             int firstRow = 1, const CleanCuts& cleanCuts = {});

    int PageCount() const { return int(m_pages.size()); }
    const std::vector<PlannedPage>& Pages() const { return m_pages; }
    // Page 1 to PageCount().
    const PlannedPage& Page(int number) const;
    double PageHeight() const { return m_pageHeight; }

    // The rows that begin on a page (continued parts of a row not counted).
    std::vector<int> RowsStartingOn(int number) const;

    // The pages a print gives: all of them, or the range the print dialog
    // holds, its values cut to whole pages and kept inside the plan. A
    // range that starts past the last page, or ends before it starts, gives
    // none.
    std::vector<int> PagesToPrint(bool printAll, double fromPage, double toPage) const;

    // Where a box over rows firstRow..lastRow is drawn, page by page, or
    // on one page (nothing when none of its rows is there).
    std::vector<PlannedBoxPart> BoxParts(int firstRow, int lastRow) const;
    std::optional<PlannedBoxPart> BoxPartOn(int number, int firstRow, int lastRow) const;

    static QString Footer(const QString& caption, int page, int pageCount);

private:
    void AssertBreaks() const;

    std::vector<PlannedPage> m_pages;
    std::vector<double> m_rowHeights;
    double m_pageHeight;
    int m_firstRow;
};
