#include "platform/print/PagePlan.h"

#include "platform/AppError.h"

#include <algorithm>
#include <cmath>

PagePlan::PagePlan(const std::vector<double>& rowHeights, double pageHeight, const QString& caption,
                   int firstRow, const CleanCuts& cleanCuts)
    : m_rowHeights(rowHeights), m_pageHeight(pageHeight), m_firstRow(firstRow)
{
    m_pages.push_back({});
    double used = 0;
    auto newPage = [&] {
        m_pages.push_back({});
        used = 0;
    };
    for (std::size_t i = 0; i < rowHeights.size(); ++i) {
        const int row = firstRow + int(i);
        const double height = std::max(0.0, rowHeights[i]);
        if (pageHeight <= 0 || used + height <= pageHeight) {
            m_pages.back().Slices.push_back({row, used, 0, height});
            used += height;
            continue;
        }
        // The row does not fit below what the page holds: it starts a page
        // of its own, and what a page cannot hold goes on to the next ones.
        if (used > 0)
            newPage();
        const std::vector<double> cuts =
            cleanCuts && height > pageHeight ? cleanCuts(row) : std::vector<double>{};
        double offset = 0;
        while (height - offset > pageHeight) {
            // The lowest clean cut the page reaches, else its foot.
            double cut = offset + pageHeight;
            const auto above = std::upper_bound(cuts.begin(), cuts.end(), cut);
            if (above != cuts.begin() && *(above - 1) > offset)
                cut = *(above - 1);
            m_pages.back().Slices.push_back({row, 0, offset, cut - offset});
            offset = cut;
            newPage();
        }
        m_pages.back().Slices.push_back({row, 0, offset, height - offset});
        used = height - offset;
    }
    const int count = PageCount();
    for (int n = 1; n <= count; ++n) {
        m_pages[n - 1].Number = n;
        m_pages[n - 1].Footer = Footer(caption, n, count);
    }
    AssertBreaks();
}

void PagePlan::AssertBreaks() const
{
#if !defined(QT_NO_DEBUG) || defined(QT_FORCE_ASSERTS)
    // Every page break falls between rows or inside one row that goes on:
    // rows run on in order, each slice lies inside its page and below the
    // one before it, and a row continued on a page starts that page where
    // the page before left it.
    int lastRow = m_firstRow - 1;
    double lastEnd = 0;
    for (const PlannedPage& page : m_pages) {
        double bottom = 0;
        for (const PlannedSlice& slice : page.Slices) {
            Q_ASSERT(slice.Height >= 0 && slice.Offset >= 0);
            Q_ASSERT(slice.Top >= bottom);
            Q_ASSERT(m_pageHeight <= 0 || slice.Top + slice.Height <= m_pageHeight);
            if (slice.Row == lastRow) {
                Q_ASSERT(slice.Top == 0 && &slice == &page.Slices.front());
                Q_ASSERT(slice.Offset == lastEnd);
            } else {
                Q_ASSERT(slice.Row == lastRow + 1 && slice.Offset == 0);
            }
            lastRow = slice.Row;
            lastEnd = slice.Offset + slice.Height;
            bottom = slice.Top + slice.Height;
        }
    }
    Q_ASSERT(lastRow == m_firstRow + int(m_rowHeights.size()) - 1);
#endif
}

const PlannedPage& PagePlan::Page(int number) const
{
    if (number < 1 || number > PageCount())
        throw AppError(9, QStringLiteral("Subscript out of range"));
    return m_pages[number - 1];
}

std::vector<int> PagePlan::RowsStartingOn(int number) const
{
    std::vector<int> rows;
    for (const PlannedSlice& s : Page(number).Slices)
        if (s.Offset == 0)
            rows.push_back(s.Row);
    return rows;
}

std::vector<int> PagePlan::PagesToPrint(bool printAll, double fromPage, double toPage) const
{
    int first = 1;
    int last = PageCount();
    if (!printAll) {
        first = std::max(first, int(std::floor(fromPage)));
        last = std::min(last, int(std::floor(toPage)));
    }
    std::vector<int> pages;
    for (int n = first; n <= last; ++n)
        pages.push_back(n);
    return pages;
}

std::vector<PlannedBoxPart> PagePlan::BoxParts(int firstRow, int lastRow) const
{
    std::vector<PlannedBoxPart> parts;
    for (int n = 1; n <= PageCount(); ++n)
        if (const auto part = BoxPartOn(n, firstRow, lastRow))
            parts.push_back(*part);
    return parts;
}

std::optional<PlannedBoxPart> PagePlan::BoxPartOn(int number, int firstRow, int lastRow) const
{
    const std::vector<PlannedSlice>& slices = Page(number).Slices;
    if (slices.empty() || slices.back().Row < firstRow || slices.front().Row > lastRow)
        return std::nullopt;
    const PlannedSlice* first = nullptr;
    const PlannedSlice* last = nullptr;
    for (const PlannedSlice& s : slices) {
        if (s.Row < firstRow || s.Row > lastRow)
            continue;
        if (!first)
            first = &s;
        last = &s;
    }
    if (!first)
        return std::nullopt;
    // A side is open where the box goes on over a page break: its first row
    // began on an earlier page, or its last row ends on a later one.
    const double lastRowHeight = m_rowHeights[std::size_t(last->Row - m_firstRow)];
    const bool endsHere = last->Row == lastRow && last->Offset + last->Height >= std::max(0.0, lastRowHeight);
    return PlannedBoxPart{number, first->Top, last->Top + last->Height, first->Row != firstRow || first->Offset > 0,
                          !endsHere};
}

QString PagePlan::Footer(const QString& caption, int page, int pageCount)
{
    return caption + QStringLiteral(" - Page ") + QString::number(page) + QStringLiteral(" of ")
           + QString::number(pageCount);
}
