#include "routine/SortDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "routine/RoutineSchema.h"
#include "routine/cRoutine.h"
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

} // namespace SortDatabase

namespace {

// The twelve fields both tables share, in the order they are set.
void setCommonFields(db::Recordset& rs, const QString& ItemIdStr, short ItemType, const QString& Contents,
                     const QString& ADateStr, const QString& UserADateStr, short Status, qint32 PriorityId,
                     bool IsRecurring, bool IsException, bool IsPerformance)
{
    rs.setValue(QStringLiteral("ItemIdStr"), ItemIdStr);
    rs.setValue(QStringLiteral("ItemType"), ItemType);
    rs.setValue(QStringLiteral("Contents"), Contents);
    rs.setValue(QStringLiteral("ADateStr"), ADateStr);
    rs.setValue(QStringLiteral("UserADateStr"), UserADateStr);
    rs.setValue(QStringLiteral("Status"), Status);
    rs.setValue(QStringLiteral("PriorityId"), PriorityId);
    rs.setValue(QStringLiteral("IsRecurring"), IsRecurring);
    rs.setValue(QStringLiteral("IsException"), IsException);
    rs.setValue(QStringLiteral("IsPerformance"), IsPerformance);
}

} // namespace

void cRoutine::SortListPrepare(bool theListView)
{
    // The file is a scratch file: one that is missing, or whose tables are
    // not the declared ones, is made anew rather than failing every listing.
    const QString path = Goal::SortDBPath;
    if (!QFileInfo::exists(path) || !SortDatabase::HasItsTables(path)) {
        QFile::remove(path);
        SortListDBCreate();
    }
    db::Database d = db::Database::open(path);
    d.execute(theListView ? QStringLiteral("DELETE FROM SortList2 WHERE Id > 0")
                          : QStringLiteral("DELETE FROM SortList WHERE Id > 0"));
}

void cRoutine::SortListAddTo(const QString& ItemIdStr, short ItemType, const QString& Contents,
                             const QString& ADateStr, const QString& UserADateStr, short Status, qint32 PriorityId,
                             bool IsRecurring, bool IsException, bool IsPerformance, const QString& SubString,
                             qint32 ItemColor)
{
    Trap("SortListAddTo", [&] {
        db::Database d = db::Database::open(Goal::SortDBPath);
        db::Recordset rs = d.openRecordset(QStringLiteral("SortList"));
        rs.AddNew();
        setCommonFields(rs, ItemIdStr, ItemType, Contents, ADateStr, UserADateStr, Status, PriorityId, IsRecurring,
                        IsException, IsPerformance);
        rs.setValue(QStringLiteral("SubString"), SubString);
        rs.setValue(QStringLiteral("ItemColor"), ItemColor);
        rs.Update();
    });
}

void cRoutine::SortListAddTo2(const QString& ItemIdStr, short ItemType, const QString& Contents,
                              const QString& ADateStr, const QString& UserADateStr, short Status, qint32 PriorityId,
                              bool IsRecurring, bool IsException, bool IsPerformance, const QString& SubString,
                              qint32 ItemColor, bool IsArchived, short IconId)
{
    auto add = [&] {
        db::Database d = db::Database::open(Goal::SortDBPath);
        db::Recordset rs = d.openRecordset(QStringLiteral("SortList2"));
        rs.AddNew();
        setCommonFields(rs, ItemIdStr, ItemType, Contents, ADateStr, UserADateStr, Status, PriorityId, IsRecurring,
                        IsException, IsPerformance);
        rs.setValue(QStringLiteral("IsArchived"), IsArchived);
        rs.setValue(QStringLiteral("SubString"), SubString);
        rs.setValue(QStringLiteral("ItemColor"), ItemColor);
        rs.setValue(QStringLiteral("IconId"), IconId);
        rs.Update();
    };
    // No box here: the row is tried once more, and a second failure goes
    // to the caller.
    RetryOnce()(add);
}

void cRoutine::SortListDBCreate()
{
    Trap("cRoutine - CreateSortDB", [&] {
        HourglassGuard hourglass;
        QDir().mkpath(QFileInfo(Goal::SortDBPath).absolutePath());
        db::Database d = db::Database::create(Goal::SortDBPath);
        SortListTableCreate(d);
        SortListTable2Create(d);
    });
}

bool cRoutine::SortListTableCreate(db::Database& db)
{
    return Trap("cRoutine - SortListTableCreate", [&] { db.appendTable(RoutineSchema::SortList()); });
}

bool cRoutine::SortListTable2Create(db::Database& db)
{
    return Trap("cRoutine - SortListTable2Create", [&] { db.appendTable(RoutineSchema::SortList2()); });
}
