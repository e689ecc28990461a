#include "services/Goal.h"

namespace Goal {

// Bound to the one program state before any code runs.
short& LastErrorAction = ProgramStateStorage::instance.LastErrorAction;
DayNumber& TodayDate = ProgramStateStorage::instance.TodayDate;
DayNumber& CalendarCurrentDate = ProgramStateStorage::instance.CalendarCurrentDate;
DayNumber& JournalCurrentDate = ProgramStateStorage::instance.JournalCurrentDate;
QString& HelpFilePath = ProgramStateStorage::instance.HelpFilePath;
QString& StringsDBPath = ProgramStateStorage::instance.StringsDBPath;
QString& SortDBPath = ProgramStateStorage::instance.SortDBPath;
QStringList& FontNameCache = ProgramStateStorage::instance.FontNameCache;

} // namespace Goal
