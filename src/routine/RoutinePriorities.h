#pragma once
// A priority's one-character name and colour, read from table Priorities of
// a routine file: "" and 0 for an id without a row. A failure shows the
// error box under the routine's labels and answers the same defaults. Each
// costs one opening of the file, which shares the connection of a caller
// that holds the file open.

#include <QString>

namespace RoutinePriorities {

QString Term(const QString& theFile, qint32 thePriorityId);
qint32 Color(const QString& theFile, qint32 thePriorityId);

} // namespace RoutinePriorities
