#include "items/cMonthly.h"

#include "services/cTranslator.h"

#include <QStringList>

namespace {

QString dayText(int day) { return QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')); }

} // namespace

std::array<bool, 32> cMonthly::DaysOf(const QString& schedule, const QString& lastDayText)
{
    std::array<bool, 32> days{};
    for (int day = 1; day <= 31; ++day)
        days[day - 1] = schedule.contains(dayText(day));
    days[31] = !lastDayText.isEmpty() && schedule.contains(lastDayText);
    return days;
}

QString cMonthly::TextOf(const std::array<bool, 32>& days, const QString& lastDayText)
{
    QStringList chosen;
    for (int day = 1; day <= 31; ++day) {
        if (days[day - 1])
            chosen << dayText(day);
    }
    if (days[31])
        chosen << lastDayText;
    return chosen.join(QStringLiteral(", "));
}

QString cMonthly::LastDayText()
{
    return cTranslator().GetContents(QStringLiteral("frmMonth.btnLastDay"));
}

QString cMonthly::GetSchedule()
{
    // The picker's last-day button and the pattern walk read the same text.
    const QString lastDay = LastDayText();
    std::array<bool, 32> days = DaysOf(OriginalSchedule, lastDay);
    if (!MonthPicker::current().Pick(days))
        return OriginalSchedule;
    return TextOf(days, lastDay);
}
