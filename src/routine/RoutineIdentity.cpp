/*
 * Gives a routine's Preferences row its random identity, and uses that identity to tell whether
 * the file has fallen behind what it once sent. NoteSender writes the routine's stored change
 * count into the exchange database under the identity, and IsBehindItsSendings later compares that
 * note with the count the file holds then. NoteSender goes through Of, which throws when there is
 * no identity, so Give has to come before it.
 */
#include "routine/RoutineIdentity.h"

#include "platform/db/CommitStamp.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "routine/ExchangeFileName.h"
#include "schema/RoutineSchema.h"

#include <QFileInfo>
#include <QUuid>

namespace RoutineIdentity {

namespace {

const QString kTable = QStringLiteral("Preferences");

void Store(db::Database& routine, const QString& identity)
{
    // The field's name is quoted into the text because SQL binds values only. Without a WHERE, the
    // statement relies on Preferences having a single row.
    routine.execute(QStringLiteral("UPDATE Preferences SET %1 = ?")
                        .arg(db::quoteIdentifier(RoutineSchema::IdentityField().name)),
                    {identity});
}

// The identity the routine holds: empty when it has none yet.
QString Stored(db::Database& routine)
{
    return routine
        .scalar(QStringLiteral("SELECT %1 FROM Preferences LIMIT 1")
                    .arg(db::quoteIdentifier(RoutineSchema::IdentityField().name)))
        .toString();
}

} // namespace

QString Make()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString Of(db::Database& routine)
{
    const QString stored = Stored(routine);
    if (stored.isEmpty())
        throw db::DbError(db::ErrMissingField,
                          QStringLiteral("The routine '%1' has no identity of its own.").arg(routine.path()));
    return stored;
}

void Give(db::Database& routine)
{
    const db::FieldDef& field = RoutineSchema::IdentityField();
    // The field must exist before Stored names it in its SELECT.
    if (!routine.hasField(kTable, field.name))
        routine.addField(kTable, field);
    if (Stored(routine).isEmpty())
        Store(routine, Make());
}

namespace {

// The count of the changes the file has stored: 0 for a file never written.
qint64 StoredChanges(db::Database& d)
{
    const QString table = QString::fromLatin1(db::kCommitStampTable);
    if (!d.hasTable(table))
        return 0;
    return d.scalar(QStringLiteral("SELECT Commits FROM %1").arg(db::quoteIdentifier(table))).toLongLong();
}

} // namespace

void NoteSender(db::Database& exchange, db::Database& routine)
{
    const QString identity = Of(routine);
    const qint64 changes = StoredChanges(routine);
    // No row updated means this identity's first sending, so one is appended; later sendings
    // overwrite its count.
    if (exchange.execute(QStringLiteral("UPDATE tblSenders SET Commits = ? WHERE RoutineIdentity = ?"),
                         {changes, identity})
        == 0)
        exchange.append(QStringLiteral("tblSenders"), {QStringLiteral("RoutineIdentity"), QStringLiteral("Commits")},
                        {identity, changes});
}

bool IsBehindItsSendings(db::Database& routine, const QString& routinePath)
{
    const QString exchangePath = ExchangeFileName(routinePath);
    if (!QFileInfo::exists(exchangePath) || !routine.hasField(kTable, RoutineSchema::IdentityField().name))
        return false;
    const QString identity = Stored(routine);
    if (identity.isEmpty())
        return false;
    // Read outside the try, so a failure in the routine itself reaches the caller; only database
    // errors from the exchange file turn into false.
    const qint64 changes = StoredChanges(routine);
    try {
        db::Database exchange = db::Database::open(exchangePath, db::Access::ReadOnly);
        if (!exchange.hasTable(QStringLiteral("tblSenders")))
            return false;
        const QVariant sent =
            exchange.scalar(QStringLiteral("SELECT Commits FROM tblSenders WHERE RoutineIdentity = ?"), {identity});
        // Null means no count noted for this identity. Equal counts are not behind: with 40 sent,
        // a file at 40 gives false, one at 35 true.
        return !sent.isNull() && sent.toLongLong() > changes;
    } catch (const db::DbError&) {
        return false;
    }
}

void Renew(db::Database& routine)
{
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
    // Outside the try, so a failed write is thrown and not taken for a file that is no routine.
    Store(copy, Make());
    copy.close();
}

} // namespace RoutineIdentity
