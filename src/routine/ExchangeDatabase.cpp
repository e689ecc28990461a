#include "routine/ExchangeDatabase.h"

#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "platform/FeedbackPort.h"
#include "routine/basNBBackup.h"
#include "routine/cRoutine.h"
#include "routine/RoutineFiles.h"
#include "schema/RoutineSchema.h"
#include "services/cKVError.h"

#include <QFileInfo>

namespace ExchangeDatabase {

QString PathFor(const QString& routineFile)
{
    return basNBBackup::ChangeFileExtension(routineFile, QStringLiteral("vtp"), true);
}

const db::RowMap<DateBookRow>& DateBookRow::Columns()
{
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
    });
    return map;
}

} // namespace ExchangeDatabase

namespace ExchangeDatabase {

namespace {

bool CreateDateBookTable(db::Database& db)
{
    return Trap("cRoutine - CreatePalmDateBookTable", [&] { db.appendTable(RoutineSchema::DateBook()); });
}

bool CreateToDoTable(db::Database& db)
{
    return Trap("cRoutine - CreatePalmToDoTable", [&] { db.appendTable(RoutineSchema::ToDo()); });
}

void CreateFile(const QString& thePath)
{
    Trap("cRoutine - CreatePalmDB", [&] {
        HourglassGuard hourglass;
        db::Database d = db::Database::create(thePath);
        RoutineFiles::MakePrivate(thePath);
        CreateDateBookTable(d);
        CreateToDoTable(d);
    });
}

} // namespace

QString GetPalmDBFilename(const QString& routineFile)
{
    const QString path = PathFor(routineFile);
    if (!QFileInfo::exists(path)) {
        CreateFile(path);
        return path;
    }
    // The add-in is configured with this path, so an existing file keeps
    // its place; one that lacks a table gets it before the export writes.
    db::Database d = db::Database::open(path);
    if (!d.hasTable(RoutineSchema::DateBook().name()))
        CreateDateBookTable(d);
    if (!d.hasTable(RoutineSchema::ToDo().name()))
        CreateToDoTable(d);
    return path;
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
