#pragma once
// The calendar window's month calendar: a month of days, weeks starting on
// Sunday, with its own day header, month title and Today button whose texts
// come from the translator (TranslatableDateControl), never from the
// system's locale. Its day is set by code and picked by the user, and both
// raise dayChanged.
//
// When it is first shown, each time its month changes and whenever asked
// again, it clears its day colours and asks for those of the month it
// shows (dayInfoRequested); the answer colours days through DayColorTarget.
// Shown again on a month it has asked for, it keeps the colours it has.
// From 3120 twips wide its title shows the month's whole name (the wide
// display), below that the name cut to three letters.

#include "calendar/DayColorTarget.h"
#include "ui/DayCalendar.h"
#include "services/TranslatableControls.h"

#include <QHash>
#include <QStringList>

class MonthCalendar : public DayCalendar, public TranslatableDateControl, public DayColorTarget {
    Q_OBJECT
public:
    explicit MonthCalendar(QWidget* parent = nullptr);

    DayNumber Day() const;
    // Shows the day, turning to its month; raises dayChanged when it differs.
    void SetDay(DayNumber day);

    // The month shown, 1 to 12, and its year.
    int Month() const { return monthShown(); }
    int Year() const { return yearShown(); }
    // Clears the day colours and asks for those of the month shown.
    void RequestDayInfo();

    // The wide display: whole month names in the title.
    bool WideDisplay() const { return m_wide; }
    void SetWideDisplay(bool wide);
    // Whether a calendar of that many pixels is wide: 3120 twips or more.
    static bool IsWideWidth(int pixels);
    QString MonthTitle() const;

    // DayColorTarget, on the days of the month shown.
    qint32 NormalDayColor() const override;
    qint32 DayColor(int dayOfMonth) const override;
    void SetDayColor(int dayOfMonth, qint32 colour) override;

    // TranslatableDateControl.
    void setCalDayHeader(const QString& text) override;
    void setDayNames(const QString& text) override;
    void setMonthNames(const QString& text) override;
    void setCalTodayText(const QString& text) override;
    // The day written out with the translated names ("Monday, 14 December 2026").
    QString LongText(DayNumber day) const;

signals:
    void dayChanged(DayNumber day);
    void dayInfoRequested(int month, int year);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowMonthNames();
    bool IsDayOfMonthShown(int dayOfMonth) const;

    QStringList m_dayNames;
    QStringList m_monthNames;
    bool m_wide = false;
    QHash<int, qint32> m_dayColours;
    // Whether the month shown has been asked for since it was turned to.
    bool m_answered = false;
};
