#include "items/cEvent.h"

#include "items/DatePresets.h"
#include "items/EventEditorPort.h"
#include "items/RecordColumns.h"
#include "items/TimeSlot.h"
#include "platform/FeedbackPort.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "routine/cRoutine.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"

namespace {

const QString kTable = QStringLiteral("Events");

// The 24 stored columns other than Id, in the order a row is read. A Null
// in one of the first seventeen keeps the member; the last seven have
// values of their own for a Null (nullGivesDefaults).
template <typename Visitor>
void forEachColumn(cEvent& e, Visitor&& v)
{
    v("Event", e.Contents);
    v("EventStyle", e.EventStyle);
    v("ParentId", e.ParentId);
    v("ParentType", e.ParentType);
    v("CreateDate", e.CreateDate);
    v("ArchiveDate", e.ArchiveDate);
    v("ADate", e.ADate);
    v("ADatePreset", e.ADatePreset);
    v("SDate", e.SDate);
    v("SDatePreset", e.SDatePreset);
    v("IsRecurrence", e.IsRecurrence);
    v("RecurrenceString", e.RecurrenceString);
    v("STime", e.STime);
    v("Duration", e.Duration);
    v("Status", e.Status);
    v("IsArchived", e.IsArchived);
    v("PriorityId", e.PriorityId);
    v("ImportId", e.ImportId);
    v("ItemColor", e.ItemColor);
    v("ExpandInGoalTree", e.ExpandInGoalTree);
    v("Notes", e.Notes);
    v("ExportedToAct", e.ExportedToAct);
    v("ExportedToOutlook", e.ExportedToOutlook);
    v("ExportedToPalm", e.ExportedToPalm);
}

void nullGivesDefaults(const db::Recordset& rs, cEvent& e)
{
    auto isNull = [&rs](const char* column) { return rs.isNull(QLatin1String(column)); };
    if (isNull("ImportId"))
        e.ImportId = QStringLiteral("0");
    if (isNull("ItemColor"))
        e.ItemColor = 0;
    if (isNull("ExpandInGoalTree"))
        e.ExpandInGoalTree = true;
    if (isNull("Notes"))
        e.Notes.clear();
    if (isNull("ExportedToAct"))
        e.ExportedToAct = false;
    if (isNull("ExportedToOutlook"))
        e.ExportedToOutlook = false;
    if (isNull("ExportedToPalm"))
        e.ExportedToPalm = false;
}

// The columns of a write: the text without its blanks, and CreateDate only
// into a new row, ImportId only into a row already there.
RecordColumns::Writer columnsToWrite(const cEvent& event, bool isNewRow)
{
    cEvent e = event;
    e.Contents = e.Contents.trimmed();
    RecordColumns::Writer all;
    forEachColumn(e, all);
    RecordColumns::Writer w;
    const QString skipped = isNewRow ? QStringLiteral("ImportId") : QStringLiteral("CreateDate");
    for (int i = 0; i < all.columns.size(); ++i) {
        if (all.columns[i] != skipped) {
            w.columns << all.columns[i];
            w.values << all.values[i];
        }
    }
    return w;
}

} // namespace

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
    SetStartTimeMinutes(short(cRoutine::instance().CalendarPrimeTimeStart));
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
    const bool completed = Trap("cEvent - Load", [&] {
        db::Database d = db::Database::open(FileName);
        db::Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM Events WHERE Id = ?"), {Id});
        if (rs.isEmpty()) {
            FeedbackPort::current().beep();
            Id = -1;
            return;
        }
        forEachColumn(*this, RecordColumns::Reader{rs});
        nullGivesDefaults(rs, *this);
    });
    // An event read only in part must never be written back over its row.
    if (!completed)
        Id = -1;
}

void cEvent::Update()
{
    Trap("cEvent - Update", [&] {
        db::Database d = db::Database::open(FileName);
        if (!columnsToWrite(*this, false).update(d, kTable, Id))
            FeedbackPort::current().beep();
    });
}

void cEvent::AddToDatabase()
{
    const auto add = [this] {
        db::Database d = db::Database::open(FileName);
        // One statement stores the row and answers its key: a failed add
        // stores nothing.
        const qint64 id = columnsToWrite(*this, true).insert(d, kTable);
        if (id > 0)
            Id = int(id);
        else
            FeedbackPort::current().beep();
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
    EventEditorPort* editor = EventEditorPort::installed();
    // Until the task and appointment editor is part of the program, nothing
    // can be confirmed.
    if (!editor)
        return false;
    editor->Show(*this, mode);
    return !WasCancelled;
}
