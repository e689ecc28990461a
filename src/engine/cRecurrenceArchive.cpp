// What archiving, unarchiving and removing a recurring event do to the
// stored side of its recurrence.

#include "engine/OccurrenceStore.h"
#include "items/cRecurrence.h"
#include "platform/db/Database.h"
#include "schema/ItemTypes.h"
#include "services/cKVError.h"

void cRecurrence::Archive()
{
    if (!OccurrenceStore::HasOccurrenceTable(FileName))
        return;
    // Archiving keeps the finished history only: exceptions and deleted
    // occurrences ahead go with the rest.
    Trap("cRecurrence - Archive",
         [&] { OccurrenceStore::ClearUnsettled(*this, OccurrenceStore::Spare::Nothing); });
}

void cRecurrence::Unarchive()
{
    if (EventStyle == ItemTypeCode::Appointment)
        UpdateOccurrences(true);
    else if (EventStyle == ItemTypeCode::Task)
        UpdateTaskOccurrences(true);
}

void cRecurrence::Delete()
{
    Trap("cRecurrences - Delete", [&] {
        db::Database d = db::Database::open(FileName);
        d.execute(QStringLiteral("DELETE FROM Recurrences WHERE EventId = ?"), {EventId});
        // An import file keeps no occurrences.
        if (d.hasTable(QStringLiteral("Occurrences")))
            d.execute(QStringLiteral("DELETE FROM Occurrences WHERE EventId = ?"), {EventId});
    });
}
