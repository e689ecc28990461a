/*
 * Prints a time-grid view on one page by laying out a copy of its grid against the page and
 * handing it to TimeGridPainter::Paint, which also draws the screen. PrintWithDialog gets its
 * printer from PrintJob::Run and calls Print, whose PagePrinter callback leads to PrintPage. There
 * the grid is laid out twice, first to learn the height left for the rows and then with the row
 * height that fills it.
 */
#include "calendar/ui/TimeGridPrint.h"

#include "calendar/ui/TimeGridPainter.h"
#include "calendar/ui/TimeGridView.h"
#include "ui/PrintJob.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

bool TimeGridPrint::Print(const TimeGridView& view, QPrinter& printer, const TimeGridPrintSetup& setup,
                          const PagePrinter::GoOn& goOn)
{
    PagePrinter pages(printer);
    pages.SetGoOn(goOn);
    return pages.PrintPage(true, [&](QPainter& painter, const QRectF& page) {
        PrintPage(view, painter, page, printer, setup);
    });
}

void TimeGridPrint::PrintPage(const TimeGridView& view, QPainter& painter, const QRectF& page,
                              QPaintDevice& printer, const TimeGridPrintSetup& setup)
{
    QFont font(setup.FontName);
    font.setPointSizeF(8);
    QFont captionFont(setup.FontName);
    captionFont.setPointSizeF(11);
    captionFont.setBold(true);
    // Measured on the printer, so that the heights and widths derived below suit its resolution
    // and not the screen's.
    const QFontMetricsF metrics(font, &printer);
    const QFontMetricsF captionMetrics(captionFont, &printer);

    // The captions over the grid.
    const double captionHeight = captionMetrics.height() * 1.6;
    painter.setFont(captionFont);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(page.left(), page.top(), page.width(), captionHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     setup.Caption);
    painter.drawText(QRectF(page.left(), page.top(), page.width(), captionHeight), Qt::AlignRight | Qt::AlignVCenter,
                     setup.SecondCaption);

    // A copy, because the day count and row interval change below and the view on the screen must
    // keep its own.
    TimeGrid printed = view.m_grid;
    if (printed.Mode() == TimeGridMode::Days)
        printed.SetDayCount(setup.Days);
    printed.Settings.RowIntervalCode = setup.TimeUnits;
    // Read after the interval is set, since the shown range and the row count both build on it.
    const int rowMinutes = printed.Settings.RowMinutes();
    const auto [firstPrinted, lastPrinted] = setup.PrintedMinutes(printed);
    const auto [first, last] = TimeGridSettings::ShownRange(firstPrinted, lastPrinted, rowMinutes);

    TimeGridMetrics m;
    m.Area = QRectF(page.left(), page.top() + captionHeight, page.width(), page.height() - captionHeight);
    m.HeaderHeight = printed.Mode() == TimeGridMode::OneDay ? 0 : metrics.height() * 1.8;
    m.StripLineHeight = metrics.height() * 1.5;
    m.GutterWidth = metrics.horizontalAdvance(printed.Settings.Hours24 ? QStringLiteral("00:00")
                                                                      : QStringLiteral("12:00 AM")) + metrics.height();
    // The bar is printed where the view shows one, but its width comes from the print font.
    m.BusyBarWidth = view.BusyBarWidth() > 0 ? metrics.height() * 0.6 : 0;
    m.FirstMinute = first;
    m.LastMinute = last;
    m.RowMinutes = rowMinutes;
    // The rows share the height that the headers and the strip leave.
    const TimeGridLayout trial(printed, m);
    // From 480 to 1080 in rows of 30 there are 20 rows, so a viewport 2000 high gives rows of 100.
    // The lower limit of 1 keeps the division below from dividing by zero.
    const int rows = std::max(1, (last - first) / rowMinutes);
    m.RowHeight = trial.GridViewport().height() / rows;
    const TimeGridLayout layout(printed, m);

    TimeGridPaintStyle style = view.PaintStyle(font);
    // Selection and current day mean nothing on paper, so both marks are switched off.
    style.Selected = 0;
    style.CurrentLane = -1;
    // Headers are chosen anew, as printed lanes differ in width from those on the screen.
    style.Headers = view.Headers(printed, layout, metrics);
    TimeGridPainter::Paint(painter, printed, layout, style);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m.Area);
}

void TimeGridPrint::PrintWithDialog(TimeGridView& view, const TimeGridPrintSetup& setup)
{
    PrintJob::Run(&view, setup.Caption, PrintJob::Form::Whole,
                  [&](QPrinter& printer, const PrintJob::Pages&, const PagePrinter::GoOn& goOn) {
                      return Print(view, printer, setup, goOn);
                  });
}

// The day is padded to two digits, so the 5th reads "05".
QString TimeGridPrint::Caption(const TimeGridView& view, DayNumber date)
{
    return QStringLiteral("%1, %2. %3, %4")
        .arg(view.DayName(date), view.ShortMonthName(date))
        .arg(Days::DayOfMonth(date), 2, 10, QLatin1Char('0'))
        .arg(Days::Year(date));
}
