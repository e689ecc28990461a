#pragma once
// The walk over a recurrence pattern's dates: the one place that turns a
// pattern into dates. A cursor hands out the dates of a RecurrencePattern one
// at a time, in ascending order, from a start date up to a horizon and the
// pattern's end rule. It stores nothing and opens no file; the occurrence
// engine, the calendar's and the export window's predictors and the
// end-date and count calculations all walk through it.

#include "items/RecurrencePattern.h"
#include "services/DayNumber.h"
#include "services/WeekdaySet.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

class PatternCursor {
public:
    // Walks from start to the horizon (both inclusive) and stops after the
    // pattern's ADate unless it never ends (end rule 4 with preset 0).
    // lastDayText is the interface text of "frmMonth.btnLastDay" that monthly
    // schedules hold for their last-day entry; the caller reads it once.
    PatternCursor(const RecurrencePattern& pattern, DayNumber start, DayNumber horizon, const QString& lastDayText);

    // A walk from start to the horizon (the calendar's last day unless
    // given) that ignores the end rule (what an end date is derived from).
    static PatternCursor WithoutEndRule(const RecurrencePattern& pattern, DayNumber start, const QString& lastDayText,
                                        DayNumber horizon = CalendarEndDate);

    // The next pattern date; false once the walk has ended.
    bool next(DayNumber& date);

    // Moves the walk on to its first date on or after `from`, the periods
    // still counted from the start: what follows is exactly what the walk
    // from the start hands out from `from` on. Weeks, months, years and
    // steps of N days are counted by arithmetic, so the cost does not grow
    // with the distance from the start. A date at or before the walk's
    // position changes nothing.
    void seek(DayNumber from);

    // The pattern can never give a date: an unknown kind, Every below 1, no
    // day chosen, codes out of range or a date no year has (31 April).
    bool selectsNothing() const { return m_kind == Kind::None; }

    // Whether RecStyle and RecSubStyle name a pattern kind at all.
    static bool IsKnownKind(const RecurrencePattern& pattern)
    {
        return pattern.kind() != RecurrencePattern::Kind::Unknown;
    }

private:
    enum class Kind { None, EveryNDays, EveryWeekday, Weekly, MonthlyOnDays, MonthlyNthWeekday,
                      YearlyOnDate, YearlyNthWeekday };

    PatternCursor(const RecurrencePattern& pattern, DayNumber start, DayNumber last, bool, const QString& lastDayText);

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

// cMonthly::LastDayText when the pattern reads it (monthly on days); empty
// otherwise, without a lookup.
QString LastDayTextFor(const RecurrencePattern& pattern);

// Every pattern date from start to the horizon, in order.
std::vector<DayNumber> Dates(const RecurrencePattern& pattern, DayNumber start, DayNumber horizon,
                             const QString& lastDayText);
// The dates of the walk from start that lie from `from` to the horizon.
std::vector<DayNumber> DatesFrom(const RecurrencePattern& pattern, DayNumber start, DayNumber from,
                                 DayNumber horizon, const QString& lastDayText);

// The count-th pattern date from SDate (a count of 2.5 gives the third),
// whatever the end rule; SDate for a count of 0 or less or a kind the walk
// does not know; ADate, unchanged, for a pattern that selects no date.
// Throws error 5 for a count the walk does not reach by the horizon.
// intervalBelowOneWalks: an interval below 1 counts every week or month,
// and every N days gives SDate; otherwise such a pattern selects no date.
DayNumber EndDateFromCount(const RecurrencePattern& pattern, double count, DayNumber horizon,
                           bool intervalBelowOneWalks = false);
// The same walk; nothing for a count it does not reach by the horizon.
std::optional<DayNumber> EndDateWithin(const RecurrencePattern& pattern, double count, DayNumber horizon,
                                       bool intervalBelowOneWalks = false);
// The number of pattern dates from SDate to ADate, under every end rule.
// startAlwaysCounts: every N days counts SDate even when ADate lies before it.
int CountToEndDate(const RecurrencePattern& pattern, bool startAlwaysCounts = false);
// The first pattern date after the date within the end rule, or -1; a
// pattern that never ends is walked up to neverEndingHorizon, the others
// to their end date however far it lies.
DayNumber NextDateAfter(const RecurrencePattern& pattern, DayNumber after, DayNumber neverEndingHorizon);

// Hands each pattern date to action, in order, until the walk ends or the
// action answers false.
template <typename Action>
void Walk(const RecurrencePattern& pattern, DayNumber start, DayNumber horizon, const QString& lastDayText,
          Action&& action)
{
    PatternCursor cursor(pattern, start, horizon, lastDayText);
    DayNumber date = 0;
    while (cursor.next(date)) {
        if (!action(date))
            break;
    }
}

// The walk from start, seeking `from` first: hands each pattern date from
// `from` to the horizon to action, as Walk does.
template <typename Action>
void WalkFrom(const RecurrencePattern& pattern, DayNumber start, DayNumber from, DayNumber horizon,
              const QString& lastDayText, Action&& action)
{
    PatternCursor cursor(pattern, start, horizon, lastDayText);
    cursor.seek(from);
    DayNumber date = 0;
    while (cursor.next(date)) {
        if (!action(date))
            break;
    }
}

} // namespace PatternWalk
