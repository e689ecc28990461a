#include "routine/SortDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/FileFailure.h"
#include "platform/db/RowMap.h"
#include "platform/db/ScratchFileOwner.h"
#include "platform/FeedbackPort.h"
#include "platform/PrivateCreation.h"
#include "schema/RoutineSchema.h"
#include "services/cKVError.h"
#include "services/Goal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <utility>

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

namespace {

// The name the database in memory is opened by while it lives.
const QString& StandInName()
{
    static const QString name = QStringLiteral("memory:Vantrel2008.srt");
    return name;
}

// Where each table's rows are, [0] the task list's and [1] the list view's.
struct Places {
    bool InMemory[2] = {false, false};
    bool Lost[2] = {false, false};
    // Held while a table's rows are in memory.
    std::optional<db::Database> StandIn;
};

// Both tables live in the one file, and its failure (a commit it could not
// keep) can take either listing's rows.
void LoseTheFilesRows(Places& p)
{
    for (int table = 0; table < 2; ++table) {
        if (!p.InMemory[table])
            p.Lost[table] = true;
    }
}

Places& places();

// A commit of the file that fails as its last handle goes (a step that
// failed is unwinding, or a read let it go late) is a loss of the listings'
// rows like any other failure of the file: the database layer hands it
// here, and no one is told.
class SortFileOwner final : public db::ScratchFileOwner {
public:
    bool Owns(const QString& path) const override
    {
        const QString& sortFile = ProgramState::current().SortDBPath;
        return !sortFile.isEmpty() && QFileInfo(sortFile).absoluteFilePath() == path;
    }
    void LostCommit(const db::DbError&) noexcept override { LoseTheFilesRows(places()); }
};

Places& places()
{
    // Never destroyed: the database layer's own records of open files, which
    // the stand-in's closing reads, may be gone before a static made first.
    // Every step on the file asks for the places first, so the file has its
    // owner before any connection to it can lose a commit.
    static auto* p = [] {
        static auto* owner = new SortFileOwner;
        db::ScratchFileOwner::Register(*owner);
        return new Places;
    }();
    return *p;
}

int Index(bool theListView)
{
    return theListView ? 1 : 0;
}

const QString& TableOf(bool theListView)
{
    static const QString tables[] = {QStringLiteral("SortList"), QStringLiteral("SortList2")};
    return tables[Index(theListView)];
}

// The two tables of a listing, in a new file or in the stand-in.
void AppendTables(db::Database& d)
{
    d.appendTable(RoutineSchema::SortList());
    d.appendTable(RoutineSchema::SortList2());
}

// Makes the file with its two tables; a failure goes to the caller.
void MakeFile()
{
    HourglassGuard hourglass;
    // The rows are copies of the routine's items, titles and all.
    PrivateCreation::MakeFolder(QFileInfo(ProgramState::current().SortDBPath).absolutePath());
    db::Database d = db::Database::create(ProgramState::current().SortDBPath);
    AppendTables(d);
    d.close();
}

void PrepareFile(bool theListView)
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
        MakeFile();
    }
    // Without a condition the engine lets go of the table's pages, and its
    // indexes', at once rather than taking the rows out one by one; and in
    // this scratch file, whose rows are copies of the open routine's, the
    // pages let go are not first overwritten with zeros (the engine's
    // build here does that by default, which costs a write and a journal
    // copy of every page).
    db::Database d = db::Database::open(path);
    d.execute(QStringLiteral("PRAGMA secure_delete = OFF"));
    d.execute(QStringLiteral("DELETE FROM ") + TableOf(theListView));
    // Closed here, where a commit that fails is still this step's.
    d.close();
}

void PrepareInMemory(bool theListView)
{
    Places& p = places();
    if (!p.StandIn && db::Database::isOpenInProcess(StandInName())) {
        // A read of an earlier listing still holds it.
        p.StandIn.emplace(db::Database::open(StandInName()));
    } else if (!p.StandIn) {
        db::Database d = db::Database::createInMemory(StandInName());
        AppendTables(d);
        p.StandIn.emplace(std::move(d));
    }
    p.InMemory[Index(theListView)] = true;
    db::Database d = db::Database::open(StandInName());
    d.execute(QStringLiteral("DELETE FROM ") + TableOf(theListView));
}

} // namespace

QString PathOf(bool theListView)
{
    return places().InMemory[Index(theListView)] ? StandInName() : ProgramState::current().SortDBPath;
}

db::Database Open(bool theListView)
{
    return db::Database::open(PathOf(theListView));
}

bool Lost(bool theListView)
{
    return places().Lost[Index(theListView)];
}

bool TakeLoss(bool theListView, const AppError& failure)
{
    Places& p = places();
    if (p.InMemory[Index(theListView)])
        return false;
    const int number = failure.number();
    const bool ofTheFile = db::FileFailureOf(number) != db::FileFailure::None || number == db::ErrLocked
        || number == db::ErrNotADatabase || number == db::ErrRowNumbersUsedUp;
    if (!ofTheFile)
        return false;
    LoseTheFilesRows(p);
    return true;
}

void Prepare(bool theListView)
{
    Places& p = places();
    const int table = Index(theListView);
    if (!std::exchange(p.Lost[table], false)) {
        p.InMemory[table] = false;
        if (Guard(theListView, [&] { PrepareFile(theListView); })) {
            // Neither table left in memory: its pages go.
            if (!p.InMemory[0] && !p.InMemory[1])
                p.StandIn.reset();
            return;
        }
        p.Lost[table] = false;
    }
    PrepareInMemory(theListView);
}

void AddTo(const SortListRow& row)
{
    if (Lost(false))
        return;
    Trap("SortListAddTo", [&] {
        Guard(false, [&] {
            db::Database d = Open(false);
            SortListRow::Columns().insert(d, row);
            d.close();
        });
    });
}

void AddTo2(const SortListRow& row)
{
    if (Lost(true))
        return;
    auto add = [&] {
        db::Database d = Open(true);
        SortListRow::ListViewColumns().insert(d, row);
        d.close();
    };
    // No box here: the row is tried once more, and a second failure goes
    // to the caller.
    Guard(true, [&] { RetryOnce()(add); });
}

Fill::Fill(bool theListView)
    : m_listView(theListView)
{
    try {
        Guard(m_listView, [&] { m_file = std::make_unique<db::Database>(Open(m_listView)); });
    } catch (const db::DbError&) {
        // Each append meets the failure again and reports it as its own.
    }
}

Fill::~Fill()
{
    if (!m_file)
        return;
    // The last handle commits what the appends wrote; a commit the file
    // cannot keep is the table's loss, not a box.
    Trap("SortListAddTo", [&] { Guard(m_listView, [&] { m_file->close(); }); });
}

} // namespace SortDatabase
