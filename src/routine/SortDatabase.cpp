#include "routine/SortDatabase.h"

#include "platform/db/Database.h"
#include "routine/RoutineSchema.h"
#include "platform/FeedbackPort.h"
#include "services/Goal.h"
#include "services/cKVError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace SortDatabase {

QString DefaultPath()
{
    return Goal::GetCachePath() + QStringLiteral("Vantrel2008.srt");
}

bool HasItsTables(const QString& path)
{
    try {
        db::Database d = db::Database::open(path);
        for (const db::TableDef* def : {&RoutineSchema::SortList(), &RoutineSchema::SortList2()}) {
            if (!d.hasTable(def->name()) || d.fields(def->name()) != def->fields())
                return false;
        }
        return true;
    } catch (const db::DbError& e) {
        if (e.number() == db::ErrNotADatabase)
            return false;
        throw;
    }
}


namespace {

// The fields both tables share, in the order they are set, and the values
// of a row for them.
QStringList commonColumns()
{
    return {QStringLiteral("ItemIdStr"),  QStringLiteral("ItemType"),    QStringLiteral("Contents"),
            QStringLiteral("ADateStr"),   QStringLiteral("UserADateStr"), QStringLiteral("Status"),
            QStringLiteral("PriorityId"), QStringLiteral("IsRecurring"),  QStringLiteral("IsException"),
            QStringLiteral("IsPerformance")};
}

QVariantList commonValues(const SortListRow& r)
{
    return {r.ItemIdStr, r.ItemType, r.Contents, r.ADateStr, r.UserADateStr, r.Status, r.PriorityId,
            r.IsRecurring, r.IsException, r.IsPerformance};
}

} // namespace

void Prepare(bool theListView)
{
    // The file is a scratch file: one that is missing, or whose tables are
    // not the declared ones, is made anew rather than failing every listing.
    const QString path = Goal::SortDBPath;
    if (!QFileInfo::exists(path) || !HasItsTables(path)) {
        QFile::remove(path);
        Create();
    }
    db::Database d = db::Database::open(path);
    d.execute(theListView ? QStringLiteral("DELETE FROM SortList2 WHERE Id > 0")
                          : QStringLiteral("DELETE FROM SortList WHERE Id > 0"));
}

void AddTo(const SortListRow& row)
{
    Trap("SortListAddTo", [&] {
        db::Database d = db::Database::open(Goal::SortDBPath);
        d.append(QStringLiteral("SortList"),
                 commonColumns() << QStringLiteral("SubString") << QStringLiteral("ItemColor"),
                 commonValues(row) << row.SubString << row.ItemColor);
    });
}

void AddTo2(const SortListRow& row)
{
    auto add = [&] {
        db::Database d = db::Database::open(Goal::SortDBPath);
        d.append(QStringLiteral("SortList2"),
                 commonColumns() << QStringLiteral("IsArchived") << QStringLiteral("SubString")
                                 << QStringLiteral("ItemColor") << QStringLiteral("IconId"),
                 commonValues(row) << row.IsArchived << row.SubString << row.ItemColor << row.IconId);
    };
    // No box here: the row is tried once more, and a second failure goes
    // to the caller.
    RetryOnce()(add);
}

void Create()
{
    Trap("cRoutine - CreateSortDB", [&] {
        HourglassGuard hourglass;
        QDir().mkpath(QFileInfo(Goal::SortDBPath).absolutePath());
        db::Database d = db::Database::create(Goal::SortDBPath);
        CreateSortListTable(d);
        CreateSortList2Table(d);
    });
}

bool CreateSortListTable(db::Database& db)
{
    return Trap("cRoutine - SortListTableCreate", [&] { db.appendTable(RoutineSchema::SortList()); });
}

bool CreateSortList2Table(db::Database& db)
{
    return Trap("cRoutine - SortListTable2Create", [&] { db.appendTable(RoutineSchema::SortList2()); });
}

} // namespace SortDatabase
