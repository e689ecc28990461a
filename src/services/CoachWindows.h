#pragma once
// The windows the coach's daily checklist and samples open, each added by
// its window's code at start-up to the installed registry (the main
// window installs one when it is made, unless one is installed already). A step
// whose window is not there yet stays disabled. The coach closes the child windows itself where a step
// asks for that, and sets the day the calendar and the journal open on.

#include "platform/Port.h"

#include <QString>

#include <functional>

struct CoachWindows : public Port<CoachWindows> {
    // The reports window on the daily-review session report with a session
    // (1 AM, 2 PM, 3 weekend), built and given the focus.
    std::function<void(short session)> DailyReviewSession;
    // The list view of past-due items.
    std::function<void()> PastDueList;
    // The support wizard on its list of insufficiently supported goals,
    // modal.
    std::function<void()> SupportWizard;
    // The calendar: Show opens it; ShowDay moves the open calendar to
    // CalendarCurrentDate and redraws it.
    std::function<void()> ShowCalendar;
    std::function<void()> CalendarShowDay;
    // The journal on JournalCurrentDate, redrawn and given the focus.
    std::function<void()> ShowJournal;
    // Opens an import file (the sample takes the place of an open one).
    std::function<void(const QString& path)> OpenImportFile;
};
