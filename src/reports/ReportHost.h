#pragma once
// The window a report is written on, as the item sections see it: the
// reports window and the item viewer. A section only ever asks for the
// unscheduled-contribution button to be shown (the individual report of a
// performance-tracked recurring task or appointment); the host hides it
// before each report it builds, so it stays hidden for every other report.

class ReportHost {
public:
    virtual ~ReportHost() = default;
    // Shows and enables the host's btnAddUnscheduled.
    virtual void ShowAddUnscheduled() = 0;
};
