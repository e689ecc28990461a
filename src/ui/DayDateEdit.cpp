#include "ui/DayDateEdit.h"

#include "ui/DayCalendar.h"
#include "services/NameList.h"
#include "services/ProgramState.h"

#include <QLocale>

namespace {

// The locale's short form, with the year written whole.
QString fieldFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

} // namespace

DayDateEdit::DayDateEdit(QWidget* parent)
    : QDateEdit(parent)
    , m_first(1)
    , m_last(ProgramState::MaxDate)
    , m_calendar(new DayCalendar(this))
{
    setDisplayFormat(fieldFormat());
    setCalendarPopup(true);
    setCalendarWidget(m_calendar);
    showRange(m_first);
    connect(this, &QDateEdit::dateChanged, this, [this] { onDateChanged(); });
}

void DayDateEdit::setDayRange(DayNumber first, DayNumber last)
{
    m_first = first;
    m_last = last;
    const DayNumber shown = day();
    showRange(std::min(first, shown));
}

void DayDateEdit::showRange(DayNumber earliestShown)
{
    const bool was = std::exchange(m_fromCode, true);
    setDateRange(Days::ToDate(std::min(earliestShown, m_first)), Days::ToDate(m_last));
    m_fromCode = was;
}

void DayDateEdit::setDay(DayNumber value)
{
    const bool was = std::exchange(m_fromCode, true);
    showRange(value);
    setDate(Days::ToDate(value));
    m_fromCode = was;
    setToolTip(longText());
}

DayNumber DayDateEdit::day() const
{
    return Days::FromDate(date());
}

void DayDateEdit::onDateChanged()
{
    setToolTip(longText());
    if (m_fromCode)
        return;
    // The user picks from the first day on; an earlier day shown for a
    // stored date is no longer offered once they move away from it.
    if (day() < m_first) {
        setDay(m_first);
    } else if (minimumDate() < Days::ToDate(m_first)) {
        showRange(m_first);
    }
    emit dayChangedByUser(day());
}

QString DayDateEdit::longText() const
{
    const DayNumber d = day();
    const int weekday = Days::Weekday(d);
    const int month = Days::Month(d);
    const QString dayName = weekday - 1 < m_dayNames.size() ? m_dayNames[weekday - 1] : QLocale().dayName(weekday == 1 ? 7 : weekday - 1);
    const QString monthName = month - 1 < m_monthNames.size() ? m_monthNames[month - 1] : QLocale().monthName(month);
    return QStringLiteral("%1, %2 %3 %4").arg(dayName).arg(Days::DayOfMonth(d)).arg(monthName).arg(Days::Year(d));
}

void DayDateEdit::setCalDayHeader(const QString& text)
{
    m_calendar->setDayHeader(NameList(text));
}

void DayDateEdit::setDayNames(const QString& text)
{
    m_dayNames = NameList(text);
    setToolTip(longText());
}

void DayDateEdit::setMonthNames(const QString& text)
{
    m_monthNames = NameList(text);
    m_calendar->setMonthNames(m_monthNames);
    setToolTip(longText());
}

void DayDateEdit::setCalTodayText(const QString& text)
{
    m_calendar->setTodayText(text);
}
