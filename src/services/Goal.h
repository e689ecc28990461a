#pragma once
// The program-wide variables: dates, paths of the program's databases, the
// reporter's last answer. One place, so that tests can set them.

#include "services/DayNumber.h"

#include <QString>
#include <QStringList>

namespace Goal {

// The error reporter's last answer (see cKVError).
extern short LastErrorAction;

// Program-wide dates. TodayDate is set at start-up and when a routine is
// opened or created, and stays fixed while it is open; nothing else reads
// the system clock.
extern DayNumber TodayDate;
extern DayNumber CalendarCurrentDate;
extern DayNumber JournalCurrentDate;
constexpr DayNumber MaxDate = 109512;  // 30 October 2199, the open horizon
constexpr DayNumber MinDate = 29524;   // 30 October 1980

// Paths of the program's own databases and help.
extern QString HelpFilePath;
extern QString StringsDBPath;
extern QString SortDBPath;

// The names of the system's fonts, filled once at start-up.
extern QStringList FontNameCache;

} // namespace Goal
