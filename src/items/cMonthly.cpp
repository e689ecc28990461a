#include "items/cMonthly.h"

#include "services/cTranslator.h"

#include <QStringList>

namespace {

QString dayText(int day) { return QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')); }

} // namespace

std::array<bool, 32> cMonthly::DaysOf(const QString& schedule, const QString& lastDayText)
{
    // One pass over the text: a day is named wherever its two digits stand
    // next to each other, separators or not, as a search for "07" finds it
    // (so "107" names the 10th and the 7th).
    std::array<bool, 32> days{};
    const QChar* text = schedule.constData();
    const auto digit = [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9' ? int(c.unicode() - u'0') : -1; };
    for (qsizetype i = 0; i + 1 < schedule.size(); ++i) {
        const int tens = digit(text[i]);
        const int units = tens < 0 ? -1 : digit(text[i + 1]);
        if (units < 0)
            continue;
        const int day = tens * 10 + units;
        if (day >= 1 && day <= 31)
            days[size_t(day - 1)] = true;
    }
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
