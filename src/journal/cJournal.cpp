#include "journal/cJournal.h"

#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "schema/RoutineSchema.h"
#include "services/cKVError.h"
#include "services/ProgramState.h"
#include "services/RecordSteps.h"

const db::RowMap<cJournal>& cJournal::Columns()
{
    static const db::RowMap<cJournal> map(RoutineSchema::Journal().def, {
        VANTREL_COLUMN(cJournal, Contents),
        VANTREL_COLUMN(cJournal, FContents),
        VANTREL_COLUMN(cJournal, JournalTopicId),
        VANTREL_COLUMN(cJournal, EntryDate),
    });
    return map;
}

void cJournal::LoadFromDate()
{
    Trap("cJournal - LoadFromDate", [&] {
        db::Database d = db::Database::open(FileName);
        // Several entries may share a date (one per topic, or more); the
        // oldest is the one the date names. The row's own date is the one
        // asked for, so EntryDate stays as it is.
        cJournal found = *this;
        qint64 key = 0;
        if (!Columns().loadFirst(d, found, QStringLiteral("EntryDate"), EntryDate, key)) {
            Id = -1;
            return;
        }
        Contents = found.Contents;
        FContents = found.FContents;
        JournalTopicId = found.JournalTopicId;
        Id = qint32(key);
    });
}

void cJournal::LoadFromId()
{
    RecordSteps::Load("cJournal - LoadFromId", *this);
}

void cJournal::SetDefaults()
{
    Contents.clear();
    FContents.clear();
    EntryDate = ProgramState::current().JournalCurrentDate;
    JournalTopicId = 0;
    FileName.clear();
    Id = -1;
}

bool cJournal::Update()
{
    return RecordSteps::Update("cJournal - Update", FileName, *this, Id);
}

bool cJournal::AddToDatabase()
{
    return RecordSteps::Insert("cJournal - AddToDatabase", FileName, *this, Id);
}

void cJournal::Delete()
{
    Trap("cJournal - Delete", [&] {
        db::Database d = db::Database::open(FileName);
        Columns().remove(d, Id);
        // Let go here, so that a commit that fails is this step's failure.
        d.close();
        Contents.clear();
        FContents.clear();
        Id = -1;
    });
}
