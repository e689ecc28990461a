#include "journal/cScratchPad.h"

#include "platform/FeedbackPort.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "services/cKVError.h"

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
        db::Recordset rs = d.openRecordset(QStringLiteral("ScratchPad"));
        rs.AddNew();
        rs.setValue(QStringLiteral("Title"), Title);
        rs.setValue(QStringLiteral("Contents"), Contents);
        rs.setValue(QStringLiteral("IsDefault"), IsDefault);
        rs.Update();
        if (rs.lastAddedId() > 0)
            Id = qint32(rs.lastAddedId());
        else
            FeedbackPort::current().beep();
    });
}
