/*
 * Turns a schedule text into seven day flags for the picker and the picked flags back into text,
 * using the same translated names both ways.
 */
#include "items/cWeekly.h"

#include "services/cTranslator.h"

QStringList cWeekly::ShortDayNames()
{
    cTranslator words;
    return {words.GetContents(QStringLiteral("Sun")), words.GetContents(QStringLiteral("Mon")),
            words.GetContents(QStringLiteral("Tue")), words.GetContents(QStringLiteral("Wed")),
            words.GetContents(QStringLiteral("Thu")), words.GetContents(QStringLiteral("Fri")),
            words.GetContents(QStringLiteral("Sat"))};
}

std::array<bool, 7> cWeekly::DaysOf(const QString& schedule, const QStringList& shortNames)
{
    std::array<bool, 7> days{};
    // QString::contains finds an empty string in any text, so without the first test a day with an
    // empty name would always be chosen.
    for (int i = 0; i < 7; ++i)
        days[i] = !shortNames[i].isEmpty() && schedule.contains(shortNames[i]);
    return days;
}

QString cWeekly::TextOf(const std::array<bool, 7>& days, const QStringList& shortNames)
{
    QStringList chosen;
    for (int i = 0; i < 7; ++i) {
        if (days[i])
            chosen << shortNames[i];
    }
    return chosen.join(QStringLiteral(", "));
}

QString cWeekly::GetSchedule()
{
    const QStringList names = ShortDayNames();
    std::array<bool, 7> days = DaysOf(OriginalSchedule, names);
    if (!WeekPicker::current().Pick(days))
        return OriginalSchedule;
    // Rebuilt from the flags alone: "Thu, Mon" comes back as "Mon, Thu".
    return TextOf(days, names);
}
