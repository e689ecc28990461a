#pragma once
// A monthly schedule: days of the month kept as text ("01, 15, Last Day"),
// two digits a day in the order 1 to 31 and then the last-day text of the
// user's language, and the picker that edits it. Monthly recurrences and
// review schedules hold such texts; the pattern walk reads them the same way.

#include "platform/Port.h"

#include <QString>
#include <array>

// The screen's monthly picker, filled in by the program (frmMonth) and by tests.
class MonthPicker : public Port<MonthPicker> {
public:
    virtual ~MonthPicker() = default;
    // Shows the picker with days pre-set (index 0 to 30 the days 1 to 31,
    // index 31 the last day) and leaves the choice in days; answers false
    // when the user cancelled.
    virtual bool Pick(std::array<bool, 32>& days) = 0;
};

class cMonthly {
public:
    QString Schedule;          // kept for the caller
    QString OriginalSchedule;  // where the picker starts; the result when cancelled

    // Shows the picker and answers the chosen schedule.
    QString GetSchedule();

    // The text a schedule holds for the last day of a month, the interface
    // text of "frmMonth.btnLastDay" in the user's language.
    static QString LastDayText();
    // The days a schedule names: "01" .. "31" and the last-day text occur in
    // it (exact, case-sensitive search).
    static std::array<bool, 32> DaysOf(const QString& schedule, const QString& lastDayText);
    // The schedule text of the chosen days, joined by ", ".
    static QString TextOf(const std::array<bool, 32>& days, const QString& lastDayText);
};
