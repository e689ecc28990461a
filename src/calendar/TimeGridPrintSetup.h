#pragma once
// How a time-grid view prints itself: the days printed (the week view's
// seven from its first date; the day and column views print the lanes they
// show), the printed hours (the view's prime time, widened to the items
// printed), the font, the row interval and two captions.
// The calendar's print command fills it from the view's prime time and the
// routine's row interval.

#include "calendar/TimeGrid.h"

#include <QString>
#include <algorithm>
#include <utility>

struct TimeGridPrintSetup {
    int Days = 1;
    int FirstMinute = 0;   // the printed hours; a last not after the first prints the whole day
    int LastMinute = 0;
    QString FontName = QStringLiteral("Arial");
    short TimeUnits = 2;   // the row interval code, as the view's
    QString Caption;       // over the page, on the left
    QString SecondCaption; // over the page, on the right

    // The minutes printed for a grid: the set-up's hours, widened to every
    // timed item of the printed lanes, so each item prints in its own slot;
    // a whole day stays whole.
    std::pair<int, int> PrintedMinutes(const TimeGrid& printed) const
    {
        int first = FirstMinute;
        int last = LastMinute;
        if (last <= first)
            return {first, last};
        for (const TimeGridItem& item : printed.Items()) {
            if (!item.HasTimeOfDay() || printed.LaneOf(item) < 0)
                continue;
            first = std::min(first, item.Start);
            last = std::max(last, std::min(std::max(item.End, item.Start), TimeGridItem::NoTimeOfDay));
        }
        return {first, last};
    }

    // The set-up of the calendar's print command: the view's prime time as
    // the printed hours, in Arial.
    static TimeGridPrintSetup FromView(const TimeGridSettings& view, int days, short timeUnits, const QString& caption)
    {
        TimeGridPrintSetup setup;
        setup.Days = days;
        setup.FirstMinute = view.PrimeTimeStart;
        setup.LastMinute = view.PrimeTimeEnd;
        setup.TimeUnits = timeUnits;
        setup.Caption = caption;
        return setup;
    }
};
