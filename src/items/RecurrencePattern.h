#pragma once
// The rule a recurrence repeats by: its kind and interval, the days of a
// weekly pattern, the days or the n-th weekday of a monthly one, the date
// or n-th weekday of a yearly one, its start date and its end rule with the
// end date or count. A plain value, named as the Recurrences columns that
// hold it; a cRecurrence holds one as its Pattern, and the pattern walk, the
// end-date and count calculations and the description read nothing else of it.

#include "services/DayNumber.h"
#include "services/WeekdaySet.h"

#include <QString>

struct RecurrencePattern {
    // What RecStyle and RecSubStyle name together.
    enum class Kind {
        Unknown,
        EveryNDays,
        EveryWeekday,
        Weekly,
        MonthlyOnDays,
        MonthlyNthWeekday,
        YearlyOnDate,
        YearlyNthWeekday,
    };

    short RecStyle = 0;        // 1 daily, 2 weekly, 3 monthly, 4 yearly
    short RecSubStyle = 0;     // 1 every N days, 2 every weekday, 4 monthly on days,
                               // 5 monthly on the nth weekday, 6 yearly on a date,
                               // 7 yearly on the nth weekday of a month
    short Every = 0;           // the interval in days, weeks or months
    WeekdaySet Weekdays;       // DoSun .. DoSat: the days of a weekly pattern
    QString MonthDOM;          // monthly schedule text ("01, 15, Last Day")
    short MonthWOM = 0;        // 1 First .. 4 Fourth, 5 Last
    short MonthDOW = 0;        // 1 Sunday .. 7 Saturday, 8 weekday, 9 weekend day
    short YearDOM = 0;         // stored as its decimal digits in a text column
    short YearWOM = 0;
    short YearDOW = 0;
    short YearMonth = 0;
    DayNumber SDate = 0;       // the walk's first day
    short ADateStyle = 0;      // end rule: 2 after a count, 3 on ADate, 4 by ADatePreset
    short ADatePreset = 0;     // with end rule 4, 0 means the recurrence never ends
    DayNumber ADate = 0;       // the last day the pattern may give
    int NumOccurrences = 0;    // the count of the end rule 2

    Kind kind() const
    {
        switch (RecStyle) {
        case 1:
            return RecSubStyle == 1 ? Kind::EveryNDays : RecSubStyle == 2 ? Kind::EveryWeekday : Kind::Unknown;
        case 2:
            return Kind::Weekly;
        case 3:
            return RecSubStyle == 4 ? Kind::MonthlyOnDays : RecSubStyle == 5 ? Kind::MonthlyNthWeekday : Kind::Unknown;
        case 4:
            return RecSubStyle == 6 ? Kind::YearlyOnDate : RecSubStyle == 7 ? Kind::YearlyNthWeekday : Kind::Unknown;
        default:
            return Kind::Unknown;
        }
    }

    // Whether the walk runs to its horizon whatever ADate holds.
    bool NeverEnds() const { return ADateStyle == 4 && ADatePreset == 0; }
};
