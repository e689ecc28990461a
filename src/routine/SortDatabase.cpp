#include "routine/SortDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "platform/FeedbackPort.h"
#include "platform/PrivateCreation.h"
#include "schema/RoutineSchema.h"
#include "services/cKVError.h"
#include "services/Goal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#define VANTREL_SORT_LIST_COLUMNS                                                                              \
    VANTREL_COLUMN(SortListRow, ItemIdStr), VANTREL_COLUMN(SortListRow, ItemType),                              \
        VANTREL_COLUMN(SortListRow, Contents), VANTREL_COLUMN(SortListRow, ADateStr),                           \
        VANTREL_COLUMN(SortListRow, UserADateStr), VANTREL_COLUMN(SortListRow, Status),                         \
        VANTREL_COLUMN(SortListRow, PriorityId), VANTREL_COLUMN(SortListRow, IsRecurring),                      \
        VANTREL_COLUMN(SortListRow, IsException), VANTREL_COLUMN(SortListRow, IsPerformance),                   \
        VANTREL_COLUMN(SortListRow, SubString), VANTREL_COLUMN(SortListRow, ItemColor)

const db::RowMap<SortListRow>& SortListRow::Columns()
{
    static const db::RowMap<SortListRow> map(RoutineSchema::SortList(), {VANTREL_SORT_LIST_COLUMNS});
    return map;
}

const db::RowMap<SortListRow>& SortListRow::ListViewColumns()
{
    static const db::RowMap<SortListRow> map(RoutineSchema::SortList2(), {
        VANTREL_SORT_LIST_COLUMNS,
        VANTREL_COLUMN(SortListRow, IsArchived),
        VANTREL_COLUMN(SortListRow, IconId),
    });
    return map;
}

#undef VANTREL_SORT_LIST_COLUMNS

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



void Prepare(bool theListView)
{
    // The file is a scratch file: one that is missing, or whose tables are
    // not the declared ones, is made anew rather than failing every listing.
    // One that others can read (made by an earlier build) is made anew too:
    // its rows are copies of the routine's items.
    const QString path = ProgramState::current().SortDBPath;
    const QFileInfo file(path);
    const auto othersMayRead = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
        | QFileDevice::WriteOther;
    if (!file.exists() || (file.permissions() & othersMayRead) || !HasItsTables(path)) {
        QFile::remove(path);
        Create();
    }
    // Without a condition the engine lets go of the table's pages, and its
    // indexes', at once rather than taking the rows out one by one; and in
    // this scratch file, whose rows are copies of the open routine's, the
    // pages let go are not first overwritten with zeros (the engine's
    // build here does that by default, which costs a write and a journal
    // copy of every page).
    db::Database d = db::Database::open(path);
    d.execute(QStringLiteral("PRAGMA secure_delete = OFF"));
    d.execute(theListView ? QStringLiteral("DELETE FROM SortList2") : QStringLiteral("DELETE FROM SortList"));
}

void AddTo(const SortListRow& row)
{
    Trap("SortListAddTo", [&] {
        db::Database d = db::Database::open(ProgramState::current().SortDBPath);
        SortListRow::Columns().insert(d, row);
    });
}

void AddTo2(const SortListRow& row)
{
    auto add = [&] {
        db::Database d = db::Database::open(ProgramState::current().SortDBPath);
        SortListRow::ListViewColumns().insert(d, row);
    };
    // No box here: the row is tried once more, and a second failure goes
    // to the caller.
    RetryOnce()(add);
}

Fill::Fill()
{
    try {
        m_file = std::make_unique<db::Database>(db::Database::open(ProgramState::current().SortDBPath));
    } catch (const db::DbError&) {
        // Each append meets the failure again and reports it as its own.
    }
}

Fill::~Fill() = default;

void Create()
{
    Trap("cRoutine - CreateSortDB", [&] {
        HourglassGuard hourglass;
        // The rows are copies of the routine's items, titles and all.
        PrivateCreation::MakeFolder(QFileInfo(ProgramState::current().SortDBPath).absolutePath());
        db::Database d = db::Database::create(ProgramState::current().SortDBPath);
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
