#pragma once
// The walk over a recurrence's dates: the one place that turns a pattern
// into dates. A cursor hands out the pattern dates of a recurrence one at a
// time, in ascending order, from a start date up to a horizon and the
// recurrence's end rule. It stores nothing and opens no file; the occurrence
// engine, the calendar's and the export window's predictors and the
// end-date and count calculations all walk through it.

#include "services/DayNumber.h"
#include "services/WeekdaySet.h"

#include <QString>
#include <array>
#include <vector>

class cRecurrence;

class PatternCursor {
public:
    // Walks from start to the horizon (both inclusive) and stops after the
    // recurrence's ADate unless it never ends (end rule 4 with preset 0).
    // lastDayText is the interface text of "frmMonth.btnLastDay" that monthly
    // schedules hold for their last-day entry; the caller reads it once.
    PatternCursor(const cRecurrence& rec, DayNumber start, DayNumber horizon, const QString& lastDayText);

    // A walk from start to the calendar's last day that ignores the end rule
    // (what an end date is derived from).
    static PatternCursor WithoutEndRule(const cRecurrence& rec, DayNumber start, const QString& lastDayText);

    // The next pattern date; false once the walk has ended.
    bool next(DayNumber& date);

    // The pattern can never give a date: an unknown kind, Every below 1, no
    // day chosen, codes out of range or a date no year has (31 April).
    bool selectsNothing() const { return m_kind == Kind::None; }

    // Whether RecStyle and RecSubStyle name a pattern kind at all.
    static bool IsKnownKind(const cRecurrence& rec);

private:
    enum class Kind { None, EveryNDays, EveryWeekday, Weekly, MonthlyOnDays, MonthlyNthWeekday,
                      YearlyOnDate, YearlyNthWeekday };

    PatternCursor(const cRecurrence& rec, DayNumber start, DayNumber last, bool, const QString& lastDayText);

    DayNumber firstWeeklyFrom(DayNumber from) const;
    DayNumber firstMonthlyFrom(DayNumber from) const;
    DayNumber firstYearlyFrom(DayNumber from) const;
    bool monthDaySelected(int dayOfMonth, int daysInMonth) const;
    DayNumber nthWeekdayOfMonth(DayNumber firstOfMonth, int week, int dayCode) const;

    Kind m_kind = Kind::None;
    long long m_cursor = 0;   // the first date not yet looked at
    DayNumber m_start = 0;
    DayNumber m_last = 0;     // the last date the walk may reach
    int m_every = 1;
    WeekdaySet m_weekdays;
    std::array<bool, 32> m_monthDays{};  // cMonthly::DaysOf: days 1 .. 31, then the last day
    int m_week = 0;           // WeekOfMonthCode
    int m_dayCode = 0;        // DayOfWeekCode
    int m_month = 0;          // YearMonth
    int m_dayOfMonth = 0;     // YearDOM
};

namespace PatternWalk {

// cMonthly::LastDayText when the recurrence's pattern reads it (monthly on
// days); empty otherwise, without a lookup.
QString LastDayTextFor(const cRecurrence& rec);

// Every pattern date from start to the horizon, in order.
std::vector<DayNumber> Dates(const cRecurrence& rec, DayNumber start, DayNumber horizon,
                             const QString& lastDayText);

// Hands each pattern date to action, in order, until the walk ends or the
// action answers false.
template <typename Action>
void Walk(const cRecurrence& rec, DayNumber start, DayNumber horizon, const QString& lastDayText,
          Action&& action)
{
    PatternCursor cursor(rec, start, horizon, lastDayText);
    DayNumber date = 0;
    while (cursor.next(date)) {
        if (!action(date))
            break;
    }
}

} // namespace PatternWalk
