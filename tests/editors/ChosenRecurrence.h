#pragma once
// The recurrence dialog of the editors' kill children, confirmed with one
// of two patterns: a task every Monday and Thursday, 4 times, all before
// today (31 January 2008), or an appointment every day, never ending, from
// three days before today. The dates up to today are stored at once.

#include "engine/RecurrenceRange.h"
#include "items/DatePresets.h"
#include "items/RecurrenceEditorPort.h"
#include "items/cRecurrence.h"
#include "services/DayNumber.h"

#include <QDate>

class ChosenRecurrence : public RecurrenceEditorPort {
public:
    explicit ChosenRecurrence(bool weekly)
        : m_weekly(weekly)
    {
    }
    void Show(cRecurrence& r, EditorMode) override
    {
        const DayNumber start = Days::FromDate(m_weekly ? QDate(2008, 1, 7) : QDate(2008, 1, 29));
        r.Pattern.Every = 1;
        r.Pattern.SDate = start;
        r.SDatePreset = DatePreset::Custom;
        if (m_weekly) {
            r.Pattern.RecStyle = 2;
            r.Pattern.Weekdays.DoMon = true;
            r.Pattern.Weekdays.DoThu = true;
            r.Pattern.ADateStyle = 2;
            r.Pattern.NumOccurrences = 4;
            r.Pattern.ADatePreset = DatePreset::Custom;
        } else {
            r.Pattern.RecStyle = 1;
            r.Pattern.RecSubStyle = 1;
            r.Pattern.ADateStyle = 4;
            r.Pattern.ADatePreset = 0;
            r.Pattern.ADate = start;
        }
        RecurrenceRange::CalcDateRangeInfo(r);
        r.WasCancelled = false;
        r.WasRemoved = false;
    }

private:
    bool m_weekly;
};
