/*
 * Forwards the loaders' calls to widgets it holds by reference. Most calls name a view kind, which
 * View turns into one of the three grids; columns go to the column view and bands to the week view
 * without one. It stores no settings or dates itself, so its answers are read from the widgets at
 * that moment.
 */
#pragma once
// The calendar window's title label and its day, column and week views as
// the view loaders see them (CalendarViewControls).

#include "calendar/CalendarViewControls.h"

class DayView;
class MultiDayView;
class QLabel;
class TimeGridView;

class CalendarWindowViews : public CalendarViewControls {
public:
    CalendarWindowViews(QLabel& title, DayView& day, MultiDayView& columns, MultiDayView& week);

    void SetTitle(const QString& title) override;
    CalendarItemTarget& Items(CalendarViewKind view) override;
    void RemoveAllItems(CalendarViewKind view) override;
    void SetSettings(CalendarViewKind view, const TimeGridSettings& settings) override;
    TimeGridSettings Settings(CalendarViewKind view) const override;
    void SetFirstDate(CalendarViewKind view, DayNumber date) override;
    DayNumber FirstDate(CalendarViewKind view) const override;
    void SetCurrentDate(CalendarViewKind view, DayNumber date) override;
    void RemoveAllColumns() override;
    void AddColumn(qint32 key, const QString& caption) override;
    void AddBand(int startMinutes, int endMinutes, DayNumber date, int unused, qint32 colour) override;

private:
    // Const, yet gives a view that can be changed, so the const getters can share it.
    TimeGridView& View(CalendarViewKind view) const;

    // Not owned: the label and the views must outlive this object.
    QLabel& m_title;
    DayView& m_day;
    MultiDayView& m_columns;
    MultiDayView& m_week;
};
