// The child process of the export kill test: one write of the export links
// on a routine, counted (and killed) by the kill-point library between Arm
// and Disarm.
//   add <routine>        adds the link of R5 on day 45000 for the handheld
//   deletekey <routine>  deletes every link of R5
//   handheld <routine>   exports the day 45000's rows not yet exported to
//                        the handheld; says "exported" or "open" (the run
//                        failed and the window stays) and each message,
//                        "title<tab>text", before "done"
//   handheldall <routine>  the same with every row of the day, those
//                        exported before too
//   handheldagain <routine>  as handheld; a run that failed is run once
//                        more from the same window, as the user does after
//                        its message, once the library stops failing, and
//                        "finally exported" or "finally open" follows
//   handheldmore <routine>  as handheldagain, the day's last appointment
//                        left out of the first run and selected with the
//                        others for the one after a failure
//   outlook <routine>    exports event 1 and the predicted occurrence of
//                        event 1 on 45001 to a recording Outlook
// Says "done" and exits 0 when the write ran; 2 otherwise.
#include "export/ExportManager.h"
#include "export/ItemExports.h"
#include "items/ItemRef.h"
#include "items/cEvent.h"
#include "items/cExportLink.h"
#include "platform/AutomationPort.h"
#include "routine/cRoutine.h"
#include "schema/ItemTypes.h"
#include "services/ProgramState.h"
#include "services/cTranslator.h"
#include "testsupport/BuiltStrings.h"
#include "testsupport/KillPoint.h"
#include "testsupport/RecordingAutomation.h"
#include "testsupport/ScriptedPorts.h"
#include "testsupport/StandInPorts.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    StandInPorts ports;
    ItemExports itemExports;
    ItemExportPort::Override itemExportsPort(itemExports);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString& action = args.at(1);
    cExportLink link;
    link.Clear();
    link.FileName = args.at(2);
    link.VantrelId = cExportLink::PredictedOccurrenceKey(5);
    if (action == QLatin1String("add")) {
        link.ADate = 45000;
        link.ExportType = 1;
        KillPoint::Arm();
        link.AddToDatabase();
        KillPoint::Disarm();
        if (link.Id <= 0)
            return 2;
    } else if (action == QLatin1String("deletekey")) {
        KillPoint::Arm();
        link.DeleteFromVantrelId();
        KillPoint::Disarm();
    } else if (action == QLatin1String("handheld") || action == QLatin1String("handheldall")
               || action == QLatin1String("handheldagain") || action == QLatin1String("handheldmore")
               || action == QLatin1String("outlook")) {
        cRoutine::instance().OpenThisRoutine(args.at(2));
        if (cRoutine::instance().FileName.isEmpty())
            return 2;
        RecordingAutomation outlook;
        AutomationPort::Override installed(outlook);
        if (action != QLatin1String("outlook")) {
            ProgramState::current().StringsDBPath = BuiltStringsPath();
            cTranslator::SetUserCopyPath(args.at(2) + QStringLiteral(".no-user-copy"));
            ScriptedMessagePort messages;
            cRoutine::instance().ExportOptions = 1;
            ExportManager manager;
            manager.pubMode = 1;
            manager.pubCurDate = 45000;
            manager.Load();
            if (action != QLatin1String("handheldall"))
                manager.SelectNotExported();
            else
                manager.SelectAll();
            const bool more = action == QLatin1String("handheldmore");
            const int last = manager.ssAppointments.MaxRows() - 1;
            if (more)
                manager.ssAppointments.SetSelected(last, false);
            KillPoint::Arm();
            const bool exported = manager.ExportSelected();
            KillPoint::Disarm();
            std::fputs(exported ? "exported\n" : "open\n", stdout);
            if (more)
                manager.ssAppointments.SetSelected(last, true);
            if (!exported && (more || action == QLatin1String("handheldagain")))
                std::fputs(manager.ExportSelected() ? "finally exported\n" : "finally open\n", stdout);
            for (const RecordedMessage& m : messages.messages)
                std::printf("%s\t%s\n", qPrintable(m.title),
                            qPrintable(QString(m.prompt).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        } else {
            cEvent event = LoadItem<cEvent>(ItemRef{args.at(2), ItemTypeCode::None, 1});
            ExportManager::RecurringExport predicted;
            predicted.theEventId = 1;
            predicted.theContents = event.Contents;
            predicted.theDate = 45001;
            predicted.theSTime = 37;
            predicted.theDuration = 30;
            predicted.theEventType = event.EventStyle;
            KillPoint::Arm();
            event.ExportToOutlook();
            ExportManager().ExportThisRecurringEventToOutlook(predicted);
            KillPoint::Disarm();
        }
        cRoutine::instance().FileName.clear();
    } else {
        return 2;
    }
    std::fputs("done\n", stdout);
    return 0;
}
