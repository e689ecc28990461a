#include "items/cGoal.h"

#include "items/GoalEditorPort.h"
#include "platform/FeedbackPort.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "services/Goal.h"
#include "services/cKVError.h"

namespace {

const QString kSelectById = QStringLiteral("SELECT * FROM Goals WHERE Id = ?");
// No row matches: a cheap writable recordset to append through, where the
// whole table would be read.
const QString kAppendTo = QStringLiteral("SELECT * FROM Goals WHERE 0 = 1");

void readText(const db::Recordset& rs, const char* column, QString& field)
{
    if (!rs.isNull(QLatin1String(column)))
        field = rs.text(QLatin1String(column));
}

template <typename Number>
void readNumber(const db::Recordset& rs, const char* column, Number& field)
{
    if (!rs.isNull(QLatin1String(column)))
        field = Number(rs.toInt(QLatin1String(column)));
}

void readBool(const db::Recordset& rs, const char* column, bool& field)
{
    if (!rs.isNull(QLatin1String(column)))
        field = rs.toBool(QLatin1String(column));
}

// The columns that Update and AddToDatabase both write, from Goal to
// ShowInCalendar. Title is trimmed only for a new row; AddToDatabase sets
// CreateDate and ArchiveDate itself.
void writeColumns(db::Recordset& rs, const cGoal& g, bool isNewRow)
{
    auto set = [&rs](const char* column, const QVariant& v) { rs.setValue(QLatin1String(column), v); };
    set("Goal", g.Goal.trimmed());
    set("ADate", g.ADate);
    set("ADatePreset", g.ADatePreset);
    if (isNewRow)
        set("CreateDate", ::Goal::TodayDate);
    set("GoalSupport", g.GoalSupport);
    set("EventSupport", g.EventSupport);
    set("Title", isNewRow ? g.Title.trimmed() : g.Title);
    set("ParentId", g.ParentId);
    set("Notice", g.Notice);
    set("Image", g.Image);
    set("Sound", g.Sound);
    set("Video", g.Video);
    set("Link", g.Link);
    set("Status", g.Status);
    set("IsArchived", g.IsArchived);
    set("ArchiveDate", isNewRow ? ::Goal::TodayDate : g.ArchiveDate);
    set("Reasons", g.Reasons.trimmed());
    set("Benefits", g.Benefits.trimmed());
    set("Notes", g.Notes.trimmed());
    set("ExpandInGoalTree", g.ExpandInGoalTree);
    set("ImportId", g.ImportId);
    set("PriorityId", g.PriorityId);
    set("ItemColor", g.ItemColor);
    set("ShowInReports", g.ShowInReports);
    set("ShowInCalendar", g.ShowInCalendar);
}

} // namespace

void cGoal::SetDefaults()
{
    ADate = ::Goal::TodayDate;
    ArchiveDate = ::Goal::TodayDate;
    Benefits = QString();
    CreateDate = ::Goal::TodayDate;
    EventSupport = 0;
    ExpandInGoalTree = true;
    FileName = QString();
    Goal = QString();
    GoalSupport = 2;
    ADatePreset = DatePreset::None;
    Id = 0;
    Image = QString();
    ImportId = QString();
    ItemColor = 0;
    Link = QString();
    Notes = QString();
    Notice = 14;
    ParentId = 0;
    PriorityId = 5;
    Reasons = QString();
    Sound = QString();
    Status = ItemStatus::Active;
    IsArchived = false;
    Title = QString();
    Video = QString();
    ShowInReports = true;
    ShowInCalendar = true;
}

void cGoal::SetADateFromPreset()
{
    switch (ADatePreset) {
    case DatePreset::Today: ADate = ::Goal::TodayDate; break;
    case DatePreset::Tomorrow: ADate = CreateDate + 1; break;
    case DatePreset::OneWeek: ADate = CreateDate + 7; break;
    case DatePreset::OneMonth: ADate = Days::AddMonths(CreateDate, 1); break;
    case DatePreset::EndOfMonth: ADate = Days::LastOfMonth(CreateDate); break;
    case DatePreset::SixtyDays: ADate = CreateDate + 60; break;
    case DatePreset::NinetyDays: ADate = CreateDate + 90; break;
    case DatePreset::SixMonths: ADate = Days::AddMonths(CreateDate, 6); break;
    case DatePreset::OneYear: ADate = Days::AddYears(CreateDate, 1); break;
    case DatePreset::EndOfYear: ADate = Days::Make(Days::Year(CreateDate), 12, 31); break;
    case DatePreset::ThreeYears: ADate = Days::AddYears(CreateDate, 3); break;
    case DatePreset::FiveYears: ADate = Days::AddYears(CreateDate, 5); break;
    case DatePreset::TenYears: ADate = Days::AddYears(CreateDate, 10); break;
    case DatePreset::FifteenYears: ADate = Days::AddYears(CreateDate, 15); break;
    case DatePreset::TwentyYears: ADate = Days::AddYears(CreateDate, 20); break;
    default: break;  // None, 4, Custom and unknown codes keep ADate
    }
}

void cGoal::Load()
{
    const bool completed = Trap("cGoal - Load", [&] {
        db::Database d = db::Database::open(FileName);
        db::Recordset rs = d.openRecordset(kSelectById, {Id});
        if (rs.isBOF() && rs.isEOF()) {
            FeedbackPort::current().beep();
            Id = -1;
            return;
        }
        rs.MoveFirst();
        readText(rs, "Goal", Goal);
        readNumber(rs, "CreateDate", CreateDate);
        readNumber(rs, "ADate", ADate);
        readNumber(rs, "ADatePreset", ADatePreset);
        readNumber(rs, "GoalSupport", GoalSupport);
        readNumber(rs, "EventSupport", EventSupport);
        readText(rs, "Title", Title);
        readNumber(rs, "ParentId", ParentId);
        readNumber(rs, "Notice", Notice);
        readText(rs, "Image", Image);
        readText(rs, "Sound", Sound);
        readText(rs, "Video", Video);
        readText(rs, "Link", Link);
        readNumber(rs, "Status", Status);
        readBool(rs, "IsArchived", IsArchived);
        readNumber(rs, "ArchiveDate", ArchiveDate);
        readText(rs, "Reasons", Reasons);
        readText(rs, "Benefits", Benefits);
        readText(rs, "Notes", Notes);
        readBool(rs, "ExpandInGoalTree", ExpandInGoalTree);
        // These five have values of their own for a Null.
        ImportId = rs.isNull(QStringLiteral("ImportId")) ? QStringLiteral("0") : rs.text(QStringLiteral("ImportId"));
        PriorityId = rs.isNull(QStringLiteral("PriorityId")) ? 0 : rs.toInt(QStringLiteral("PriorityId"));
        ItemColor = rs.isNull(QStringLiteral("ItemColor")) ? 0 : rs.toInt(QStringLiteral("ItemColor"));
        ShowInReports = rs.isNull(QStringLiteral("ShowInReports")) || rs.toBool(QStringLiteral("ShowInReports"));
        ShowInCalendar = rs.isNull(QStringLiteral("ShowInCalendar")) || rs.toBool(QStringLiteral("ShowInCalendar"));
        rs.Close();
        d.close();
    });
    // A goal read only in part must never be written back over its row.
    if (!completed)
        Id = -1;
}

void cGoal::Update()
{
    if (Id < 0) {
        // A goal whose load failed stands for no row.
        FeedbackPort::current().beep();
        return;
    }
    Trap("cGoal - Update", [&] {
        db::Database d = db::Database::open(FileName);
        db::Recordset rs = d.openRecordset(kSelectById, {Id});
        if (rs.isBOF() && rs.isEOF()) {
            FeedbackPort::current().beep();
            return;
        }
        rs.MoveFirst();
        rs.Edit();
        writeColumns(rs, *this, false);
        rs.Update();
        rs.Close();
        d.close();
    });
}

void cGoal::AddToDatabase()
{
    if (Id < 0) {
        // A goal whose load failed holds no row's values to store.
        FeedbackPort::current().beep();
        return;
    }
    Trap("cGoal - AddToDatabase", [&] {
        db::Database d = db::Database::open(FileName);
        db::Recordset rs = d.openRecordset(kAppendTo);
        rs.AddNew();
        writeColumns(rs, *this, true);
        rs.Update();
        if (rs.lastAddedId() > 0)
            Id = int(rs.lastAddedId());
        else
            FeedbackPort::current().beep();
        rs.Close();
        d.close();
    });
}

bool cGoal::Add()
{
    return RunEditor(EditorMode::Add);
}

bool cGoal::Edit()
{
    return RunEditor(EditorMode::Edit);
}

bool cGoal::RunEditor(EditorMode mode)
{
    GoalEditorPort* editor = GoalEditorPort::installed();
    // Until the goal editor is part of the program, nothing can be confirmed.
    if (!editor)
        return false;
    editor->Show(*this, mode);
    return !WasCancelled;
}

cGoal cGoal::LoadedGoal(int id) const
{
    cGoal g;
    g.SetDefaults();
    g.FileName = FileName;
    g.Id = id;
    g.Load();
    return g;
}
