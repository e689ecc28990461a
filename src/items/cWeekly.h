#pragma once
// A weekly schedule: the days of the week kept as readable text in the
// user's language ("Mon, Thu"), and the picker that edits it. A day is
// chosen when its short name occurs in the text.

#include "platform/Port.h"

#include <QString>
#include <QStringList>
#include <array>

// The screen's weekly picker, filled in by the program (frmWeek) and by tests.
class WeekPicker : public Port<WeekPicker> {
public:
    virtual ~WeekPicker() = default;
    // Shows the picker with days (Sunday first) pre-set and leaves the
    // choice in days; answers false when the user cancelled.
    virtual bool Pick(std::array<bool, 7>& days) = 0;
};

class cWeekly {
public:
    QString Schedule;          // kept for the caller
    QString OriginalSchedule;  // where the picker starts; the result when cancelled

    // Shows the picker and answers the chosen schedule.
    QString GetSchedule();

    // The short day names ("Sun" .. "Sat") in the user's language.
    static QStringList ShortDayNames();
    // The days a schedule text names; the search is exact and case-sensitive.
    static std::array<bool, 7> DaysOf(const QString& schedule, const QStringList& shortNames);
    // The schedule text of the chosen days, Sunday first, joined by ", ".
    static QString TextOf(const std::array<bool, 7>& days, const QStringList& shortNames);
};
