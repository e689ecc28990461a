// The user's date formats and the report time frame.

#include "routine/cRoutine.h"

#include "routine/UserDateFormat.h"
#include "services/Goal.h"
#include "services/modFuncs.h"

QString cRoutine::GetUserDateFormat(DayNumber theDate) const
{
    return ::GetUserDateFormat(*this, theDate);
}

void cRoutine::UpdateReportTimeFrameDates()
{
    // None and custom keep the dates last chosen in the preferences.
    if (ReportTimeFrame == 0 || ReportTimeFrame == 15)
        return;
    ReportSDate = modFuncs::GetTimeFrameStartDate(ReportTimeFrame);
    ReportEDate = modFuncs::GetTimeFrameEndDate(ReportTimeFrame);
}
