// The time-grid views take their settings in one value: one call sets every
// field, and the view shows each of them.

#include "calendar/ui/DayView.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// The colour drawn in the middle of the day's lane at a time of day.
QRgb ShadeAt(DayView& day, int minute)
{
    const TimeGridLayout layout = day.Layout();
    const QPointF point(layout.Lanes().front().Column.center().x(), layout.YOfMinute(minute));
    return day.grab().toImage().pixel(point.toPoint());
}

TEST(TimeGridSettings, OneCallAppliesEveryFieldAsTheViewShowsIt)
{
    DayView day;
    day.resize(500, 420);
    day.show();
    QApplication::processEvents();
    const TimeGridMetrics before = day.Layout().Metrics();

    day.SetSettings({.FirstTime = 360,
                     .LastTime = 1200,
                     .PrimeTimeStart = 600,
                     .PrimeTimeEnd = 1020,
                     .RowIntervalCode = 3,
                     .Hours24 = true,
                     .BusyBar = true,
                     .TopTime = 540});
    QApplication::processEvents();
    const TimeGridMetrics after = day.Layout().Metrics();

    // The default prime time starts at 8:00, so before the call the rows of
    // 9:00 and 10:00 were shaded alike; now 9:00 is off prime time.
    struct Case {
        const char* field;
        bool shown;
    };
    const Case cases[] = {
        {"first time", after.FirstMinute == 360},
        {"last time", after.LastMinute == 1200},
        {"row interval", after.RowMinutes == 30},
        {"24-hour clock", after.GutterWidth < before.GutterWidth},
        {"busy bar", before.BusyBarWidth == 0 && after.BusyBarWidth > 0},
        {"top time", day.TopTime() == 540},
        {"prime time", ShadeAt(day, 555) != ShadeAt(day, 615)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.shown) << c.field;
    EXPECT_EQ(day.Settings().PrimeTimeStart, 600);
    EXPECT_EQ(day.Settings().PrimeTimeEnd, 1020);
}

} // namespace
