/*
 * Creates, upgrades and locates the exchange database of a routine, and maps its two row types to
 * their tables. A missing file is built whole and an existing one is checked and completed in
 * place; both ways end in the same completion step, so old and new files come out with the same
 * tables. The inner functions throw, while the entry points that trap turn a failure into a
 * report. The cRoutine methods at the end only forward here.
 */
#include "routine/ExchangeDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "platform/FeedbackPort.h"
#include "routine/ExchangeFileName.h"
#include "routine/basNBBackup.h"
#include "routine/cRoutine.h"
#include "routine/RoutineFiles.h"
#include "schema/RoutineSchema.h"
#include "services/cKVError.h"

#include <QFileInfo>

namespace ExchangeDatabase {

QString PathFor(const QString& routineFile)
{
    return ExchangeFileName(routineFile);
}

const db::RowMap<DateBookRow>& DateBookRow::Columns()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const db::RowMap<DateBookRow> map(RoutineSchema::DateBook(), {
        VANTREL_COLUMN(DateBookRow, Alarm),
        VANTREL_COLUMN(DateBookRow, AlarmUnit),
        VANTREL_COLUMN(DateBookRow, AlarmAdvanceTime),
        VANTREL_COLUMN(DateBookRow, Description),
        VANTREL_COLUMN(DateBookRow, StartTime),
        VANTREL_COLUMN(DateBookRow, EndTime),
        VANTREL_COLUMN(DateBookRow, Note),
        VANTREL_COLUMN(DateBookRow, RepeatType),
        VANTREL_COLUMN(DateBookRow, RepeatInterval),
        VANTREL_COLUMN(DateBookRow, RepeatEndDate),
        VANTREL_COLUMN(DateBookRow, RepeatExtraInfo),
        VANTREL_COLUMN(DateBookRow, ExceptionDate),
        VANTREL_COLUMN(DateBookRow, RecordAdded),
        VANTREL_COLUMN(DateBookRow, ExportKey, db::col::InsertOnly{}),
    });
    return map;
}

const db::RowMap<ToDoRow>& ToDoRow::Columns()
{
    static const db::RowMap<ToDoRow> map(RoutineSchema::ToDo(), {
        VANTREL_COLUMN(ToDoRow, Category),
        VANTREL_COLUMN(ToDoRow, Completed),
        VANTREL_COLUMN(ToDoRow, Description),
        VANTREL_COLUMN(ToDoRow, DueDate),
        VANTREL_COLUMN(ToDoRow, Note),
        VANTREL_COLUMN(ToDoRow, Priority),
        VANTREL_COLUMN(ToDoRow, RecordAdded),
        VANTREL_COLUMN(ToDoRow, ExportKey, db::col::InsertOnly{}),
    });
    return map;
}

} // namespace ExchangeDatabase

namespace ExchangeDatabase {

namespace {

// Has to equal the column's name in the schema: Complete finds the field definition to add by
// comparing names with it.
const QString kKey = QStringLiteral("ExportKey");

bool CreateDateBookTable(db::Database& db)
{
    // Answers false when the table could not be added; the failure is reported under the label and
    // does not reach the caller.
    return Trap("cRoutine - CreatePalmDateBookTable", [&] { db.appendTable(RoutineSchema::DateBook()); });
}

bool CreateToDoTable(db::Database& db)
{
    return Trap("cRoutine - CreatePalmToDoTable", [&] { db.appendTable(RoutineSchema::ToDo()); });
}

// What an exchange database needs beyond its rows: both tables, and in
// each the key column with its index, and the table of the routines that
// sent rows. Older files lack the key column and that table.
void Complete(db::Database& d)
{
    for (const db::TableDef* table : {&RoutineSchema::DateBook(), &RoutineSchema::ToDo()}) {
        if (!d.hasTable(table->name())) {
            d.appendTable(*table);
        } else if (!d.hasField(table->name(), kKey)) {
            // The column is taken from the schema's own definition, so an upgraded table gets the
            // same field as a newly made one.
            for (const db::FieldDef& field : table->fields()) {
                if (field.name == kKey)
                    d.addField(table->name(), field);
            }
        }
        // Asked for on every pass, because the index may be missing even where the table and
        // column exist. It has to follow the branches above, which make sure the column is there.
        d.createIndex(table->name(), {kKey});
    }
    if (!d.hasTable(RoutineSchema::Senders().name()))
        d.appendTable(RoutineSchema::Senders());
}

void Build(const QString& thePath)
{
    HourglassGuard hourglass;
    const QString work = RoutineFiles::CreationWorkPath(thePath);
    {
        // Clears what an interrupted build may have left under the work name, so the new file does
        // not start beside an old journal.
        RoutineFiles::RemoveWithJournal(work);
        db::Database d = db::Database::create(work, db::Database::NewFile::WorkFile);
        db::Transaction t(d);
        Complete(d);
        t.commit();
        d.close();
    }
    // The order matters: the database is closed, its contents are synced, and only then does it
    // take the final name, so that name never stands for a half-written file.
    RoutineFiles::SyncFile(work);
    RoutineFiles::MoveIntoPlace(work, thePath);
}

void CreateFile(const QString& thePath)
{
    Trap("cRoutine - CreatePalmDB", [&] { Build(thePath); });
}

} // namespace

QString Prepare(const QString& routineFile)
{
    const QString path = PathFor(routineFile);
    if (!QFileInfo::exists(path)) {
        Build(path);
        return path;
    }
    // The add-in is configured with this path, so an existing file keeps
    // its place; what it lacks is added before the export writes. One whose
    // tables another program made or changed is left as it is.
    db::Database d = db::Database::open(path);
    // Comes before the transaction, so a file refused here has had nothing added to it.
    RoutineSchema::ExchangeTables().check(d);
    db::Transaction t(d);
    Complete(d);
    t.commit();
    d.close();
    return path;
}

QString GetPalmDBFilename(const QString& routineFile)
{
    // Prepare's answer is lost when it throws, so the path is worked out again below and returned
    // either way.
    Trap("cRoutine - CreatePalmDB", [&] { Prepare(routineFile); });
    return PathFor(routineFile);
}

} // namespace ExchangeDatabase

QString cRoutine::GetPalmDBFilename()
{
    return ExchangeDatabase::GetPalmDBFilename(FileName);
}

void cRoutine::CreatePalmDB(const QString& thePath)
{
    ExchangeDatabase::CreateFile(thePath);
}

bool cRoutine::CreatePalmDateBookTable(db::Database& db)
{
    return ExchangeDatabase::CreateDateBookTable(db);
}

bool cRoutine::CreatePalmToDoTable(db::Database& db)
{
    return ExchangeDatabase::CreateToDoTable(db);
}
