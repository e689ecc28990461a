// A priority's one-character name and colour, read from table Priorities.

#include "routine/RoutinePriorities.h"
#include "routine/cRoutine.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "services/cKVError.h"

namespace {

// The value of one column of the priority's row; Null when there is no
// such row. A row whose column is Null is a failure, as it was before.
QVariant PriorityValue(const QString& file, qint32 priorityId, const QString& column)
{
    db::Database d = db::Database::open(file);
    db::Query q(d, QStringLiteral("SELECT * FROM Priorities WHERE Id = ?"), {priorityId});
    if (!q.next())
        return {};
    const QVariant value = q.value(q.column(column));
    if (!value.isValid())
        throw AppError(94, QStringLiteral("Invalid use of Null"));
    return value;
}

} // namespace

QString RoutinePriorities::Term(const QString& theFile, qint32 thePriorityId)
{
    QString term;
    Trap("cRoutine - GetPriorityTerm",
         [&] { term = PriorityValue(theFile, thePriorityId, QStringLiteral("Name")).toString(); });
    return term;
}

qint32 RoutinePriorities::Color(const QString& theFile, qint32 thePriorityId)
{
    qint32 color = 0;
    Trap("cRoutine - GetPriorityColor",
         [&] { color = qint32(PriorityValue(theFile, thePriorityId, QStringLiteral("Color")).toLongLong()); });
    return color;
}

QString cRoutine::GetPriorityTerm(qint32 thePriorityId, const QString& theFile)
{
    return RoutinePriorities::Term(theFile.isEmpty() ? FileName : theFile, thePriorityId);
}

qint32 cRoutine::GetPriorityColor(qint32 thePriorityId, const QString& theFile)
{
    return RoutinePriorities::Color(theFile.isEmpty() ? FileName : theFile, thePriorityId);
}
