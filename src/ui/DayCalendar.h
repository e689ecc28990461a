#pragma once
// The calendar under a DayDateEdit: the month grid of Qt's calendar, with
// its own month bar, day header and today button so that their texts come
// from the translator. Weeks start on Sunday.

#include "services/DayNumber.h"

#include <QCalendarWidget>
#include <QStringList>

class QLabel;
class QPushButton;

class DayCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit DayCalendar(QWidget* parent = nullptr);

    // Seven short names, Sunday first; twelve month names, January first.
    void setDayHeader(const QStringList& names);
    void setMonthNames(const QStringList& names);
    void setTodayText(const QString& text);
    // Shows or hides the row of weekday names over the grid.
    void setDayHeaderVisible(bool visible);
    bool isDayHeaderVisible() const;

    QLabel* monthLabel() const { return m_month; }
    QPushButton* todayButton() const { return m_today; }
    QString dayHeaderText(int column) const;

    // Qt's hints count only its own grid; the pop-up is sized from them,
    // so they add our bar, header and button to keep all six weeks in view.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void showMonth();
    QSize withOurRows(QSize grid) const;

    QStringList m_monthNames;
    QLabel* m_month;
    QLayout* m_bar;
    QLayout* m_headerRow;
    QList<QLabel*> m_header;
    QPushButton* m_today;
};
