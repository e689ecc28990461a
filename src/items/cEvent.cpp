#include "items/cEvent.h"

#include "items/DatePresets.h"
#include "items/EventEditorPort.h"
#include "items/ItemRef.h"
#include "items/ItemExportPort.h"
#include "items/TimeSlot.h"
#include "items/cRecurrence.h"
#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "platform/FeedbackPort.h"
#include "schema/RoutinePreferences.h"
#include "schema/RoutineSchema.h"
#include "services/cKVError.h"
#include "services/OpenRoutinePort.h"
#include "services/ProgramState.h"
#include "services/RecordSteps.h"

namespace {

// The size of the column RecurrenceString.
constexpr int kRecurrenceStringSize = 255;

} // namespace

const db::RowMap<cEvent>& cEvent::Columns()
{
    using namespace db::col;
    // In the order a row is read. A Null in one of the first seventeen
    // keeps the member; the last seven have values of their own. Only the
    // text is trimmed; CreateDate goes only into a new row, ImportId only
    // into a row already there. ImportId, ExpandInGoalTree and the export
    // flags are the program's own: no window shows them.
    static const db::RowMap<cEvent> map(RoutineSchema::Events().def, {
        VANTREL_COLUMN(cEvent, Contents, Named{"Event"}, Trimmed{}),
        VANTREL_COLUMN(cEvent, EventStyle),
        VANTREL_COLUMN(cEvent, ParentId),
        VANTREL_COLUMN(cEvent, ParentType),
        VANTREL_COLUMN(cEvent, CreateDate, InsertOnly{}),
        VANTREL_COLUMN(cEvent, ArchiveDate),
        VANTREL_COLUMN(cEvent, ADate),
        VANTREL_COLUMN(cEvent, ADatePreset),
        VANTREL_COLUMN(cEvent, SDate),
        VANTREL_COLUMN(cEvent, SDatePreset),
        VANTREL_COLUMN(cEvent, IsRecurrence),
        VANTREL_COLUMN(cEvent, RecurrenceString),
        VANTREL_COLUMN(cEvent, STime),
        VANTREL_COLUMN(cEvent, Duration),
        VANTREL_COLUMN(cEvent, Status),
        VANTREL_COLUMN(cEvent, IsArchived),
        VANTREL_COLUMN(cEvent, PriorityId),
        VANTREL_COLUMN(cEvent, ImportId, UpdateOnly{}, NullGives{QStringLiteral("0")}, Bookkeeping{}),
        VANTREL_COLUMN(cEvent, ItemColor, NullGives{0}),
        VANTREL_COLUMN(cEvent, ExpandInGoalTree, NullGives{true}, Bookkeeping{}),
        VANTREL_COLUMN(cEvent, Notes, NullGives{QString()}),
        VANTREL_COLUMN(cEvent, ExportedToAct, NullGives{false}, Bookkeeping{}),
        VANTREL_COLUMN(cEvent, ExportedToOutlook, NullGives{false}, Bookkeeping{}),
        VANTREL_COLUMN(cEvent, ExportedToPalm, NullGives{false}, Bookkeeping{}),
    });
    return map;
}

void cEvent::SetDefaults()
{
    const DayNumber today = ProgramState::current().TodayDate;
    FileName.clear();
    Id = 0;
    ParentId = 0;
    ParentType = 0;
    CreateDate = today;
    Status = ItemStatus::Active;
    IsArchived = false;
    Contents.clear();
    ADate = today;
    ADatePreset = DatePreset::Custom;
    SDate = today;
    SDatePreset = DatePreset::None;
    ArchiveDate = today;
    SetStartTimeMinutes(short(OpenRoutinePreferences().CalendarPrimeTimeStart));
    Duration = 15;
    EventStyle = ItemTypeCode::Task;
    IsRecurrence = false;
    PriorityId = 5;
    RecurrenceString.clear();
    ItemColor = 0;
    ImportId = QStringLiteral("0");
    ExpandInGoalTree = true;
    Notes.clear();
    ExportedToAct = false;
    ExportedToOutlook = false;
    ExportedToPalm = false;
}

void cEvent::SetStartTimeMinutes(short minutes)
{
    STime = TimeSlot::FromMinutes(minutes);
}

short cEvent::StartTimeMinutes() const
{
    return TimeSlot::ToMinutes(STime);
}

void cEvent::SetADateFromPreset()
{
    ADate = DateFromPreset(ADatePreset, CreateDate, ProgramState::current().TodayDate, ADate);
}

void cEvent::SetSDateFromPreset()
{
    SDate = DateFromPreset(SDatePreset, CreateDate, ProgramState::current().TodayDate, SDate);
}

void cEvent::Load()
{
    // An event read only in part must never be written back over its row.
    if (!RecordSteps::Load("cEvent - Load", *this))
        Id = -1;
}

bool cEvent::Update()
{
    return RecordSteps::Update("cEvent - Update", FileName, *this, Id);
}

void cEvent::AddToDatabase()
{
    const auto add = [this] {
        db::Database d = db::Database::open(FileName);
        RecordSteps::InsertInto(d, *this, Id);
    };
    // Reported by the caller: a first failure is tried once more, and a
    // second one passes on.
    try {
        add();
    } catch (...) {
        add();
    }
}

bool cEvent::Add()
{
    return RunEditor(EditorMode::Add);
}

bool cEvent::Edit()
{
    return RunEditor(EditorMode::Edit);
}

bool cEvent::RunEditor(EditorMode mode)
{
    EventEditorPort::current().Show(*this, mode);
    return !WasCancelled;
}

void cEvent::TakeRecurrenceString(const QString& description)
{
    RecurrenceString = description.left(kRecurrenceStringSize);
}

cRecurrence cEvent::LoadedRecurrence() const
{
    cRecurrence r = LoadItem<cRecurrence>(ItemRef{FileName, ItemTypeCode::None, Id}, LoadKey::EventId);
    // Not stored with the recurrence; rebuilding its occurrences needs it.
    r.EventStyle = EventStyle;
    return r;
}

void cEvent::ChangeParentTypeOfSupportingEvents(int theOldType, int theNewType)
{
    Trap("cEvent - ChangeParentTypeOfSupportingEvents", [&] {
        db::Database d = db::Database::open(FileName);
        d.execute(QStringLiteral("UPDATE Events SET ParentType = ? WHERE ParentId = ? AND ParentType = ?"),
                  {theNewType, Id, theOldType});
    });
}

void cEvent::ExportToPalm()
{
    ItemExportPort::current().ExportToPalm(*this);
}

void cEvent::ExportToOutlook()
{
    ItemExportPort::current().ExportToOutlook(*this);
}

void cEvent::ExportToAct()
{
    ItemExportPort::current().ExportToAct(*this);
}
