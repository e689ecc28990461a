#include "items/cOccurrence.h"

#include "items/OccurrenceEditorPort.h"
#include "items/RecordColumns.h"
#include "items/TimeSlot.h"
#include "platform/FeedbackPort.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "services/ProgramState.h"
#include "services/cKVError.h"

namespace {

const QString kTable = QStringLiteral("Occurrences");

// The 25 stored columns other than Id, in the order a row is read. A Null
// keeps the member's value.
template <typename Visitor>
void forEachColumn(cOccurrence& o, Visitor&& v)
{
    v("IsException", o.IsException);
    v("IsDeleted", o.IsDeleted);
    v("IsNextTaskOccurrence", o.IsNextTaskOccurrence);
    v("EventId", o.EventId);
    v("OccStyle", o.OccStyle);
    v("Event", o.Contents);
    v("CreateDate", o.CreateDate);
    v("OrigADate", o.OrigADate);
    v("ADate", o.ADate);
    v("SDate", o.SDate);
    v("IsSDate", o.IsSDate);
    v("ArchiveDate", o.ArchiveDate);
    v("STime", o.STime);
    v("Duration", o.Duration);
    v("Status", o.Status);
    v("PerformanceTrack", o.PerformanceTrack);
    v("ContributionMade", o.ContributionMade);
    v("ContributionQuestion", o.ContributionQuestion);
    v("ContributionGoal", o.ContributionGoal);
    v("ActualContribution", o.ActualContribution);
    v("ItemColor", o.ItemColor);
    v("PriorityId", o.PriorityId);
    v("ExportedToAct", o.ExportedToAct);
    v("ExportedToOutlook", o.ExportedToOutlook);
    v("ExportedToPalm", o.ExportedToPalm);
}

} // namespace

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

void cOccurrence::Load()
{
    Trap("cOccurrence - Load", [&] {
        db::Database d = db::Database::open(FileName);
        db::Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM Occurrences WHERE Id = ?"), {Id});
        if (rs.isEmpty()) {
            FeedbackPort::current().beep();
            Id = -1;
            return;
        }
        forEachColumn(*this, RecordColumns::Reader{rs});
    });
}

void cOccurrence::Update()
{
    Trap("cOccurrence - Update", [&] {
        db::Database d = db::Database::open(FileName);
        RecordColumns::Writer w;
        forEachColumn(*this, w);
        if (!w.update(d, kTable, Id))
            FeedbackPort::current().beep();
    });
}

void cOccurrence::AddToDatabase()
{
    Trap("cOccurrence - AddToDatabase", [&] {
        db::Database d = db::Database::open(FileName);
        RecordColumns::Writer w;
        forEachColumn(*this, w);
        const qint64 id = w.insert(d, kTable);
        if (id > 0)
            Id = int(id);
        else
            FeedbackPort::current().beep();
    });
}

void cOccurrence::Delete()
{
    Trap("cOccurrence - Delete", [&] {
        db::Database d = db::Database::open(FileName);
        d.execute(QStringLiteral("DELETE FROM Occurrences WHERE Id = ?"), {Id});
    });
}

bool cOccurrence::OccAlreadyExists(bool rememberId)
{
    bool exists = false;
    // The label is the one this check has always been reported under.
    Trap("cEvent - Load", [&] {
        db::Database d = db::Database::open(FileName);
        // The pattern date is asked through ADate: whichever row stands for
        // it, wherever that row was moved to. The first by Id answers.
        const QVariant id = d.scalar(
            QStringLiteral("SELECT Id FROM Occurrences WHERE EventId = ? AND OrigADate = ? ORDER BY Id LIMIT 1"),
            {EventId, ADate});
        if (id.isNull())
            return;
        exists = true;
        if (rememberId)
            OccAlreadyExistsId = id.toInt();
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
    OccurrenceEditorPort* editor = OccurrenceEditorPort::installed();
    // Until the occurrence editor is part of the program, nothing can be confirmed.
    if (!editor)
        return false;
    editor->Show(*this, mode);
    return !WasCancelled;
}
