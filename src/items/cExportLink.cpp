#include "items/cExportLink.h"

#include "items/CalendarItemKey.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "schema/RoutineSchema.h"
#include "services/cKVError.h"

const db::RowMap<cExportLink>& cExportLink::Columns()
{
    static const db::RowMap<cExportLink> map(RoutineSchema::ExportLinks().def, {
        VANTREL_COLUMN(cExportLink, ExportType),
        VANTREL_COLUMN(cExportLink, ExportKey),
        VANTREL_COLUMN(cExportLink, VantrelId),
        VANTREL_COLUMN(cExportLink, ADate),
    });
    return map;
}

void cExportLink::Clear()
{
    Id = 0;
    ExportKey.clear();
    ExportType = 0;
    VantrelId.clear();
    ADate = 0;
}

void cExportLink::LoadFromVantrelIdAdate()
{
    // The login's rule for an unreported lookup: one more try, then the
    // failure is the caller's.
    auto load = [&] {
        db::Database d = db::Database::open(FileName);
        db::Query q(d,
                    QStringLiteral("SELECT Id, ExportType, ExportKey FROM ExportLinks "
                                   "WHERE VantrelId = ? AND ADate = ? AND ExportType = ? ORDER BY Id"),
                    {VantrelId.trimmed(), ADate, int(ExportType)});
        if (!q.next()) {
            Id = -1;
            return;
        }
        if (!q.isNull(1))
            ExportType = short(q.toInt(1));
        if (!q.isNull(2))
            ExportKey = q.text(2);
        if (!q.isNull(0))
            Id = q.toInt(0);
    };
    try {
        load();
    } catch (...) {
        load();
    }
}

void cExportLink::Delete()
{
    Trap("cExportLink - Delete", [&] {
        db::Database d = db::Database::open(FileName);
        d.execute(QStringLiteral("DELETE FROM ExportLinks WHERE Id = ?"), {Id});
    });
}

QString cExportLink::PredictedOccurrenceKey(qint32 eventId)
{
    return CalendarItemKey::Write(CalendarItemKey::Kind::PredictedOccurrence, eventId,
                                  CalendarItemKey::Spacing::Joined);
}
