#include "routine/RoutineIdentity.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "schema/RoutineSchema.h"

#include <QUuid>

namespace RoutineIdentity {

namespace {

const QString kTable = QStringLiteral("Preferences");

void Store(db::Database& routine, const QString& identity)
{
    routine.execute(QStringLiteral("UPDATE Preferences SET %1 = ?")
                        .arg(db::quoteIdentifier(RoutineSchema::IdentityField().name)),
                    {identity});
}

} // namespace

QString Make()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString Of(db::Database& routine)
{
    const QString stored =
        routine.scalar(QStringLiteral("SELECT %1 FROM Preferences LIMIT 1")
                           .arg(db::quoteIdentifier(RoutineSchema::IdentityField().name)))
            .toString();
    if (stored.isEmpty())
        throw db::DbError(db::ErrMissingField,
                          QStringLiteral("The routine '%1' has no identity of its own.").arg(routine.path()));
    return stored;
}

void Give(db::Database& routine)
{
    const db::FieldDef& field = RoutineSchema::IdentityField();
    if (!routine.hasField(kTable, field.name))
        routine.addField(kTable, field);
    const QString stored =
        routine.scalar(QStringLiteral("SELECT %1 FROM Preferences LIMIT 1").arg(db::quoteIdentifier(field.name)))
            .toString();
    if (stored.isEmpty())
        Store(routine, Make());
}

void Renew(const QString& path)
{
    db::Database copy;
    try {
        copy = db::Database::open(path);
        if (!copy.hasTable(kTable) || !copy.hasField(kTable, RoutineSchema::IdentityField().name))
            return;
    } catch (const db::DbError&) {
        // Not a routine the program can read: nothing to give.
        return;
    }
    Store(copy, Make());
    copy.close();
}

} // namespace RoutineIdentity
