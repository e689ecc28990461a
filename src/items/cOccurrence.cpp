/*
 * Stores, finds and edits one occurrence of a recurring event, held in memory as a copy of its
 * row. The column map ties the fields to the table, and reading, writing, deleting and the search
 * for an existing row each name FileName, so it must be set before them. A new occurrence starts
 * from SetDefaults, has its fields filled and is then added; a stored one needs its Id set before
 * Load. Editing and exporting go through ports, which receive the object itself.
 */
#include "items/cOccurrence.h"

#include "items/OccurrenceEditorPort.h"
#include "items/ItemExportPort.h"
#include "items/TimeSlot.h"
#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "platform/FeedbackPort.h"
#include "schema/RoutineSchema.h"
#include "services/cKVError.h"
#include "services/ProgramState.h"
#include "services/RecordSteps.h"

// The map is built on the first call and shared by all occurrences afterwards. Id is not listed
// because it travels separately as the row's key, and Contents is stored in the column "Event".
const db::RowMap<cOccurrence>& cOccurrence::Columns()
{
    using namespace db::col;
    // In the order a row is read; a Null keeps the member. The export flags
    // are the exports' own: no window shows them.
    static const db::RowMap<cOccurrence> map(RoutineSchema::Occurrences().def, {
        VANTREL_COLUMN(cOccurrence, IsException),
        VANTREL_COLUMN(cOccurrence, IsDeleted),
        VANTREL_COLUMN(cOccurrence, IsNextTaskOccurrence),
        VANTREL_COLUMN(cOccurrence, EventId),
        VANTREL_COLUMN(cOccurrence, OccStyle),
        VANTREL_COLUMN(cOccurrence, Contents, Named{"Event"}),
        VANTREL_COLUMN(cOccurrence, CreateDate),
        VANTREL_COLUMN(cOccurrence, OrigADate),
        VANTREL_COLUMN(cOccurrence, ADate),
        VANTREL_COLUMN(cOccurrence, SDate),
        VANTREL_COLUMN(cOccurrence, IsSDate),
        VANTREL_COLUMN(cOccurrence, ArchiveDate),
        VANTREL_COLUMN(cOccurrence, STime),
        VANTREL_COLUMN(cOccurrence, Duration),
        VANTREL_COLUMN(cOccurrence, Status),
        VANTREL_COLUMN(cOccurrence, PerformanceTrack),
        VANTREL_COLUMN(cOccurrence, ContributionMade),
        VANTREL_COLUMN(cOccurrence, ContributionQuestion),
        VANTREL_COLUMN(cOccurrence, ContributionGoal),
        VANTREL_COLUMN(cOccurrence, ActualContribution),
        VANTREL_COLUMN(cOccurrence, ItemColor),
        VANTREL_COLUMN(cOccurrence, PriorityId),
        VANTREL_COLUMN(cOccurrence, ExportedToAct, Bookkeeping{}),
        VANTREL_COLUMN(cOccurrence, ExportedToOutlook, Bookkeeping{}),
        VANTREL_COLUMN(cOccurrence, ExportedToPalm, Bookkeeping{}),
    });
    return map;
}

// Resets Id and every mapped column, so an object can be reused without values of an earlier row
// leaking in. FileName, WasCancelled and OccAlreadyExistsId keep what they held.
void cOccurrence::SetDefaults()
{
    const DayNumber today = ProgramState::current().TodayDate;
    ArchiveDate = today;
    IsNextTaskOccurrence = false;
    IsSDate = false;
    SDate = today;
    ExportedToPalm = false;
    ExportedToOutlook = false;
    ExportedToAct = false;
    PriorityId = 5;
    IsDeleted = false;
    ItemColor = 0;
    ActualContribution = 0;
    ContributionGoal = 0;
    ContributionQuestion.clear();
    ContributionMade = false;
    PerformanceTrack = false;
    Status = ItemStatus::Active;
    Duration = 15;
    STime = 0;
    ADate = today;
    // Starts equal to ADate. Moving the occurrence should change ADate alone, since
    // OccAlreadyExists recognises the row by OrigADate.
    OrigADate = today;
    CreateDate = today;
    Contents.clear();
    OccStyle = ItemTypeCode::Task;
    EventId = 0;
    IsException = false;
    Id = 0;
}

void cOccurrence::SetStartTimeMinutes(short minutes)
{
    STime = TimeSlot::FromMinutes(minutes);
}

short cOccurrence::StartTimeMinutes() const
{
    return TimeSlot::ToMinutes(STime);
}

// Nothing is returned, so callers learn of a failure from Id, which is then -1 and no longer names
// the requested row.
void cOccurrence::Load()
{
    // An occurrence read only in part must never be written back over its row.
    if (!RecordSteps::Load("cOccurrence - Load", *this))
        Id = -1;
}

bool cOccurrence::Update()
{
    return RecordSteps::Update("cOccurrence - Update", FileName, *this, Id);
}

void cOccurrence::AddToDatabase()
{
    RecordSteps::Insert("cOccurrence - AddToDatabase", FileName, *this, Id);
}

// Removes the row itself, unlike setting IsDeleted, which keeps it. Once it is gone,
// OccAlreadyExists no longer finds that row for its pattern date.
void cOccurrence::Delete()
{
    Trap("cOccurrence - Delete", [&] {
        db::Database d = db::Database::open(FileName);
        Columns().remove(d, Id);
    });
}

// EventId and ADate must be set first. A row moved from day 100 to day 103 still has OrigADate
// 100, so asking with ADate 100 finds it and 103 does not. Rows flagged IsDeleted count too.
// OccAlreadyExistsId changes only on a match with rememberId set, so read it only after true.
bool cOccurrence::OccAlreadyExists(bool rememberId)
{
    bool exists = false;
    // The label is the one this check has always been reported under.
    Trap("cEvent - Load", [&] {
        db::Database d = db::Database::open(FileName);
        // The pattern date is asked through ADate: whichever row stands for
        // it, wherever that row was moved to. The first by Id answers.
        const std::optional<qint64> id =
            Columns().firstKeyWhere(d, {{QStringLiteral("EventId"), EventId}, {QStringLiteral("OrigADate"), ADate}});
        if (!id)
            return;
        exists = true;
        if (rememberId)
            OccAlreadyExistsId = int(*id);
    });
    return exists;
}

bool cOccurrence::Edit()
{
    return RunEditor(EditorMode::Edit);
}

bool cOccurrence::AddFromRecurrence()
{
    return RunEditor(EditorMode::Add);
}

bool cOccurrence::RunEditor(EditorMode mode)
{
    // The outcome is read as soon as Show returns, so the port must have set WasCancelled by then.
    OccurrenceEditorPort::current().Show(*this, mode);
    return !WasCancelled;
}

void cOccurrence::ExportToPalm()
{
    ItemExportPort::current().ExportToPalm(*this);
}

void cOccurrence::ExportToOutlook()
{
    ItemExportPort::current().ExportToOutlook(*this);
}

void cOccurrence::ExportToAct()
{
    ItemExportPort::current().ExportToAct(*this);
}
