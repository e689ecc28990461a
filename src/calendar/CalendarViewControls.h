#pragma once
// The calendar window's title and its three time-grid views (the day view,
// the column view and the week view) as the view loaders set them up and
// fill them. The window implements it over its controls; the tests record
// it.

#include "calendar/CalendarItemTarget.h"
#include "calendar/TimeGrid.h"

#include <QString>

// A view by the number the window keeps in pubCurView.
enum class CalendarViewKind : short { Day = 1, Column = 2, Week = 3 };

class CalendarViewControls {
public:
    virtual ~CalendarViewControls() = default;

    virtual void SetTitle(const QString& title) = 0;

    virtual CalendarItemTarget& Items(CalendarViewKind view) = 0;
    virtual void RemoveAllItems(CalendarViewKind view) = 0;
    // What the set-up hands each view from the routine's preferences, in
    // one value; the busy bar is the day view's alone.
    virtual void SetSettings(CalendarViewKind view, const TimeGridSettings& settings) = 0;
    virtual TimeGridSettings Settings(CalendarViewKind view) const = 0;
    // The day the view shows: the day and column views' only day, the week
    // view's Sunday; read back as it was given.
    virtual void SetFirstDate(CalendarViewKind view, DayNumber date) = 0;
    virtual DayNumber FirstDate(CalendarViewKind view) const = 0;
    // The calendar's date among the days the view shows: the week view
    // marks its column in the header until the user picks another day.
    virtual void SetCurrentDate(CalendarViewKind view, DayNumber date) = 0;

    // The column view's columns.
    virtual void RemoveAllColumns() = 0;
    virtual void AddColumn(qint32 key, const QString& caption) = 0;

    // The week view's shaded bands; the view forgets them with its items.
    // The fourth value is always 0.
    virtual void AddBand(int startMinutes, int endMinutes, DayNumber date, int unused, qint32 colour) = 0;
};
