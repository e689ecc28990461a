#pragma once
// A page plan written as text, for a reference file that records a
// report's row heights and the pages they give: the page height and the
// caption, the heights, then each page with its footer and its slices.
// The reference is read back and its heights planned again.

#include "platform/print/PagePlan.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace PagePlanText {

inline const QString Header = QStringLiteral(
    "# The page plan of the five-page sample report of the report print test\n"
    "# (a title, 20 data rows, a memo taller than a page, data rows after it)\n"
    "# on A4 with the report margins: the page height and the row heights in\n"
    "# layout pixels, then each page's footer and its rows (row, top on the\n"
    "# page, offset into the row, height). Reviewed once: whole rows on each\n"
    "# page, the memo alone from a fresh page and continued, the footers.\n");

inline QString Number(double value)
{
    return QString::number(value, 'f', 3);
}

// The pages of a plan, one line a page and one a slice.
inline QStringList Pages(const PagePlan& plan)
{
    QStringList lines;
    for (const PlannedPage& page : plan.Pages()) {
        lines << QStringLiteral("page %1 \"%2\"").arg(page.Number).arg(page.Footer);
        for (const PlannedSlice& s : page.Slices)
            lines << QStringLiteral("  row %1 top %2 offset %3 height %4")
                         .arg(s.Row)
                         .arg(Number(s.Top), Number(s.Offset), Number(s.Height));
    }
    return lines;
}

inline QString Write(const std::vector<double>& heights, double pageHeight, const QString& caption)
{
    QStringList lines;
    lines << QStringLiteral("page-height ") + Number(pageHeight);
    lines << QStringLiteral("caption ") + caption;
    QStringList values;
    for (double h : heights)
        values << Number(h);
    lines << QStringLiteral("heights ") + values.join(u' ');
    lines << Pages(PagePlan(heights, pageHeight, caption));
    return lines.join(u'\n') + u'\n';
}

struct Recorded {
    double PageHeight = 0;
    QString Caption;
    std::vector<double> Heights;
    QStringList Pages;   // the recorded page and slice lines
};

inline Recorded Read(const QString& text)
{
    Recorded r;
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(u'#') || line.trimmed().isEmpty())
            continue;
        if (line.startsWith(QLatin1String("page-height ")))
            r.PageHeight = line.mid(12).toDouble();
        else if (line.startsWith(QLatin1String("caption ")))
            r.Caption = line.mid(8);
        else if (line.startsWith(QLatin1String("heights ")))
            for (const QString& h : line.mid(8).split(u' ', Qt::SkipEmptyParts))
                r.Heights.push_back(h.toDouble());
        else
            r.Pages << line;
    }
    return r;
}

} // namespace PagePlanText
