// A priority's name and colour (PriorityTerms.h), read through the
// routine's one reader of table Priorities.

#include "routine/PriorityTerms.h"

#include "routine/RoutinePriorities.h"
#include "services/OpenRoutinePort.h"

namespace {

QString FileOrOpenRoutine(const QString& file)
{
    return file.isEmpty() ? OpenRoutinePort::current().FileName() : file;
}

} // namespace

QString GetPriorityTerm(qint32 thePriorityId, const QString& theFile)
{
    return RoutinePriorities::Term(FileOrOpenRoutine(theFile), thePriorityId);
}

qint32 GetPriorityColor(qint32 thePriorityId, const QString& theFile)
{
    return RoutinePriorities::Color(FileOrOpenRoutine(theFile), thePriorityId);
}
