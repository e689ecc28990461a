/*
 * Stores, renames and removes the topics of the journal, leaving the work on single rows to
 * RecordSteps and one column map. Update and AddToDatabase ask TopicFits first, so a name that is
 * too long is told to the user and never reaches a write. Add and Edit only show the dialog, which
 * does the storing, and read its outcome from WasCancelled. FileName and Id must be set before a
 * load, an update or a deletion.
 */
#include "journal/cJournalTopic.h"

#include "journal/JournalActions.h"
#include "journal/JournalTopicEditorPort.h"
#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "schema/ItemTypes.h"
#include "schema/RoutineSchema.h"
#include "services/cKVError.h"
#include "services/cTranslator.h"
#include "services/modFuncs.h"
#include "services/RecordSteps.h"
#include "services/UserAction.h"

const db::RowMap<cJournalTopic>& cJournalTopic::Columns()
{
    // Built at the first call and shared by every topic after that.
    static const db::RowMap<cJournalTopic> map(RoutineSchema::JournalTopics().def, {
        VANTREL_COLUMN(cJournalTopic, Topic),
        VANTREL_COLUMN(cJournalTopic, ParentId),
        VANTREL_COLUMN(cJournalTopic, ParentType),
    });
    return map;
}

bool cJournalTopic::Add()
{
    return RunDialog(EditorMode::Add);
}

bool cJournalTopic::Edit()
{
    return RunDialog(EditorMode::Edit);
}

bool cJournalTopic::RunDialog(EditorMode mode)
{
    JournalTopicEditorPort::current().Show(*this, mode);
    return !WasCancelled;
}

bool cJournalTopic::Delete()
{
    // One action: the entries go first and the topic last, and the file
    // keeps both or neither. A failure, the commit's too, is told once.
    UserAction action(UserAction::Repeat::RemovesOnly, FileName, JournalActions::TopicRemoval(Topic));
    action.Run([&] {
        db::Database d = db::Database::open(FileName);
        // Id must be that of a stored topic: 0 is the JournalTopicId of the user's own entries.
        d.execute(QStringLiteral("DELETE FROM Journal WHERE JournalTopicId = ?"), {Id});
        Columns().remove(d, Id);
    });
    return action.Finish();
}

// toUcs4 gives one element per character, so 100 emoji of two UTF-16 units each count as 100 and
// pass, where size() on the string would say 200.
bool cJournalTopic::TopicFits() const
{
    // The column counts characters, as the user does, not UTF-16 units.
    if (Topic.toUcs4().size() <= TopicLength)
        return true;
    cTranslator t;
    modFuncs::ShowInfoMessage(t.GetContents(QStringLiteral("cJournalTopic.TopicTooLongMsg")).arg(TopicLength),
                              t.GetContents(QStringLiteral("cJournalTopic.TopicTooLongTitle")));
    return false;
}

bool cJournalTopic::Update()
{
    if (!TopicFits())
        return false;
    return RecordSteps::Update("cJournalTopic - Update", FileName, *this, Id);
}

void cJournalTopic::LoadFromId()
{
    RecordSteps::Load("cJournalTopic - Load", *this);
}

bool cJournalTopic::AddToDatabase()
{
    if (!TopicFits())
        return false;
    return RecordSteps::Insert("cJournalTopic - AddToDatabase", FileName, *this, Id);
}

void cJournalTopic::SetDefaults()
{
    Topic.clear();
    ParentId = 0;
    ParentType = ItemTypeCode::JournalEntry;
}
