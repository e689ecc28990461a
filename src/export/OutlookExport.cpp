/*
 * Creates one Outlook entry from an ExportedItem by driving Outlook through named automation
 * calls. Send obtains an empty entry by a route that depends on where the item came from,
 * SetProperties fills it, and Save then stores it. Success and failure are both passed to
 * AutomationExportRun, and the caller gets only a bool.
 */
#include "export/OutlookExport.h"

#include "export/AutomationExportRun.h"
#include "platform/AutomationPort.h"
#include "schema/ItemTypes.h"

namespace OutlookExport {

namespace {

// Outlook's own enumeration values: the first two go to GetDefaultFolder, the last two to
// CreateItem, and the two sets are not interchangeable.
constexpr qint32 kCalendarFolder = 9;
constexpr qint32 kTasksFolder = 13;
constexpr qint32 kAppointmentItem = 1;
constexpr qint32 kTaskItem = 3;

// Writes the fields without saving them. Whatever is not an appointment is filled as a task, so
// Send must turn other kinds away first.
void SetProperties(AutomationObject& entry, const ExportedItem& item)
{
    // The subject holds at most 50 characters; the body repeats the text in full, so a longer one
    // is not lost.
    entry.set(QStringLiteral("subject"), item.Text.left(50));
    entry.set(QStringLiteral("Body"), item.Text);
    entry.set(QStringLiteral("Categories"), QStringLiteral("Vantrel Events"));
    if (item.IsAppointment()) {
        entry.set(QStringLiteral("Start"), item.Start());
        entry.set(QStringLiteral("Duration"), item.Duration);
    } else {
        entry.set(QStringLiteral("StartDate"), ExportedItem::Midnight(item.StartDate));
        entry.set(QStringLiteral("DueDate"), ExportedItem::Midnight(item.Date));
        // In Outlook 2 is complete and 1 is in progress, so each status other than Completed
        // arrives as in progress.
        entry.set(QStringLiteral("Status"), qint32(item.Status == ItemStatus::Completed ? 2 : 1));
    }
}

} // namespace

bool Send(const ExportedItem& item)
{
    try {
        const auto outlook = AutomationPort::current().create(QStringLiteral("Outlook.Application"));
        AutomationValue entry;
        if (item.From == ExportedItem::Source::StoredEvent) {
            const AutomationValue nameSpace = outlook->call(QStringLiteral("GetNamespace"), {QStringLiteral("MAPI")});
            // A kind with no Outlook counterpart ends here without a message, since no call
            // failed.
            if (!item.IsAppointment() && !item.IsTask())
                return false;
            const AutomationValue folder = nameSpace.toObject().call(
                QStringLiteral("GetDefaultFolder"), {item.IsAppointment() ? kCalendarFolder : kTasksFolder});
            entry = folder.toObject().get(QStringLiteral("Items")).toObject().call(QStringLiteral("Add"));
        } else {
            if (!item.IsAppointment() && !item.IsTask())
                return false;
            entry = outlook->call(QStringLiteral("CreateItem"), {item.IsAppointment() ? kAppointmentItem : kTaskItem});
        }
        SetProperties(entry.toObject(), item);
        entry.toObject().call(QStringLiteral("Save"));
        // Counted as sent only after Save has returned.
        AutomationExportRun::Sent();
        return true;
    } catch (...) {
        AutomationExportRun::Failed(MsgIcon::Critical, QStringLiteral("Microsoft® Outlook does not seem to be responding?"),
                                    QStringLiteral("Microsoft® Outlook Not Responding"), true);
        return false;
    }
}

} // namespace OutlookExport
