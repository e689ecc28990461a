#include "engine/PatternWalk.h"

#include "items/cMonthly.h"
#include "platform/AppError.h"

#include <QDate>
#include <algorithm>
#include <optional>

// The walk hands out the same dates as a day-by-day walk with a period
// counter would, but leaps straight to the next candidate: inactive weeks
// and months, and the days between candidates, are passed over. Its cost is
// therefore bounded by the number of dates and periods up to the horizon,
// not by the number of days.

namespace {

bool isWorkday(int weekday) { return weekday >= Days::Monday && weekday <= Days::Friday; }

bool isDayOfKind(int weekday, int dayCode)
{
    if (dayCode == 8)
        return isWorkday(weekday);
    if (dayCode == 9)
        return !isWorkday(weekday);
    return weekday == dayCode;
}

int monthIndex(const QDate& d) { return d.year() * 12 + d.month() - 1; }

} // namespace

PatternCursor::PatternCursor(const RecurrencePattern& pattern, DayNumber start, DayNumber horizon,
                             const QString& lastDayText)
    : PatternCursor(pattern, start, pattern.NeverEnds() ? horizon : std::min(horizon, pattern.ADate), true, lastDayText)
{
}

PatternCursor PatternCursor::WithoutEndRule(const RecurrencePattern& pattern, DayNumber start,
                                            const QString& lastDayText, DayNumber horizon)
{
    return PatternCursor(pattern, start, horizon, true, lastDayText);
}

PatternCursor::PatternCursor(const RecurrencePattern& pattern, DayNumber start, DayNumber last, bool,
                             const QString& lastDayText)
    : m_cursor(start), m_start(start), m_last(std::min(last, CalendarEndDate)), m_every(pattern.Every)
{
    const auto validNth = [](int week, int dayCode) {
        return week >= 1 && week <= 5 && dayCode >= 1 && dayCode <= 9;
    };
    switch (pattern.RecStyle) {
    case 1:
        if (pattern.RecSubStyle == 1 && m_every >= 1)
            m_kind = Kind::EveryNDays;
        else if (pattern.RecSubStyle == 2)
            m_kind = Kind::EveryWeekday;
        break;
    case 2:
        m_weekdays = pattern.Weekdays;
        if (m_weekdays.any() && m_every >= 1)
            m_kind = Kind::Weekly;
        break;
    case 3:
        if (m_every < 1)
            break;
        if (pattern.RecSubStyle == 4) {
            m_monthDays = cMonthly::DaysOf(pattern.MonthDOM, lastDayText);
            if (std::find(m_monthDays.begin(), m_monthDays.end(), true) != m_monthDays.end())
                m_kind = Kind::MonthlyOnDays;
        } else if (pattern.RecSubStyle == 5 && validNth(pattern.MonthWOM, pattern.MonthDOW)) {
            m_week = pattern.MonthWOM;
            m_dayCode = pattern.MonthDOW;
            m_kind = Kind::MonthlyNthWeekday;
        }
        break;
    case 4:
        if (pattern.YearMonth < 1 || pattern.YearMonth > 12)
            break;
        m_month = pattern.YearMonth;
        if (pattern.RecSubStyle == 6) {
            // The longest the month ever is: 29 for February.
            const int longest = QDate(2000, m_month, 1).daysInMonth();
            if (pattern.YearDOM >= 1 && pattern.YearDOM <= longest) {
                m_dayOfMonth = pattern.YearDOM;
                m_kind = Kind::YearlyOnDate;
            }
        } else if (pattern.RecSubStyle == 7 && validNth(pattern.YearWOM, pattern.YearDOW)) {
            m_week = pattern.YearWOM;
            m_dayCode = pattern.YearDOW;
            m_kind = Kind::YearlyNthWeekday;
        }
        break;
    default:
        break;
    }
}

bool PatternCursor::next(DayNumber& date)
{
    if (m_kind == Kind::None || m_cursor > m_last)
        return false;
    const auto from = DayNumber(m_cursor);
    std::optional<DayNumber> found;
    switch (m_kind) {
    case Kind::EveryNDays:
        found = from;
        break;
    case Kind::EveryWeekday: {
        const int weekday = Days::Weekday(from);
        found = from + (weekday == Days::Saturday ? 2 : weekday == Days::Sunday ? 1 : 0);
        break;
    }
    case Kind::Weekly:
        found = firstWeeklyFrom(from);
        break;
    case Kind::MonthlyOnDays:
    case Kind::MonthlyNthWeekday:
        found = firstMonthlyFrom(from);
        break;
    case Kind::YearlyOnDate:
    case Kind::YearlyNthWeekday:
        found = firstYearlyFrom(from);
        break;
    case Kind::None:
        break;
    }
    if (!found || *found > m_last) {
        m_cursor = (long long)m_last + 1;
        return false;
    }
    date = *found;
    m_cursor = (long long)date + (m_kind == Kind::EveryNDays ? m_every : 1);
    return true;
}

void PatternCursor::seek(DayNumber from)
{
    if (from <= m_cursor)
        return;
    // Every other kind finds its next date from any day by arithmetic on the
    // start's week, month or year; steps of N days keep to the start's
    // rhythm.
    if (m_kind == Kind::EveryNDays)
        m_cursor = m_start + ((long long)from - m_start + m_every - 1) / m_every * m_every;
    else
        m_cursor = from;
}

// Weeks run Sunday to Saturday; the week holding the start date is the first
// counted one, then every Every-th week after it.
DayNumber PatternCursor::firstWeeklyFrom(DayNumber from) const
{
    const DayNumber startWeek = m_start - (Days::Weekday(m_start) - 1);
    long long day = from;
    while (day <= m_last) {
        const auto weekStart = DayNumber(day - (Days::Weekday(DayNumber(day)) - 1));
        const long long skipped = ((weekStart - startWeek) / 7) % m_every;
        if (skipped != 0) {
            day = weekStart + 7 * (m_every - skipped);
            continue;
        }
        for (; day <= weekStart + 6; ++day) {
            if (day > m_last)
                return CalendarEndDate + 1;
            if (m_weekdays.has(int(day - weekStart) + Days::Sunday))
                return DayNumber(day);
        }
    }
    return CalendarEndDate + 1;
}

// The month holding the start date is the first counted one, from the start
// date on, then every Every-th month after it.
DayNumber PatternCursor::firstMonthlyFrom(DayNumber from) const
{
    const int startMonth = monthIndex(Days::ToDate(m_start));
    DayNumber day = from;
    while (day <= m_last) {
        const QDate date = Days::ToDate(day);
        const DayNumber first = day - date.day() + 1;
        const int skipped = (monthIndex(date) - startMonth) % m_every;
        if (skipped != 0) {
            day = Days::AddMonths(first, m_every - skipped);
            continue;
        }
        const int daysInMonth = date.daysInMonth();
        if (m_kind == Kind::MonthlyOnDays) {
            for (int dayOfMonth = date.day(); dayOfMonth <= daysInMonth; ++dayOfMonth) {
                if (monthDaySelected(dayOfMonth, daysInMonth))
                    return first + dayOfMonth - 1;
            }
        } else {
            const DayNumber candidate = nthWeekdayOfMonth(first, m_week, m_dayCode);
            if (candidate >= day)
                return candidate;
        }
        day = Days::AddMonths(first, m_every);
    }
    return CalendarEndDate + 1;
}

bool PatternCursor::monthDaySelected(int dayOfMonth, int daysInMonth) const
{
    return m_monthDays[size_t(dayOfMonth - 1)] || (m_monthDays[31] && dayOfMonth == daysInMonth);
}

// Yearly patterns recur every year, whatever Every holds.
DayNumber PatternCursor::firstYearlyFrom(DayNumber from) const
{
    for (int year = Days::Year(from);; ++year) {
        const DayNumber first = Days::Make(year, m_month, 1);
        if (first > m_last)
            return CalendarEndDate + 1;
        DayNumber candidate;
        if (m_kind == Kind::YearlyOnDate) {
            // 29 February counts only in leap years.
            if (m_dayOfMonth > Days::DaysInMonth(first))
                continue;
            candidate = first + m_dayOfMonth - 1;
        } else {
            candidate = nthWeekdayOfMonth(first, m_week, m_dayCode);
        }
        if (candidate >= from)
            return candidate;
    }
}

// The n-th (1 to 4) or last (5) day of the kind in the month: a given weekday
// (1 Sunday .. 7 Saturday), a Monday-to-Friday day (8) or a Saturday or
// Sunday (9). Every month has at least eight weekend days, so a fourth of each
// kind always exists.
DayNumber PatternCursor::nthWeekdayOfMonth(DayNumber firstOfMonth, int week, int dayCode) const
{
    const DayNumber lastOfMonth = Days::LastOfMonth(firstOfMonth);
    if (week == 5) {
        DayNumber day = lastOfMonth;
        while (!isDayOfKind(Days::Weekday(day), dayCode))
            --day;
        return day;
    }
    int weekday = Days::Weekday(firstOfMonth);
    if (dayCode <= 7)
        return firstOfMonth + (dayCode - weekday + 7) % 7 + 7 * (week - 1);
    int seen = 0;
    for (DayNumber day = firstOfMonth;; ++day, weekday = weekday % 7 + 1) {
        if (isDayOfKind(weekday, dayCode) && ++seen == week)
            return day;
    }
}

namespace PatternWalk {

QString LastDayTextFor(const RecurrencePattern& pattern)
{
    return pattern.RecStyle == 3 && pattern.RecSubStyle == 4 ? cMonthly::LastDayText() : QString();
}

std::vector<DayNumber> Dates(const RecurrencePattern& pattern, DayNumber start, DayNumber horizon,
                             const QString& lastDayText)
{
    std::vector<DayNumber> dates;
    Walk(pattern, start, horizon, lastDayText, [&](DayNumber d) {
        dates.push_back(d);
        return true;
    });
    return dates;
}

std::vector<DayNumber> DatesFrom(const RecurrencePattern& pattern, DayNumber start, DayNumber from,
                                 DayNumber horizon, const QString& lastDayText)
{
    std::vector<DayNumber> dates;
    WalkFrom(pattern, start, from, horizon, lastDayText, [&](DayNumber d) {
        dates.push_back(d);
        return true;
    });
    return dates;
}

std::optional<DayNumber> EndDateWithin(const RecurrencePattern& pattern, double count, DayNumber horizon,
                                       bool intervalBelowOneWalks)
{
    if (!(count > 0) || !PatternCursor::IsKnownKind(pattern))
        return pattern.SDate;
    RecurrencePattern walked = pattern;
    if (intervalBelowOneWalks && pattern.Every < 1) {
        if (pattern.kind() == RecurrencePattern::Kind::EveryNDays)
            return pattern.SDate;
        walked.Every = 1;
    }
    PatternCursor cursor = PatternCursor::WithoutEndRule(walked, pattern.SDate, LastDayTextFor(pattern), horizon);
    // A pattern without dates can never reach a count; the end date stays
    // as it was rather than being walked to the horizon.
    if (cursor.selectsNothing())
        return pattern.ADate;
    double reached = 0;
    DayNumber date = pattern.SDate;
    while (reached < count && cursor.next(date))
        ++reached;
    if (reached < count)
        return std::nullopt;
    return date;
}

DayNumber EndDateFromCount(const RecurrencePattern& pattern, double count, DayNumber horizon,
                           bool intervalBelowOneWalks)
{
    if (const std::optional<DayNumber> end = EndDateWithin(pattern, count, horizon, intervalBelowOneWalks))
        return *end;
    throw AppError(5, QStringLiteral("Invalid procedure call or argument: the pattern does not reach its count by %1.")
                          .arg(Days::ToDate(horizon).toString(Qt::ISODate)));
}

int CountToEndDate(const RecurrencePattern& pattern, bool startAlwaysCounts)
{
    if (startAlwaysCounts && pattern.kind() == RecurrencePattern::Kind::EveryNDays && pattern.Every >= 1
        && pattern.ADate < pattern.SDate)
        return 1;
    // ADate is the horizon under every end rule, also when the pattern
    // never ends.
    PatternCursor cursor(pattern, pattern.SDate, pattern.ADate, LastDayTextFor(pattern));
    int count = 0;
    DayNumber date = 0;
    while (cursor.next(date))
        ++count;
    return count;
}

DayNumber NextDateAfter(const RecurrencePattern& pattern, DayNumber after, DayNumber neverEndingHorizon)
{
    DayNumber found = -1;
    const DayNumber horizon = pattern.NeverEnds() ? neverEndingHorizon : CalendarEndDate;
    WalkFrom(pattern, pattern.SDate, after + 1, horizon, LastDayTextFor(pattern), [&](DayNumber date) {
        found = date;
        return false;
    });
    return found;
}

} // namespace PatternWalk
