// Calendar questions about day numbers. Weeks run from Sunday to Saturday;
// "today" is ProgramState::current().TodayDate, so time frames follow the day the routine
// was opened, not the clock.

#include "services/Goal.h"
#include "services/OpenRoutinePort.h"
#include "services/modFuncs.h"

#include <QLocale>

namespace modFuncs {

namespace {

// Numbered on from 1, so TimeFramePast365Days is 14. The frame functions take a plain int, and an
// entry inserted midway would shift every later number.
enum TimeFrame : int {
    TimeFrameAll = 1,
    TimeFrameToday,
    TimeFrameYesterday,
    TimeFrameThisWeek,
    TimeFrameLastWeek,
    TimeFrameThisMonth,
    TimeFrameLastMonth,
    TimeFrameThisYear,
    TimeFrameLastYear,
    TimeFramePast7Days,
    TimeFramePast30Days,
    TimeFramePast90Days,
    TimeFramePast180Days,
    TimeFramePast365Days,
};


// The Sunday that begins the week of `day`.
DayNumber weekStart(DayNumber day)
{
    // Weekday counts Sunday as 1: a Wednesday (4) steps back 3 days, a Sunday stays where it is.
    return day - (Days::Weekday(day) - 1);
}

DayNumber firstOfYear(DayNumber day)
{
    return Days::Make(Days::Year(day), 1, 1);
}

// A past-N-days frame holds N days, today included.
int pastDays(int timeFrame)
{
    switch (timeFrame) {
    case TimeFramePast7Days: return 7;
    case TimeFramePast30Days: return 30;
    case TimeFramePast90Days: return 90;
    case TimeFramePast180Days: return 180;
    case TimeFramePast365Days: return 365;
    // 0 marks a value that is no past-days frame; both frame functions test for it.
    default: return 0;
    }
}

} // namespace

// The first day of an inclusive range whose last day comes from GetTimeFrameEndDate. Both give 0
// for an unknown frame, so a new frame needs a place in both.
DayNumber GetTimeFrameStartDate(int timeFrame)
{
    const DayNumber today = ProgramState::current().TodayDate;
    switch (timeFrame) {
    case TimeFrameAll: return OpenRoutinePort::current().FirstLoginDate();
    case TimeFrameToday: return today;
    case TimeFrameYesterday: return today - 1;
    case TimeFrameThisWeek: return weekStart(today);
    case TimeFrameLastWeek: return weekStart(today) - 7;
    case TimeFrameThisMonth: return Days::FirstOfMonth(today);
    // Going to the first of the month before stepping back keeps month lengths out of it: 31 March
    // becomes 1 March, then 1 February.
    case TimeFrameLastMonth: return Days::AddMonths(Days::FirstOfMonth(today), -1);
    case TimeFrameThisYear: return firstOfYear(today);
    case TimeFrameLastYear: return Days::AddYears(firstOfYear(today), -1);
    default: {
        const int n = pastDays(timeFrame);
        // Today is one of the n days, so a 7-day frame starts at today - 6.
        return n > 0 ? today - (n - 1) : 0;
    }
    }
}

// Past periods end the day before the current one starts; running periods stop at today, not at
// their calendar end.
DayNumber GetTimeFrameEndDate(int timeFrame)
{
    const DayNumber today = ProgramState::current().TodayDate;
    switch (timeFrame) {
    case TimeFrameYesterday: return today - 1;
    case TimeFrameLastWeek: return weekStart(today) - 1;
    case TimeFrameLastMonth: return Days::FirstOfMonth(today) - 1;
    case TimeFrameLastYear: return firstOfYear(today) - 1;
    case TimeFrameAll:
    case TimeFrameToday:
    case TimeFrameThisWeek:
    case TimeFrameThisMonth:
    case TimeFrameThisYear:
        return today;
    default:
        return pastDays(timeFrame) > 0 ? today : 0;
    }
}

// Counts seven-day blocks from the 1st, not calendar weeks, and adds 't' when the same weekday
// does not come again that month. With 30 days, the 23rd gives "4f" (23 + 7 is not above 30) and
// the 24th "4t".
QString GetWeekOfMonth(DayNumber date)
{
    const int dayOfMonth = Days::DayOfMonth(date);
    const int count = (dayOfMonth - 1) / 7 + 1;
    const bool last = dayOfMonth + 7 > Days::DaysInMonth(date);
    return QString::number(count) + QLatin1Char(last ? 't' : 'f');
}

// A weekend date answers true at once. A weekday does so when only weekend days follow it in the
// month, as on Friday the 29th of 31 days.
bool IsLastWeekdayOfMonth(DayNumber date)
{
    if (Days::IsWeekend(date))
        return true;
    for (DayNumber d = date + 1; d <= Days::LastOfMonth(date); ++d) {
        if (!Days::IsWeekend(d))
            return false;
    }
    return true;
}

// The mirror case: a weekday answers true without a scan.
bool IsLastWeekendDayOfMonth(DayNumber date)
{
    if (!Days::IsWeekend(date))
        return true;
    for (DayNumber d = date + 1; d <= Days::LastOfMonth(date); ++d) {
        if (Days::IsWeekend(d))
            return false;
    }
    return true;
}

bool IsLastDayOfMonth(DayNumber date)
{
    return date == Days::LastOfMonth(date);
}

// Each character is replaced on its own, so "\r\n" leaves two spaces.
QString MakeSingleLine(const QString& text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}

// Cuts only the space character; tabs and line breaks stay.
QString TrimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QString FormatShortDate(DayNumber day)
{
    return FormatShortDate(day, QStringLiteral("MMM. dd, yyyy"));
}

QString FormatShortDate(DayNumber day, const QString& qtPattern)
{
    // Month names follow the default QLocale.
    return QLocale().toString(Days::ToDate(day), qtPattern);
}

} // namespace modFuncs
