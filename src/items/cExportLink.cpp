/*
 * Keeps the rows of ExportLinks and can ask Outlook whether a contact exists. The caller sets
 * FileName and the search fields first; both lookups then go through LoadWhere, which fills the
 * same object and leaves the outcome in Id. Work on a single row by Id goes through RecordSteps
 * with the column map, while the two removals run their own SQL. The lookups let a lasting failure
 * reach the caller, whereas the removals trap theirs.
 */
#include "items/cExportLink.h"

#include "items/CalendarItemKey.h"
#include "platform/AutomationPort.h"
#include "platform/FeedbackPort.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/RowMap.h"
#include "schema/RoutineSchema.h"
#include "services/cKVError.h"
#include "services/modFuncs.h"
#include "services/RecordSteps.h"

// Id is not in the map, so Update and AddToDatabase hand it over beside the row.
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

// Call this before filling in a search, not after: it also wipes VantrelId, ExportType and ADate,
// which the lookups read.
void cExportLink::Clear()
{
    Id = 0;
    ExportKey.clear();
    ExportType = 0;
    VantrelId.clear();
    ADate = 0;
}

void cExportLink::LoadWhere(const QString& condition, const QVariantList& values, bool takeDate)
{
    // The login's rule for an unreported lookup: one more try, then the
    // failure is the caller's. The whole lookup is the step, so a second
    // try starts from a fresh connection.
    RetryOnce step;
    step([&] {
        db::Database d = db::Database::open(FileName);
        // The reads below go by position in this list, 0 for Id up to 3 for ADate, so a change of
        // its order must be made there too.
        db::Query q(d,
                    QStringLiteral("SELECT Id, ExportType, ExportKey, ADate FROM ExportLinks WHERE ") + condition
                        + QStringLiteral(" ORDER BY Id"),
                    values);
        if (!q.next()) {
            // Only Id changes when nothing matches; the other fields still hold the search values,
            // so Id is what a caller has to test.
            Id = -1;
            return;
        }
        // A NULL column leaves its field as it was before the lookup.
        if (!q.isNull(1))
            ExportType = short(q.toInt(1));
        if (!q.isNull(2))
            ExportKey = q.text(2);
        if (takeDate && !q.isNull(3))
            ADate = q.toInt(3);
        if (!q.isNull(0))
            Id = q.toInt(0);
    });
}

void cExportLink::LoadFromVantrelIdAdate()
{
    // The unary plus keeps SQLite off the (ExportType, ADate) index, which
    // holds every link of the day, so an export of many occurrences of one
    // day would read them all for each: the event's own links are few.
    LoadWhere(QStringLiteral("VantrelId = ? AND +ADate = ? AND +ExportType = ?"),
              {VantrelId.trimmed(), ADate, int(ExportType)}, false);
}

// The lowest Id wins whatever its date: with link 4 for Friday and link 9 for Monday, the object
// takes link 4 and Friday.
void cExportLink::LoadFromVantrelId()
{
    LoadWhere(QStringLiteral("VantrelId = ? AND ExportType = ?"), {VantrelId.trimmed(), int(ExportType)}, true);
}

void cExportLink::LoadFromId()
{
    RecordSteps::Load("cExportLink - LoadFromId", *this);
}

void cExportLink::Update()
{
    RecordSteps::Update("cExportLink - Update", FileName, *this, Id);
}

void cExportLink::AddToDatabase()
{
    RecordSteps::Insert("cExportLink - AddToDatabase", FileName, *this, Id);
}

void cExportLink::Delete()
{
    Trap("cExportLink - Delete", [&] {
        // Opened inside the trap, so that a file that can't be opened is reported like a failed
        // removal.
        db::Database d = db::Database::open(FileName);
        d.execute(QStringLiteral("DELETE FROM ExportLinks WHERE Id = ?"), {Id});
    });
}

void cExportLink::DeleteFromVantrelId()
{
    Trap("cExportLink - DeleteFromVantrelId", [&] {
        db::Database d = db::Database::open(FileName);
        d.execute(QStringLiteral("DELETE FROM ExportLinks WHERE VantrelId = ?"), {VantrelId.trimmed()});
    });
}

bool cExportLink::DoesThisAppExistInOutlook(const QString& key) const
{
    if (key.trimmed().isEmpty())
        return false;
    try {
        const auto outlook = AutomationPort::current().create(QStringLiteral("Outlook.Application"));
        const AutomationValue nameSpace = outlook->call(QStringLiteral("GetNamespace"), {QStringLiteral("MAPI")});
        const AutomationValue contacts = nameSpace.toObject().call(QStringLiteral("GetDefaultFolder"), {qint32(10)});
        const AutomationValue items = contacts.toObject().get(QStringLiteral("Items"));
        // A whole 32-bit count: a folder may hold more than 32,767 contacts.
        const qint32 count = items.toObject().get(QStringLiteral("Count")).toInt();
        // Outlook numbers its items from 1, so a count of 3 asks for 3, 2 and 1, and an empty
        // folder skips the loop.
        for (qint32 i = count; i >= 1; --i) {
            const AutomationValue item = items.toObject().call(QStringLiteral("Item"), {i});
            if (item.toObject().get(QStringLiteral("EntryId")).toText() == key)
                return true;
        }
        return false;
    } catch (...) {
        // A failure partway through the folder ends here too, so false does not prove that the
        // entry is absent.
        FeedbackPort::current().beep();
        modFuncs::ShowErrorMessage(QStringLiteral("Microsoft® Outlook does not seem to be responding?"),
                                   QStringLiteral("Microsoft® Outlook Not Responding"));
        return false;
    }
}

QString cExportLink::PredictedOccurrenceKey(qint32 eventId)
{
    // The lookups trim only the ends of VantrelId, so a blank inside the key would keep it from
    // matching: event 42 has to give R42.
    return CalendarItemKey::Write(CalendarItemKey::Kind::PredictedOccurrence, eventId,
                                  CalendarItemKey::Spacing::Joined);
}
