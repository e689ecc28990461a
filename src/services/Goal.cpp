#include "services/Goal.h"

namespace Goal {

short LastErrorAction = 0;
DayNumber TodayDate = 0;
DayNumber CalendarCurrentDate = 0;
DayNumber JournalCurrentDate = 0;
QString HelpFilePath;
QString StringsDBPath;
QString SortDBPath;
QStringList FontNameCache;

} // namespace Goal
