#pragma once
// Set-up shared by the tests of the prediction frame: the engine's routine
// (today Wednesday 12 March 2025), builders of recurrence patterns, events
// stored with their first Recurrences row and no occurrence rows, and a run
// of the frame that records what its sink is handed.

#include "items/EngineFixture.h"

#include "engine/PredictionFrame.h"
#include "items/cEvent.h"
#include "items/cRecurrence.h"
#include "platform/db/RowMap.h"
#include "testsupport/RoutineBuilder.h"

#include <map>
#include <tuple>
#include <vector>

namespace predictiontest {

using namespace enginetest;

enum : short { Sun = 1, Mon, Tue, Wed, Thu, Fri, Sat, Weekday, WeekendDay };
enum : short { First = 1, Second, Third, Fourth, Last };

// A pattern from start that never ends (end rule 4, preset 0).
inline cRecurrence pattern(short style, short sub, DayNumber start, short every = 1)
{
    cRecurrence r;
    r.Pattern.RecStyle = style;
    r.Pattern.RecSubStyle = sub;
    r.Pattern.Every = every;
    r.Pattern.SDate = start;
    r.Pattern.ADateStyle = 4;
    r.Pattern.ADatePreset = 0;
    r.Pattern.ADate = start;
    r.STime = 37;
    r.Duration = 30;
    return r;
}
inline cRecurrence everyNDays(DayNumber start, short n) { return pattern(1, 1, start, n); }
inline cRecurrence everyWeekday(DayNumber start) { return pattern(1, 2, start, 0); }
// Days as letters Sunday to Saturday: "SMTWRFA".
inline cRecurrence weekly(DayNumber start, short every, const char* days)
{
    cRecurrence r = pattern(2, 1, start, every);
    const QString set = QString::fromLatin1(days);
    for (int weekday = Days::Sunday; weekday <= Days::Saturday; ++weekday)
        r.Pattern.Weekdays.set(weekday, set.contains(QLatin1Char("SMTWRFA"[weekday - Days::Sunday])));
    return r;
}
inline cRecurrence monthlyOnDays(DayNumber start, short every, const char* schedule)
{
    cRecurrence r = pattern(3, 4, start, every);
    r.Pattern.MonthDOM = QString::fromLatin1(schedule);
    return r;
}
inline cRecurrence monthlyNth(DayNumber start, short every, short week, short dayCode)
{
    cRecurrence r = pattern(3, 5, start, every);
    r.Pattern.MonthWOM = week;
    r.Pattern.MonthDOW = dayCode;
    return r;
}
inline cRecurrence yearlyOnDate(DayNumber start, short month, short day)
{
    cRecurrence r = pattern(4, 6, start, 0);
    r.Pattern.YearMonth = month;
    r.Pattern.YearDOM = day;
    return r;
}
inline cRecurrence yearlyNth(DayNumber start, short month, short week, short dayCode)
{
    cRecurrence r = pattern(4, 7, start, 0);
    r.Pattern.YearMonth = month;
    r.Pattern.YearWOM = week;
    r.Pattern.YearDOW = dayCode;
    return r;
}
inline cRecurrence endingOn(cRecurrence r, short rule, DayNumber end, short preset = 17)
{
    r.Pattern.ADateStyle = rule;
    r.Pattern.ADate = end;
    r.Pattern.ADatePreset = preset;
    return r;
}

// Every field of a pattern the frame walks or hands out, to compare.
inline auto PatternFields(const PredictedEvent& e)
{
    const RecurrencePattern& p = e.Pattern;
    // The schedule is held where the walk reads it.
    const QString schedule = p.kind() == RecurrencePattern::Kind::MonthlyOnDays ? p.MonthDOM : QString();
    return std::make_tuple(e.Id, e.EventStyle, e.ParentId, e.ParentType, e.PriorityId, e.ItemColor, e.Contents,
                           e.Notes, e.RecurrenceId, e.STime, e.Duration, e.PerformanceTrack, p.RecStyle,
                           p.RecSubStyle, p.Every, p.Weekdays, schedule, p.MonthWOM, p.MonthDOW, p.YearDOM,
                           p.YearWOM, p.YearDOW, p.YearMonth, p.SDate, p.ADateStyle, p.ADatePreset, p.ADate,
                           p.NumOccurrences);
}

// Event id to the dates the sink was handed for it, in the order handed.
using Predicted = std::map<int, std::vector<DayNumber>>;

class PredictionRoutine : public EngineRoutine {
protected:
    // A recurring event of the style under the parent, with the pattern as
    // its one Recurrences row; no occurrence is stored.
    int AddRecurring(short style, cRecurrence r, int parentId = 0, short parentType = 0)
    {
        RoutineBuilder::EventSpec spec = RecurringEvent(style);
        spec.parentId = parentId;
        spec.parentType = parentType;
        const int id = RoutineBuilder::AddEvent(file, spec);
        db::Database db = db::Database::open(file);
        r.EventId = id;
        cRecurrence::Columns().insert(db, r);
        return id;
    }

    // An active objective's row, shown in the calendar or not.
    static RoutineBuilder::GoalSpec Objective(bool showInCalendar)
    {
        return {.title = QStringLiteral("Objective"), .status = ItemStatus::Active, .archived = false,
                .showInCalendar = showInCalendar};
    }

    Predicted Predict(DayNumber first, DayNumber last, const CalendarFilter& filter = {},
                      std::vector<short> styles = {ItemTypeCode::Task, ItemTypeCode::Appointment},
                      bool* ran = nullptr)
    {
        PredictionRun run;
        run.TraceLabel = "frmCalendar - PredictWeekViewTaskRecurrences";
        run.EventStyles = std::move(styles);
        run.First = first;
        run.Last = last;
        run.Filter = filter;
        Predicted predicted;
        const bool reachedEnd = PredictionFrame::Run(run, [&](const PredictedEvent& e, DayNumber date) {
            EXPECT_GT(e.RecurrenceId, 0);
            predicted[e.Id].push_back(date);
        });
        if (ran)
            *ran = reachedEnd;
        return predicted;
    }
};

} // namespace predictiontest
