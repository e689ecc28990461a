#include "journal/cScratchPad.h"

#include "platform/db/Database.h"
#include "platform/db/RowMap.h"
#include "platform/FeedbackPort.h"
#include "schema/RoutineSchema.h"
#include "services/cKVError.h"
#include "services/RecordSteps.h"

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
    return RecordSteps::Insert("cScratchPadTitle - AddToDatabase", FileName, *this, Id);
}
