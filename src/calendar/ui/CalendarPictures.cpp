/*
 * Looks up icon names by number, giving an empty string for a number outside the tables.
 */
#include "calendar/ui/CalendarPictures.h"

namespace CalendarPictures {

namespace {

// Order matters: picture n is entry n - 1, so 1 gives active and 9 performance-header.
const char* const Names[LastPicture] = {"active",         "completed",        "not-completed",
                                        "recurring",      "exception",        "performance",
                                        "status-header",  "recurring-header", "performance-header"};
const char* const MarkNames[MarkCount] = {"mark-clear", "mark-ticked", "mark-crossed"};

} // namespace

QString Name(int number)
{
    return number >= 1 && number <= LastPicture ? QLatin1String(Names[number - 1]) : QString();
}

QString MarkName(int mark)
{
    return mark >= 0 && mark < MarkCount ? QLatin1String(MarkNames[mark]) : QString();
}

} // namespace CalendarPictures
