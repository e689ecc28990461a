#pragma once
// The calendar's pictures by number, one numbering for the time-grid views
// and the task list: a view item shows the status in slot 1, the kind of
// occurrence in slot 2 and performance tracking in slot 3; the task list
// shows 4 to 6 in its cells and 7 to 9 on the headers of its three picture
// columns.

namespace CalendarPicture {
enum : short {
    None = 0,
    Active = 1,
    Completed = 2,
    NotCompleted = 3,
    Occurrence = 4,
    Exception = 5,
    PerformanceTracked = 6,
    StatusHeader = 7,
    OccurrenceHeader = 8,
    PerformanceHeader = 9,
};
} // namespace CalendarPicture
