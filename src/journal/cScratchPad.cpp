#include "journal/cScratchPad.h"

#include "platform/FeedbackPort.h"
#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "routine/RoutineSchema.h"
#include "services/cKVError.h"

const db::RowMap<cScratchPad>& cScratchPad::Columns()
{
    static const db::RowMap<cScratchPad> map(RoutineSchema::ScratchPad().def, {
        VANTREL_COLUMN(cScratchPad, Title),
        VANTREL_COLUMN(cScratchPad, Contents),
        VANTREL_COLUMN(cScratchPad, IsDefault),
    });
    return map;
}

void cScratchPad::SetDefaults()
{
    Title.clear();
    Contents.clear();
    IsDefault = false;
    Id = -1;
}

bool cScratchPad::AddToDatabase()
{
    return Trap("cScratchPadTitle - AddToDatabase", [&] {
        db::Database d = db::Database::open(FileName);
        const qint64 id = Columns().insert(d, *this);
        if (id > 0)
            Id = qint32(id);
        else
            FeedbackPort::current().beep();
    });
}
