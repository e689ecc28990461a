// Every word of the description comes from the strings database, so the
// text follows the user's language; only the separators are fixed.

#include "items/RecurrenceDescription.h"

#include "services/cTranslator.h"
#include "services/modFuncs.h"

#include <QLocale>
#include <QStringList>
#include <optional>

namespace {

// Turns a key of the strings database into its text. The two overloads let a literal key and a
// built one, such as "Time09", be looked up the same way. A description that looks up nothing
// makes no translator.
class Words {
public:
    QString operator()(const char* key) { return translator().GetContents(QLatin1String(key)); }
    QString operator()(const QString& key) { return translator().GetContents(key); }

private:
    // One translator serves the whole description, made at the first lookup.
    cTranslator& translator()
    {
        if (!m_translator)
            m_translator.emplace();
        return *m_translator;
    }
    std::optional<cTranslator> m_translator;
};

// Sunday comes first because both readers index from it: dayWord with the code less 1, the weekly
// list with the weekday less Days::Sunday. Reordering the names would shift both.
const char* const kDayKeys[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// WeekOfMonthCode 1..5; another code names nothing.
QString weekWord(Words& words, short code)
{
    // The codes start at 1 and the array at 0, so code 5 reads keys[4], "Last". The range test
    // comes before the lookup and keeps the index inside the array.
    static const char* const keys[] = {"First", "Second", "Third", "Fourth", "Last"};
    return code >= 1 && code <= 5 ? words(keys[code - 1]) : QString();
}

// DayOfWeekCode 1..9; another code names nothing.
QString dayWord(Words& words, short code)
{
    if (code >= 1 && code <= 7)
        return words(kDayKeys[code - 1]);
    // Codes 8 and 9 name groups of days and lie past the seven entries of kDayKeys, so each has a
    // key of its own.
    if (code == 8)
        return words(TranslationKey("weekday"));
    if (code == 9)
        return words(TranslationKey("weekend day"));
    return QString();
}

// A month outside 1 to 12 reads as December.
QString monthWord(Words& words, short month)
{
    static const char* const keys[] = {"January", "February", "March", "April", "May", "June",
                                       "July", "August", "September", "October", "November", "December"};
    // Month 3 reads index 2, "March". December itself takes the fallback index 11, as do 0 and 13,
    // so the index stays within the twelve names.
    return words(keys[month >= 1 && month <= 11 ? month - 1 : 11]);
}

QString dateText(DayNumber day)
{
    return modFuncs::FormatShortDate(day);
}

} // namespace

// Builds up to three pieces in a fixed order, the rule, the appointment's time and the range of
// dates, and joins those that have text. A pattern whose codes match no branch adds no rule, and
// with no appointment and no range the result is empty.
QString DescribeRecurrence(const RecurrencePattern& pattern, const std::optional<AppointmentTime>& appointment)
{
    Words words;
    const QString every = QString::number(pattern.Every);
    QString rule;
    bool endsWithList = false;
    // The style and substyle are matched as a pair: 1 and 2 belong to the daily style, 4 and 5 to
    // the monthly, 6 and 7 to the yearly. The weekly style is chosen without looking at its
    // substyle.
    if (pattern.RecStyle == 1 && pattern.RecSubStyle == 1) {
        rule = words(TranslationKey("frmRecurrence.rdoDaily")) + ": " + words(TranslationKey("frmRecurrence.Every")) + ' ' + every + ' '
                  + words(TranslationKey("frmRecurrence.lblDailyEvery"));
    } else if (pattern.RecStyle == 1 && pattern.RecSubStyle == 2) {
        rule = words(TranslationKey("frmRecurrence.rdoDaily")) + ": " + words(TranslationKey("frmRecurrence.rdoDailyWeekdays"));
    } else if (pattern.RecStyle == 2) {
        QStringList days;
        // Walking the week in order lists the days from Sunday on, however the set was filled.
        for (int weekday = Days::Sunday; weekday <= Days::Saturday; ++weekday) {
            if (pattern.Weekdays.has(weekday))
                days << words(kDayKeys[weekday - Days::Sunday]);
        }
        rule = words(TranslationKey("frmRecurrence.rdoWeekly")) + ": " + words(TranslationKey("frmRecurrence.Every")) + ' ' + every + ' '
                  + words(TranslationKey("frmRecurrence.lblWeekOn")) + ' ' + days.join(QStringLiteral(", "));
        endsWithList = true;
    } else if (pattern.RecStyle == 3 && pattern.RecSubStyle == 4) {
        rule = words(TranslationKey("frmRecurrence.rdoMonthly")) + ": " + words(TranslationKey("frmRecurrence.Every")) + ' ' + every + ' '
                  + words(TranslationKey("frmRecurrence.lblMonthOn")) + ' ' + pattern.MonthDOM;
    } else if (pattern.RecStyle == 3 && pattern.RecSubStyle == 5) {
        rule = words(TranslationKey("frmRecurrence.rdoMonthly")) + ": " + words(TranslationKey("frmRecurrence.The")) + ' '
                  + weekWord(words, pattern.MonthWOM) + ' ' + dayWord(words, pattern.MonthDOW) + ' '
                  + words(TranslationKey("frmRecurrence.lblMonthOfEvery")) + ' ' + every + ' ' + words(TranslationKey("frmRecurrence.lblMonthMonth"));
    } else if (pattern.RecStyle == 4 && pattern.RecSubStyle == 6) {
        rule = words(TranslationKey("frmRecurrence.rdoYearly")) + ": " + words(TranslationKey("frmRecurrence.Every")) + ' '
                  + monthWord(words, pattern.YearMonth) + ' ' + QString::number(pattern.YearDOM);
    } else if (pattern.RecStyle == 4 && pattern.RecSubStyle == 7) {
        rule = words(TranslationKey("frmRecurrence.rdoYearly")) + ": " + weekWord(words, pattern.YearWOM) + ' '
                  + dayWord(words, pattern.YearDOW) + ' ' + words(TranslationKey("frmRecurrence.Of")) + ' ' + monthWord(words, pattern.YearMonth);
    }

    QStringList pieces;
    if (!rule.isEmpty())
        pieces << rule;

    if (appointment) {
        // Duration is in minutes and is split into whole hours and a remainder: 90 gives 1 hour
        // and 30 minutes, 45 gives 0 hours and 45 minutes.
        const int hours = appointment->Duration >= 60 ? appointment->Duration / 60 : 0;
        const int minutes = appointment->Duration - hours * 60;
        // Only the quarter hours have texts of their own; another remainder takes the "0 minutes"
        // key.
        const char* minutesKey = minutes == 15 ? "15 minutes"
                                 : minutes == 30 ? "30 minutes"
                                 : minutes == 45 ? "45 minutes"
                                                 : "0 minutes";
        // The hours keep the blank a non-negative number is written with.
        const QString hoursText = (hours < 0 ? QString() : QStringLiteral(" ")) + QString::number(hours);
        // The start time is part of the key, padded with zeros to two digits, so an STime of 9
        // looks up "Time09".
        pieces << words(TranslationKey("frmRecurrence.lblStartTime")) + ' '
                      + words(QStringLiteral("Time%1").arg(appointment->STime, 2, 10, QLatin1Char('0'))) + ", "
                      + words(TranslationKey("frmRecurrence.lblDuration")) + ' ' + hoursText + " - " + words(minutesKey);
    }

    QString end;
    // The three range styles share this opening with the start date, which is why the branches
    // below append to it. Any other style leaves the text empty, and no range piece is added.
    if (pattern.ADateStyle >= 2 && pattern.ADateStyle <= 4)
        end = words(TranslationKey("frmRecurrence.lblStartDate")) + ' ' + dateText(pattern.SDate) + ", ";
    if (pattern.ADateStyle == 2) {
        end += words(TranslationKey("frmRecurrence.rdoOccurrences")) + ' ' + QString::number(pattern.NumOccurrences) + ' '
               + words(TranslationKey("frmRecurrence.lblOccurrences"));
    } else if (pattern.ADateStyle == 3) {
        end += words(TranslationKey("frmRecurrence.rdoEndDate")) + ' ' + dateText(pattern.ADate);
    } else if (pattern.ADateStyle == 4 && pattern.ADatePreset == 0) {
        // Preset 0 must be tested before the general style 4 branch, which would otherwise print
        // an end date for a pattern without one. This text closes with its own period, which is
        // not doubled because the range is the last piece.
        end += words(TranslationKey("frmRecurrence.rdoADatePreset.NoEndDate")) + '.';
    } else if (pattern.ADateStyle == 4) {
        end += words(TranslationKey("frmRecurrence.rdoADatePreset")) + ", " + dateText(pattern.ADate);
    }
    if (!end.isEmpty())
        pieces << end;

    // A weekly day list ends with a period of its own only when nothing
    // follows it; otherwise the ". " between the pieces closes it.
    QString description = pieces.join(QStringLiteral(". "));
    // One piece here means the weekly rule stands alone, since a rule that ends with a list is
    // never empty.
    if (endsWithList && pieces.size() == 1)
        description += '.';
    return description;
}
