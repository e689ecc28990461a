// What archiving, unarchiving and removing a recurring event do to the
// stored side of its recurrence.

#include "engine/Occurrences.h"
#include "items/cRecurrence.h"
#include "platform/db/Database.h"
#include "services/cKVError.h"

void cRecurrence::Archive() { Occurrences::Archive(*this); }

void cRecurrence::Unarchive() { Occurrences::Unarchive(*this); }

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
