#pragma once
// What the translator sets on the program's date and colour widgets: the
// drop-down date widget's calendar texts and the colour button's palette
// button text. The widgets implement these; the translator knows nothing
// else of them. DayNames, MonthNames and CalDayHeader are lists separated
// by commas, Sunday and January first.

#include <QString>

class TranslatableDateControl {
public:
    virtual ~TranslatableDateControl() = default;
    virtual void setCalDayHeader(const QString& text) = 0;
    virtual void setDayNames(const QString& text) = 0;
    virtual void setMonthNames(const QString& text) = 0;
    virtual void setCalTodayText(const QString& text) = 0;
};

class TranslatableColorControl {
public:
    virtual ~TranslatableColorControl() = default;
    virtual void setPalButtonText(const QString& text) = 0;
};
