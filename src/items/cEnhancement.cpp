#include "items/cEnhancement.h"
#include "items/DeleteQuestion.h"

#include "items/EnhancementEditorPort.h"
#include "items/ItemKinds.h"
#include "items/ItemRef.h"
#include "items/TreeNodeKey.h"
#include "platform/AppError.h"
#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "platform/FeedbackPort.h"
#include "platform/MessagePort.h"
#include "schema/RoutineSchema.h"
#include "services/cKVError.h"
#include "services/OpenRoutinePort.h"
#include "services/cTranslator.h"
#include "services/ProgramState.h"
#include "services/RecordSteps.h"

namespace {

DayNumber Today()
{
    return ProgramState::current().TodayDate;
}

// The defined size of the Schedule column, which a longer schedule is cut to.
qsizetype ScheduleSize()
{
    static const qsizetype size = [] {
        for (const auto& f : RoutineSchema::Enhancements().def.fields()) {
            if (f.name == QLatin1String("Schedule"))
                return qsizetype(f.size);
        }
        throw AppError(3265, QStringLiteral("Item not found in this collection: 'Schedule'."));
    }();
    return size;
}

} // namespace

const db::RowMap<cEnhancement>& cEnhancement::Columns()
{
    using namespace db::col;
    static const db::RowMap<cEnhancement> map(RoutineSchema::Enhancements().def, {
        VANTREL_COLUMN(cEnhancement, Enhancement, Trimmed{}),
        VANTREL_COLUMN(cEnhancement, EnhancementType),
        VANTREL_COLUMN(cEnhancement, ParentId),
        VANTREL_COLUMN(cEnhancement, ParentType),
        VANTREL_COLUMN(cEnhancement, CreateDate),
        VANTREL_COLUMN(cEnhancement, Schedule),  // cut by StoredForm
        VANTREL_COLUMN(cEnhancement, ScheduleType),
        VANTREL_COLUMN(cEnhancement, AMReview),
        VANTREL_COLUMN(cEnhancement, PMReview),
        VANTREL_COLUMN(cEnhancement, WeekendReview),
        VANTREL_COLUMN(cEnhancement, Image),
        VANTREL_COLUMN(cEnhancement, Sound),
        VANTREL_COLUMN(cEnhancement, Video),
        VANTREL_COLUMN(cEnhancement, Link),
        VANTREL_COLUMN(cEnhancement, Status),
        VANTREL_COLUMN(cEnhancement, IsArchived),
        VANTREL_COLUMN(cEnhancement, ArchiveDate),
        VANTREL_COLUMN(cEnhancement, ItemColor),
        VANTREL_COLUMN(cEnhancement, Answers, Trimmed{}),
        VANTREL_COLUMN(cEnhancement, DoSun),
        VANTREL_COLUMN(cEnhancement, DoMon),
        VANTREL_COLUMN(cEnhancement, DoTue),
        VANTREL_COLUMN(cEnhancement, DoWed),
        VANTREL_COLUMN(cEnhancement, DoThu),
        VANTREL_COLUMN(cEnhancement, DoFri),
        VANTREL_COLUMN(cEnhancement, DoSat),
        VANTREL_COLUMN(cEnhancement, PriorityId),
    });
    return map;
}

void cEnhancement::SetDefaults()
{
    Enhancement = QString();
    EnhancementType = ItemTypeCode::Creed;
    CreateDate = Today();
    AMReview = true;
    PMReview = true;
    WeekendReview = true;
    ScheduleType = 2;
    Schedule = QString();
    DoSun = true;
    DoMon = true;
    DoTue = true;
    DoWed = true;
    DoThu = true;
    DoFri = true;
    DoSat = true;
    Answers = QString();
    ArchiveDate = Today();
    ParentId = 0;
    ParentType = ItemTypeCode::None;
    FileName = QString();
    Id = 0;
    ItemColor = 0;
    Image = QString();
    Link = QString();
    Sound = QString();
    Video = QString();
    Status = ItemStatus::Active;
    IsArchived = false;
    PriorityId = 5;
}

cEnhancement cEnhancement::StoredForm() const
{
    // The object keeps its own schedule; the row gets what its column holds.
    // The texts are trimmed by the row map.
    cEnhancement row = *this;
    row.Schedule.truncate(ScheduleSize());
    return row;
}

void cEnhancement::Load()
{
    // An item read only in part must never be written back over its row.
    if (!RecordSteps::Load("cEnhancement - Load", *this))
        Id = -1;
}

bool cEnhancement::Update()
{
    if (Id < 0) {
        // An item whose load failed stands for no row.
        FeedbackPort::current().beep();
        return false;
    }
    return RecordSteps::Update("cEnhancement - Update", FileName, StoredForm(), Id);
}

void cEnhancement::AddToDatabase()
{
    if (Id < 0) {
        // An item whose load failed holds no row's values to store.
        FeedbackPort::current().beep();
        return;
    }
    // The trace label has always named the question, whatever the kind.
    RecordSteps::Insert("cQuestion - AddToDatabase", FileName, StoredForm(), Id);
}

bool cEnhancement::RemoveMe()
{
    bool removed = false;
    Trap("cEnhancement - RemoveMe", [&] {
        db::Database d = db::Database::open(FileName);
        if (d.execute(QStringLiteral("DELETE FROM Enhancements WHERE Id = ?"), {Id}) > 0)
            removed = true;
        else
            FeedbackPort::current().beep();
    });
    return removed;
}

bool cEnhancement::Delete()
{
    const RoutineTerms terms = OpenRoutinePort::current().Terms();
    const QString kind = EnhancementType == ItemTypeCode::Creed      ? terms.Creed
                         : EnhancementType == ItemTypeCode::Question ? terms.Question
                                                                     : terms.Stimulant;
    if (!AskToDelete(QStringLiteral("cEnhancement.Delete_confirmTitle"),
                     QStringLiteral("cEnhancement.Delete_confirmMsg"), kind, Enhancement))
        return false;
    // A removal that failed was reported; the item is still there.
    return RemoveMe();
}

void cEnhancement::Archive()
{
    IsArchived = true;
    ArchiveDate = Today();
    Update();
}

void cEnhancement::Unarchive()
{
    IsArchived = false;
    Update();
}

void cEnhancement::Activate()
{
    Status = ItemStatus::Active;
    Update();
}

void cEnhancement::MoveTo(const QString& theParent)
{
    // The parents an enhancement may be moved under, by the node's letter:
    // a goal, a task or an appointment. The routine's root makes a
    // top-level item of kind Routine, where an item made at the top level
    // keeps None.
    const TreeNodeKey key = TreeNodeKey::Read(theParent);
    const qint16 type = key.Letter() == ItemKinds::RootLetter ? qint16(ItemTypeCode::Routine)
                                                                : ItemKinds::TypeOfLetter(key.Letter());
    if (type == ItemTypeCode::Routine || type == ItemTypeCode::Goal || type == ItemTypeCode::Task
        || type == ItemTypeCode::Appointment) {
        // A root's id is not read; an item's id that is not a number fails
        // here, before anything is changed.
        const qint32 id = type == ItemTypeCode::Routine ? 0 : key.Id();
        ParentId = id;
        ParentType = type;
        Update();
        return;
    }
    FeedbackPort::current().beep();
}

EnhancementCopy cEnhancement::CopyTo(qint32 theParentId, qint16 theParentType, const QString& theFilename) const
{
    EnhancementCopy result;
    cEnhancement copy = LoadItem<cEnhancement>(FileName, Id);
    // No stored row (Load beeped) or a load that failed (and was reported):
    // there is nothing to copy.
    if (copy.Id < 0)
        return result;
    copy.ParentId = theParentId;
    copy.ParentType = theParentType;
    copy.FileName = theFilename;
    copy.CreateDate = Today();
    copy.Id = 0;
    copy.AddToDatabase();
    result.Stored = copy.Id > 0;
    result.Id = copy.Id;
    return result;
}

bool cEnhancement::Add()
{
    return RunEditor(EditorMode::Add, false);
}

bool cEnhancement::Edit(bool bShowAnswers)
{
    return RunEditor(EditorMode::Edit, bShowAnswers);
}

bool cEnhancement::RunEditor(EditorMode mode, bool showAnswers)
{
    EnhancementEditorPort& editor = EnhancementEditorPort::current();
    const bool cancelled = EnhancementType == ItemTypeCode::Question
        ? editor.ShowQuestionEditor(*this, mode, showAnswers)
        : editor.ShowEnhancementEditor(*this, mode);
    return !cancelled;
}
