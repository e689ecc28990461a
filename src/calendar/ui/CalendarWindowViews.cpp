// The calendar window's views for the loaders (CalendarWindowViews.h).

#include "calendar/ui/CalendarWindowViews.h"

#include "calendar/ui/DayView.h"
#include "calendar/ui/MultiDayView.h"

#include <QLabel>

CalendarWindowViews::CalendarWindowViews(QLabel& title, DayView& day, MultiDayView& columns, MultiDayView& week)
    : m_title(title)
    , m_day(day)
    , m_columns(columns)
    , m_week(week)
{
}

// Picks the widget that the calls taking a view kind work on. Day leaves the switch for the return
// below it, so a value outside the enumeration also ends at the day view.
TimeGridView& CalendarWindowViews::View(CalendarViewKind view) const
{
    switch (view) {
    case CalendarViewKind::Column: return m_columns;
    case CalendarViewKind::Week: return m_week;
    case CalendarViewKind::Day: break;
    }
    return m_day;
}

void CalendarWindowViews::SetTitle(const QString& title)
{
    m_title.setText(title);
}

// The view is itself the item target, so what a loader adds goes straight into the widget.
CalendarItemTarget& CalendarWindowViews::Items(CalendarViewKind view)
{
    return View(view);
}

void CalendarWindowViews::RemoveAllItems(CalendarViewKind view)
{
    View(view).RemoveAllItems();
    // AddBand fills only the week view, so only there do bands need clearing along with the items.
    if (view == CalendarViewKind::Week)
        m_week.RemoveAllBands();
}

void CalendarWindowViews::SetSettings(CalendarViewKind view, const TimeGridSettings& settings)
{
    View(view).SetSettings(settings);
}

TimeGridSettings CalendarWindowViews::Settings(CalendarViewKind view) const
{
    return View(view).Settings();
}

void CalendarWindowViews::SetFirstDate(CalendarViewKind view, DayNumber date)
{
    View(view).SetFirstDate(date);
}

DayNumber CalendarWindowViews::FirstDate(CalendarViewKind view) const
{
    return View(view).Grid().FirstDate();
}

// Turns the date into a day column counted from 1: with first date 100, date 102 gives 102 - 100 +
// 1 = 3. The week's first date must therefore be set before this call. SetCurrentDay moves a date
// outside the shown days to the nearest one.
void CalendarWindowViews::SetCurrentDate(CalendarViewKind view, DayNumber date)
{
    // Only the week view has a current day; the others show one day.
    if (view == CalendarViewKind::Week)
        m_week.SetCurrentDay(date - m_week.Grid().FirstDate() + 1);
}

void CalendarWindowViews::RemoveAllColumns()
{
    m_columns.RemoveAllColumns();
}

void CalendarWindowViews::AddColumn(qint32 key, const QString& caption)
{
    m_columns.AddColumn(key, caption);
}

void CalendarWindowViews::AddBand(int startMinutes, int endMinutes, DayNumber date, int unused, qint32 colour)
{
    m_week.AddBand(startMinutes, endMinutes, date, unused, colour);
}
