#pragma once
// A recurrence with a value in every field of every pattern kind and of
// tracking, for the recurrence editor's tests: a daily pattern every three
// days, dated by hand (custom start), ending on an end date.
#include "items/cRecurrence.h"
#include "schema/ItemTypes.h"

#include "../items/GoalTestSupport.h"

namespace editortest {

inline cRecurrence FullRecurrence(const QString& file, short eventStyle = ItemTypeCode::Task)
{
    using goaltest::d;
    cRecurrence r;
    r.SetDefaults();
    r.FileName = file;
    r.EventStyle = eventStyle;
    r.CreateDate = d(2008, 1, 2);
    r.Pattern.RecStyle = 1;
    r.Pattern.RecSubStyle = 1;
    r.Pattern.Every = 3;
    r.Pattern.Weekdays.DoTue = r.Pattern.Weekdays.DoSat = true;
    r.Pattern.MonthDOM = QStringLiteral("05, 20");
    r.Pattern.MonthWOM = 3;
    r.Pattern.MonthDOW = 6;
    r.Pattern.YearMonth = 7;
    r.Pattern.YearDOM = 14;
    r.Pattern.YearWOM = 4;
    r.Pattern.YearDOW = 2;
    r.SDatePreset = DatePreset::Custom;
    r.Pattern.SDate = d(2008, 2, 4);
    r.Pattern.ADateStyle = 3;
    r.Pattern.ADatePreset = 9;
    r.Pattern.ADate = d(2008, 6, 30);
    r.Pattern.NumOccurrences = 42;
    r.STime = 41;
    r.Duration = 75;
    r.PerformanceTrack = true;
    r.ContributionQuestion = QStringLiteral("How many pages did you read?");
    r.ContributionGoal = 20;
    r.DestinationGoal = 600;
    r.IncreaseRate = 2.5f;
    r.MaxContribution = 40;
    r.MinContribution = 10;
    r.NumberStyle = 1;
    r.ContributionStyle = 2;
    r.IncreaseStyle = 1;
    r.IncreaseFrom = 2;
    return r;
}

} // namespace editortest
