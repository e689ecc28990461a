#include "items/cGoal.h"

#include "items/DatePresets.h"
#include "items/GoalEditorPort.h"
#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "platform/FeedbackPort.h"
#include "schema/RoutineSchema.h"
#include "services/Goal.h"
#include "services/RecordSteps.h"
#include "services/cKVError.h"

const db::RowMap<cGoal>& cGoal::Columns()
{
    using namespace db::col;
    // A new row's CreateDate and ArchiveDate are the day it is stored; the
    // title keeps its blanks once stored, the memos never do. ImportId is
    // the import's own: no window shows it.
    static const db::RowMap<cGoal> map(RoutineSchema::Goals().def, {
        VANTREL_COLUMN(cGoal, Goal, Trimmed{}),
        VANTREL_COLUMN(cGoal, CreateDate, InsertOnly{}),
        VANTREL_COLUMN(cGoal, ADate),
        VANTREL_COLUMN(cGoal, ADatePreset),
        VANTREL_COLUMN(cGoal, GoalSupport),
        VANTREL_COLUMN(cGoal, EventSupport),
        VANTREL_COLUMN(cGoal, Title, TrimmedOnInsert{}),
        VANTREL_COLUMN(cGoal, ParentId),
        VANTREL_COLUMN(cGoal, Notice),
        VANTREL_COLUMN(cGoal, Image),
        VANTREL_COLUMN(cGoal, Sound),
        VANTREL_COLUMN(cGoal, Video),
        VANTREL_COLUMN(cGoal, Link),
        VANTREL_COLUMN(cGoal, Status),
        VANTREL_COLUMN(cGoal, IsArchived),
        VANTREL_COLUMN(cGoal, ArchiveDate),
        VANTREL_COLUMN(cGoal, Reasons, Trimmed{}),
        VANTREL_COLUMN(cGoal, Benefits, Trimmed{}),
        VANTREL_COLUMN(cGoal, Notes, Trimmed{}),
        VANTREL_COLUMN(cGoal, ExpandInGoalTree),
        VANTREL_COLUMN(cGoal, ImportId, NullGives{QStringLiteral("0")}, Bookkeeping{}),
        VANTREL_COLUMN(cGoal, PriorityId, NullGives{0}),
        VANTREL_COLUMN(cGoal, ItemColor, NullGives{0}),
        VANTREL_COLUMN(cGoal, ShowInReports, NullGives{true}),
        VANTREL_COLUMN(cGoal, ShowInCalendar, NullGives{true}),
    });
    return map;
}

void cGoal::SetDefaults()
{
    ADate = ::ProgramState::current().TodayDate;
    ArchiveDate = ::ProgramState::current().TodayDate;
    Benefits = QString();
    CreateDate = ::ProgramState::current().TodayDate;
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
    ADate = DateFromPreset(ADatePreset, CreateDate, ::ProgramState::current().TodayDate, ADate);
}

void cGoal::Load()
{
    // A goal read only in part must never be written back over its row.
    if (!RecordSteps::Load("cGoal - Load", *this))
        Id = -1;
}

void cGoal::Update()
{
    if (Id < 0) {
        // A goal whose load failed stands for no row.
        FeedbackPort::current().beep();
        return;
    }
    RecordSteps::Update("cGoal - Update", FileName, *this, Id);
}

void cGoal::AddToDatabase()
{
    if (Id < 0) {
        // A goal whose load failed holds no row's values to store.
        FeedbackPort::current().beep();
        return;
    }
    RecordSteps::Insert("cGoal - AddToDatabase", FileName, AddedRow(), Id);
}

bool cGoal::UpdateAsAdded()
{
    return RecordSteps::Update("cGoal - Update", FileName, AddedRow(), Id);
}

cGoal cGoal::AddedRow() const
{
    // The object keeps its own days; the row gets the day it is stored.
    cGoal row = *this;
    row.CreateDate = ::ProgramState::current().TodayDate;
    row.ArchiveDate = ::ProgramState::current().TodayDate;
    return row;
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
    GoalEditorPort::current().Show(*this, mode);
    return !WasCancelled;
}
