#include "journal/cJournal.h"

#include "platform/db/RowMap.h"
#include "schema/RoutineSchema.h"
#include "services/RecordSteps.h"

const db::RowMap<cJournal>& cJournal::Columns()
{
    static const db::RowMap<cJournal> map(RoutineSchema::Journal().def, {
        VANTREL_COLUMN(cJournal, EntryDate),
        VANTREL_COLUMN(cJournal, FContents),
        VANTREL_COLUMN(cJournal, Contents),
        VANTREL_COLUMN(cJournal, JournalTopicId),
    });
    return map;
}

void cJournal::SetDefaults()
{
    Id = 0;
    EntryDate = 0;
    FContents.clear();
    Contents.clear();
    JournalTopicId = 0;
}

void cJournal::LoadFromId()
{
    RecordSteps::Load("cJournal - LoadFromId", *this);
}
