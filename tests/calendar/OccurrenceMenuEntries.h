#pragma once
// The occurrences menu's entries as one string, in the order of the menu:
// "1" on, "0" off and "-" for an entry the states leave out, so a table of
// cases reads the whole menu at a glance.

#include "selection/OccurrenceMenu.h"

#include <QString>

#include <string>

namespace calendartest {

inline std::string MenuEntries(const OccurrenceMenu::States& states)
{
    std::string s;
    for (const char* name : {"View", "ViewGraph", "Edit", "Modify", "Activate", "Completed", "NotCompleted",
                             "DeleteOccurrence", "DeleteException"}) {
        const auto it = states.find(QStringLiteral("mnuOccurrences") + QLatin1String(name));
        s += it == states.end() ? '-' : (it->second ? '1' : '0');
    }
    return s;
}

} // namespace calendartest
