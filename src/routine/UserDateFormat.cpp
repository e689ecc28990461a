// Dates in the user's format (UserDateFormat.h).

#include "routine/UserDateFormat.h"

#include "schema/RoutinePreferences.h"
#include "services/OpenRoutinePort.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

namespace {

// The separator the locale writes between the parts of a short date
// ("/" in the United States, "." in Germany).
QString LocaleDateSeparator(const QLocale& locale)
{
    // Lists format thousands of dates in a row: the separator is found once
    // per locale, not once per date.
    thread_local QString cachedFor;
    thread_local QString cached;
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    if (format == cachedFor && !cachedFor.isNull())
        return cached;
    static const QRegularExpression separator(QStringLiteral("[^dMyHhmsaAtz' ]+"));
    const QRegularExpressionMatch m = separator.match(format);
    cached = m.hasMatch() ? m.captured(0).trimmed() : QStringLiteral("/");
    cachedFor = format;
    return cached;
}

QString TwoDigits(int n)
{
    return QStringLiteral("%1").arg(n % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString GetUserDateFormat(const RoutinePreferences& preferences, DayNumber theDate)
{
    const QLocale locale;
    const QDate date = Days::ToDate(theDate);
    const int d = date.day();
    const int m = date.month();
    const int y = date.year();
    const QString sep = LocaleDateSeparator(locale);
    const QString year4 = QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0'));
    switch (preferences.DateFormat) {
    case 1:  // m/d/yy
        return QString::number(m) + sep + QString::number(d) + sep + TwoDigits(y);
    case 2:  // m/d/yyyy
        return QString::number(m) + sep + QString::number(d) + sep + year4;
    case 3:  // mm/dd/yy
        return TwoDigits(m) + sep + TwoDigits(d) + sep + TwoDigits(y);
    case 4:  // mm/dd/yyyy
        return TwoDigits(m) + sep + TwoDigits(d) + sep + year4;
    case 5:  // yy/mm/dd
        return TwoDigits(y) + sep + TwoDigits(m) + sep + TwoDigits(d);
    case 6:  // yyyy-mm-dd
        return year4 + QLatin1Char('-') + TwoDigits(m) + QLatin1Char('-') + TwoDigits(d);
    case 8:  // dd/mm/yyyy
        return TwoDigits(d) + sep + TwoDigits(m) + sep + year4;
    default:  // 7 and every unknown code: dd-mmm-yy
        return TwoDigits(d) + QLatin1Char('-') + locale.monthName(m, QLocale::ShortFormat) + QLatin1Char('-')
               + TwoDigits(y);
    }
}

QString GetUserDateFormat(DayNumber theDate)
{
    return GetUserDateFormat(OpenRoutinePreferences(), theDate);
}
