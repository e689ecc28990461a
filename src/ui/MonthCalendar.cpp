#include "ui/MonthCalendar.h"

#include "services/NameList.h"
#include "services/ProgramState.h"
#include "ui/DialogSupport.h"
#include "ui/BgrColor.h"

#include <QLabel>
#include <QShowEvent>
#include <QTextCharFormat>

MonthCalendar::MonthCalendar(QWidget* parent)
    : DayCalendar(parent)
{
    setDateRange(Days::ToDate(1), Days::ToDate(ProgramState::MaxDate));
    // Saturday and Sunday in red, the other days plain, whatever days the
    // system's locale counts as the weekend.
    QTextCharFormat weekend;
    weekend.setForeground(Qt::red);
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        setWeekdayTextFormat(Qt::DayOfWeek(day), day >= Qt::Saturday ? weekend : QTextCharFormat());
    connect(this, &QCalendarWidget::selectionChanged, this, [this] {
        setToolTip(LongText(Day()));
        emit dayChanged(Day());
    });
    connect(this, &QCalendarWidget::currentPageChanged, this, [this] {
        // A hidden calendar asks when it is shown.
        if (isVisible())
            RequestDayInfo();
        else
            m_answered = false;
    });
}

DayNumber MonthCalendar::Day() const
{
    return Days::FromDate(selectedDate());
}

void MonthCalendar::SetDay(DayNumber day)
{
    setSelectedDate(Days::ToDate(day));
}

void MonthCalendar::RequestDayInfo()
{
    // Each answer starts from a month without colours, so a month whose
    // colours nobody sets shows plain.
    m_dayColours.clear();
    setDateTextFormat(QDate(), QTextCharFormat());
    m_answered = true;
    emit dayInfoRequested(monthShown(), yearShown());
}

void MonthCalendar::showEvent(QShowEvent* event)
{
    DayCalendar::showEvent(event);
    // Shown again (its window taken into the main window, restored) on the
    // month it has answered, it keeps the colours it has: they follow the
    // routine's changes through the window's redraw.
    if (!event->spontaneous() && !m_answered)
        RequestDayInfo();
}

void MonthCalendar::resizeEvent(QResizeEvent* event)
{
    DayCalendar::resizeEvent(event);
    SetWideDisplay(IsWideWidth(width()));
}

bool MonthCalendar::IsWideWidth(int pixels)
{
    return pixels >= DialogSupport::TwipsToPixels(3120);
}

void MonthCalendar::SetWideDisplay(bool wide)
{
    if (wide == m_wide)
        return;
    m_wide = wide;
    ShowMonthNames();
}

void MonthCalendar::ShowMonthNames()
{
    QStringList names = m_monthNames;
    if (!m_wide) {
        for (QString& name : names)
            name = name.left(3);
    }
    DayCalendar::setMonthNames(names);
}

QString MonthCalendar::MonthTitle() const
{
    return monthLabel()->text();
}

bool MonthCalendar::IsDayOfMonthShown(int dayOfMonth) const
{
    return dayOfMonth >= 1 && dayOfMonth <= QDate(yearShown(), monthShown(), 1).daysInMonth();
}

qint32 MonthCalendar::NormalDayColor() const
{
    return BgrFromColor(palette().color(QPalette::Base));
}

qint32 MonthCalendar::DayColor(int dayOfMonth) const
{
    return m_dayColours.value(dayOfMonth, NormalDayColor());
}

void MonthCalendar::SetDayColor(int dayOfMonth, qint32 colour)
{
    if (!IsDayOfMonthShown(dayOfMonth))
        return;
    m_dayColours.insert(dayOfMonth, colour);
    QTextCharFormat format;
    format.setBackground(ColorFromBgr(colour));
    setDateTextFormat(QDate(yearShown(), monthShown(), dayOfMonth), format);
}

void MonthCalendar::setCalDayHeader(const QString& text)
{
    setDayHeader(NameList(text));
}

void MonthCalendar::setDayNames(const QString& text)
{
    m_dayNames = NameList(text);
    setToolTip(LongText(Day()));
}

void MonthCalendar::setMonthNames(const QString& text)
{
    m_monthNames = NameList(text);
    ShowMonthNames();
    setToolTip(LongText(Day()));
}

void MonthCalendar::setCalTodayText(const QString& text)
{
    setTodayText(text);
}

QString MonthCalendar::LongText(DayNumber day) const
{
    return QStringLiteral("%1, %2 %3 %4")
        .arg(m_dayNames.value(Days::Weekday(day) - 1))
        .arg(Days::DayOfMonth(day))
        .arg(m_monthNames.value(Days::Month(day) - 1))
        .arg(Days::Year(day));
}
