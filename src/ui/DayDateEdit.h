#pragma once
// The editors' drop-down date: a date field with a calendar under it,
// holding a day number. Its calendar's day header, month names, today
// button and the long form of the date (the field's tip) take their texts
// from the translator (TranslatableDateControl), not from the system's
// locale; weeks start on Sunday.
//
// Days set by code are shown as they stand, also before the first day the
// user may pick (a stored date that has passed); a day the user picks is
// held to the range. dayChangedByUser reports the user's own changes only.
//
// Ctrl+A selects the whole date, so typing replaces it. A typed date is
// taken as typed or not at all: text the field cannot read as a date, and
// a date outside the range, stay as the user typed them, on leaving the
// field and at Enter too, for the window's OK to refuse
// (DialogSupport::DatesRead) rather than to store the day shown before or
// the range's nearest end.

#include "services/DayNumber.h"
#include "services/TranslatableControls.h"

#include <QDateEdit>
#include <QPointer>
#include <QStringList>

class DayCalendar;

class DayDateEdit : public QDateEdit, public TranslatableDateControl {
    Q_OBJECT
public:
    explicit DayDateEdit(QWidget* parent = nullptr);

    // The days the user may pick.
    void setDayRange(DayNumber first, DayNumber last);
    DayNumber firstDay() const { return m_first; }
    DayNumber lastDay() const { return m_last; }

    // Shows the day; not counted as the user's change.
    void setDay(DayNumber day);
    DayNumber day() const;

    // The day written out with the translated names ("Monday, 14 January 2008").
    QString longText() const;
    DayCalendar* calendar() const { return m_calendar; }

    void setCalDayHeader(const QString& text) override;
    void setDayNames(const QString& text) override;
    void setMonthNames(const QString& text) override;
    void setCalTodayText(const QString& text) override;

    // A date typed in another common form ("18 Dec 2026", "Dec. 18, 2026",
    // "2026-12-18"), month names in English or the translated ones; an
    // invalid date when the text is none of them.
    QDate parseTyped(const QString& text) const;

    // The field takes such a date when the user ends the typing.
    QValidator::State validate(QString& text, int& pos) const override;

    // What the text the field holds came to.
    enum class Reading {
        Taken,       // the day shown, or a typed date now taken as the user's change
        NotADate,    // text that cannot be read as a date
        OutOfRange,  // a date outside the days the user may pick
    };
    // Takes a date typed over the field, as the user's change, when it is
    // one the field admits: a day of the range, or the day shown.
    Reading ReadTyped();

    // The control whose caption names the field in messages (a label or a
    // radio button); without one, the label that has the field as buddy.
    void setCaption(QWidget* caption) { m_caption = caption; }
    // The name of the field, without access key and colon ("Start Date").
    QWidget* captionControl() const { return m_caption.data(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

signals:
    void dayChangedByUser(DayNumber day);

private:
    void onDateChanged();
    void showRange(DayNumber earliestShown);
    bool takeTyped();
    // The date the text names, in the field's own form or a typed one.
    QDate typedDate() const;
    bool admits(DayNumber day) const;
    // The text shows a day the field holds: nothing typed waits to be taken.
    bool textTaken() const;

    DayNumber m_first;
    DayNumber m_last;
    bool m_fromCode = false;
    DayNumber m_reported = 0;
    QStringList m_dayNames;
    QStringList m_monthNames;
    DayCalendar* m_calendar;
    QPointer<QWidget> m_caption;
};
