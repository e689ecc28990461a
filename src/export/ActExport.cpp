/*
 * Sends one task or appointment to ACT! through its automation objects: opens the database, fills
 * in and stores an activity, then closes it. The caller's record callback runs once the activity
 * is stored, and the outcome goes to AutomationExportRun. Exceptions end in the one catch block,
 * so none from the export steps reaches the caller. An item of another kind only opens and closes
 * the database.
 */
#include "export/ActExport.h"

#include "export/AutomationExportRun.h"
#include "platform/AppError.h"
#include "platform/AutomationPort.h"

#include <QCoreApplication>

namespace ActExport {

namespace {

// ACT!'s 16-bit fields: a longer duration fails as an overflow.
qint32 Int16(qint64 value)
{
    if (value < -32768 || value > 32767)
        throw AppError(6, QStringLiteral("Overflow"));
    return qint32(value);
}

} // namespace

qint32 PriorityClass(int priorityId)
{
    // Ids 1 to 4 give 0 and 5 to 8 give 1; anything else, 0 and 9 included, gives 2.
    if (priorityId >= 1 && priorityId <= 4)
        return 0;
    if (priorityId >= 5 && priorityId <= 8)
        return 1;
    return 2;
}

void Send(const ExportedItem& item, const std::function<void()>& record)
{
    // Lives outside the try so that the catch block can tell a failure before the item was
    // recorded from one after it.
    bool recorded = false;
    try {
        const auto database = AutomationPort::current().create(QStringLiteral("ACTOLE.DATABASE"));
        database->call(QStringLiteral("openex"), {QString()});
        // An empty IsOpen means no database was opened; this is told with its own message, not the
        // catch block's.
        if (database->get(QStringLiteral("IsOpen")).toText().isEmpty()) {
            AutomationExportRun::Failed(MsgIcon::None,
                                        QStringLiteral("Failed to connect to ACT!. Open ACT! and log on a database, "
                                                       "then run the export procedure again."),
                                        QCoreApplication::applicationName(), false);
            return;
        }
        const AutomationValue contact = database->get(QStringLiteral("contact"));
        if (item.IsAppointment() || item.IsTask()) {
            if (item.From == ExportedItem::Source::StoredEvent)
                contact.toObject().call(QStringLiteral("LookUpMyRecord"));
            const QString scheduledWith = contact.toObject().get(QStringLiteral("Data"), {qint32(1)}).toText();
            const AutomationValue activityValue = database->get(QStringLiteral("activity"));
            AutomationObject& activity = activityValue.toObject();
            const qint32 duration = Int16(item.Duration);
            // The start as a date-time value, not as text read back in the
            // system's formats, which some settings do not read back.
            const QDateTime start = item.Start();
            // The end lies one minute more than the duration after the start: a duration of 30
            // gives 31 minutes, or 1860 seconds. The sum is 64-bit, so it cannot overflow.
            const QDateTime end = start.addSecs((qint64(duration) + 1) * 60);
            // Called only for its check: 32767 passes as a duration, but 32768 throws here, before
            // Add has begun an activity.
            Int16(qint64(duration) + 1);
            activity.call(QStringLiteral("Add"));
            const auto field = [&](qint32 number, const AutomationValue& value) {
                activity.call(QStringLiteral("Data"), {number, value});
            };
            field(5, qint32(1));
            field(33, qint32(0));
            field(28, start);
            field(29, end);
            field(30, duration);
            // Field 27 takes only the first 50 characters; field 45 takes the whole text.
            field(27, item.Text.left(50));
            field(45, item.Text);
            field(25, qint32(2));
            field(34, qint32(item.ItemColor));
            field(26, PriorityClass(item.PriorityId));
            // Update's result is what GoTo needs to move to the stored activity, so the contact
            // and the timeless mark are set after both.
            const QString stored = activity.call(QStringLiteral("Update")).toText();
            activity.call(QStringLiteral("GoTo"), {stored});
            activity.call(QStringLiteral("firstscheduledwith"), {scheduledWith});
            if (item.IsTask())
                activity.call(QStringLiteral("SetTimeless"), {true});
            // Runs after the last change to the activity, so an item whose export failed earlier
            // is never recorded. If the callback throws, recorded stays false.
            record();
            recorded = true;
            AutomationExportRun::Sent();
        }
        database->call(QStringLiteral("Close"));
    } catch (...) {
        AutomationExportRun::Failed(MsgIcon::Critical, QStringLiteral("Act! 5.0 (or later) is not responding!"),
                                    QStringLiteral("Act! Not Responding"), true, recorded);
    }
}

} // namespace ActExport
