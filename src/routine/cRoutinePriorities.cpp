// A priority's one-character name and colour, read from table Priorities.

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

QString cRoutine::GetPriorityTerm(qint32 thePriorityId, const QString& theFile)
{
    QString term;
    Trap("cRoutine - GetPriorityTerm", [&] {
        term = PriorityValue(theFile.isEmpty() ? FileName : theFile, thePriorityId, QStringLiteral("Name"))
                   .toString();
    });
    return term;
}

qint32 cRoutine::GetPriorityColor(qint32 thePriorityId, const QString& theFile)
{
    qint32 color = 0;
    Trap("cRoutine - GetPriorityColor", [&] {
        color = qint32(
            PriorityValue(theFile.isEmpty() ? FileName : theFile, thePriorityId, QStringLiteral("Color"))
                .toLongLong());
    });
    return color;
}
